#pragma once
// Plays clips from a scene object: one main clip (play, stop, loop) and any number of
// overlapping one-shots. With playWhenActive the source plays its clip whenever it becomes
// enabled and active, and every source falls silent when disabled or deactivated.
#include "platform/audio/SoundClip.h"
#include "platform/core/Component.h"

namespace holdout {

// What a sound is, for the player's volume of each kind (AudioSystem::setCategoryGain).
enum class SoundCategory { Effects, Ambience, Music, Count };

class SoundSource : public ComponentOf<SoundSource> {
public:
    SoundClipPtr clip;
    float volume = 1.f; // 0 to 1
    // Playback speed; a clip at pitch 2 also ends in half its length.
    float pitch = 1.f;
    bool loop = false;
    bool playWhenActive = true;
    // Heard from its object's position (which it follows every frame), else the same everywhere.
    bool spatial = false;
    float minDistance = 1.f;
    float maxDistance = 500.f;
    SoundCategory category = SoundCategory::Effects;

    SoundSource() = default;
    // Configuration only: a clone starts silent and plays on its own.
    SoundSource(const SoundSource& other);

    // Starts `clip` from its beginning, also when it is already playing.
    void play();
    // Plays `oneShot` once over whatever else this source plays.
    void playOnce(SoundClipPtr oneShot, float volumeScale = 1.f);
    // Silences the main clip and every one-shot.
    void stop();
    // Whether the main clip is playing; a globally paused clip still counts.
    bool isPlaying() const;
    // Seconds into the main clip (0 when it is not playing).
    float time() const;
    void setTime(float seconds);
    // One-shots still sounding.
    int playingOneShots() const;

    void onActivate() override;
    void onDeactivate() override;

private:
    uint64_t mainVoice_ = 0;
};

} // namespace holdout
