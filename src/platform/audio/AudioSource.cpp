/*
 * Plays sounds by asking the audio system for voices and keeping only the id of the main one, with
 * 0 for none. One-shots are started without keeping their ids, so they are reached together,
 * through this component's handle. Position and playing state are looked up in the system on each
 * call, since a voice can end there without the source being told.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace holdout {

// mainVoice_ is left out, so a copy does not control the voice of the original.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      spatial(other.spatial),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance) {}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        Log::warning("cannot play a disabled audio source: " + object().name());
        return;
    }
    // Playing again restarts the main voice from a new one, while running one-shots go on.
    AudioSystem& audio = engine().service<AudioSystem>();
    if (mainVoice_) audio.stopVoice(mainVoice_);
    mainVoice_ = clip ? audio.startVoice(*this, clip, 1.f, false) : 0;
}

void AudioSource::playOneShot(AudioClipPtr oneShot, float volumeScale) {
    if (!oneShot) return; // weapons without a sound simply stay quiet
    if (!isActiveAndEnabled()) {
        Log::warning("cannot play a disabled audio source: " + object().name());
        return;
    }
    engine().service<AudioSystem>().startVoice(*this, std::move(oneShot), volumeScale, true);
}

// Ends the one-shots too, as voices are matched by source handle.
void AudioSource::stop() {
    mainVoice_ = 0;
    if (AudioSystem* audio = engine().findService<AudioSystem>()) audio->stopVoicesOf(handle());
}

// mainVoice_ may name a voice that has ended, so the lookup decides; a paused voice still counts
// as playing.
bool AudioSource::isPlaying() const {
    const AudioSystem* audio = mainVoice_ ? engine().findService<AudioSystem>() : nullptr;
    return audio && audio->findVoice(mainVoice_);
}

float AudioSource::time() const {
    const AudioSystem* audio = mainVoice_ ? engine().findService<AudioSystem>() : nullptr;
    const AudioVoice* voice = audio ? audio->findVoice(mainVoice_) : nullptr;
    return voice ? static_cast<float>(voice->position) : 0.f;
}

void AudioSource::setTime(float seconds) {
    if (AudioSystem* audio = mainVoice_ ? engine().findService<AudioSystem>() : nullptr)
        audio->seekVoice(mainVoice_, seconds);
}

int AudioSource::playingOneShots() const {
    const AudioSystem* audio = engine().findService<AudioSystem>();
    if (!audio) return 0;
    // With the main voice and two one-shots running, this is 3 - 1 = 2.
    return audio->voiceCountOf(handle()) - (isPlaying() ? 1 : 0);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stop(); }

} // namespace holdout
