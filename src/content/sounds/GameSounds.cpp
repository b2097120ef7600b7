#include "content/sounds/GameSounds.h"

#include "content/sounds/GameSoundRecipes.h"

#include <string>

namespace holdout {
namespace {

constexpr bool listedInOrder() {
    for (size_t i = 0; i < kAllGameSounds.size(); ++i)
        if (static_cast<size_t>(kAllGameSounds[i]) != i) return false;
    return true;
}
static_assert(kAllGameSounds.size() == static_cast<size_t>(GameSound::UiClick) + 1, "a sound is missing from kAllGameSounds");
static_assert(listedInOrder(), "kAllGameSounds must list every sound in the order of the enum");

} // namespace

GameSounds::GameSounds(Engine&) : clips_(synthesizeAll()) {}

std::array<AudioClipPtr, kAllGameSounds.size()> GameSounds::synthesizeAll() {
    std::array<AudioClipPtr, kAllGameSounds.size()> clips;
    for (const GameSound sound : kAllGameSounds)
        clips[static_cast<size_t>(sound)] = gameSoundRecipe(sound).synthesize(std::string(gameSoundName(sound)));
    return clips;
}

} // namespace holdout
