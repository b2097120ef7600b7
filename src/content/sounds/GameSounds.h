#pragma once
// The game's synthesized clips, made once when first asked for and kept for the life of the
// engine, so every load of a scene reuses them.
#include "content/sounds/GameSound.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Service.h"

#include <array>

namespace holdout {

class GameSounds : public Service {
public:
    explicit GameSounds(Engine& engine);

    const SoundClipPtr& clip(GameSound sound) const { return clips_[static_cast<size_t>(sound)]; }

    // Synthesizes every clip of the game.
    static std::array<SoundClipPtr, kAllGameSounds.size()> synthesizeAll();

private:
    std::array<SoundClipPtr, kAllGameSounds.size()> clips_;
};

} // namespace holdout
