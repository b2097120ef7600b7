/*
 * Starts and stops sounds through the AudioSystem service and answers questions about them. The
 * source keeps only the id of its main voice, with 0 meaning none. One-shots leave no id here, so
 * they are counted and silenced through the component's handle. Activation may start the main
 * clip, and deactivation ends every voice of the source.
 */
#include "platform/audio/SoundSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace holdout {

// mainVoice_ is left out and so starts at 0: with a copied id, the clone's play() would stop the
// original's voice. A new setting must be added to this list by hand, or clones lose it.
SoundSource::SoundSource(const SoundSource& other)
    : ComponentOf(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playWhenActive(other.playWhenActive),
      spatial(other.spatial),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      category(other.category) {}

void SoundSource::play() {
    if (!isLive()) {
        Log::warning("cannot play a disabled audio source: " + object().name());
        return;
    }
    AudioSystem& audio = engine().service<AudioSystem>();
    // Comes before the id is overwritten, since afterwards mainVoice_ no longer names the old
    // voice.
    if (mainVoice_) audio.stopVoice(mainVoice_);
    mainVoice_ = clip ? audio.startVoice(*this, clip, 1.f, false) : 0;
}

void SoundSource::playOnce(SoundClipPtr oneShot, float volumeScale) {
    if (!oneShot) return; // weapons without a sound simply stay quiet
    if (!isLive()) {
        Log::warning("cannot play a disabled audio source: " + object().name());
        return;
    }
    engine().service<AudioSystem>().startVoice(*this, std::move(oneShot), volumeScale, true);
}

void SoundSource::stop() {
    mainVoice_ = 0;
    if (AudioSystem* audio = engine().findService<AudioSystem>()) audio->stopVoicesOf(handle());
}

bool SoundSource::isPlaying() const {
    const AudioSystem* audio = mainVoice_ ? engine().findService<AudioSystem>() : nullptr;
    // A non-zero id may outlive its voice, so the lookup decides.
    return audio && audio->findVoice(mainVoice_);
}

float SoundSource::time() const {
    const AudioSystem* audio = mainVoice_ ? engine().findService<AudioSystem>() : nullptr;
    const AudioVoice* voice = audio ? audio->findVoice(mainVoice_) : nullptr;
    return voice ? static_cast<float>(voice->position) : 0.f;
}

void SoundSource::setTime(float seconds) {
    if (AudioSystem* audio = mainVoice_ ? engine().findService<AudioSystem>() : nullptr)
        audio->seekVoice(mainVoice_, seconds);
}

int SoundSource::playingOneShots() const {
    const AudioSystem* audio = engine().findService<AudioSystem>();
    if (!audio) return 0;
    // The main voice belongs to the same handle: with it and two one-shots sounding, 3 - 1 gives
    // 2.
    return audio->voiceCountOf(handle()) - (isPlaying() ? 1 : 0);
}

void SoundSource::onActivate() {
    if (playWhenActive && clip) play();
}

void SoundSource::onDeactivate() { stop(); }

} // namespace holdout
