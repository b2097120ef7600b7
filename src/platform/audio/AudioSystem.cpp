/*
 * Keeps the list of live voices and runs their clock, with or without a sound device. beginFrame
 * moves the voices on and drops those that ended; endFrame works out what the listener hears and
 * hands the list to the device if one is open. A voice started between the two is therefore mixed
 * and submitted before it is first advanced. Pitch, loop, volume and placement are read from the
 * source again as frames pass, so changes to a source reach voices already playing. The list must
 * stay sorted by id, because lookups use a binary search.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

// Frame times are floats; the same allowance as timed routines keeps a clip of length L and a
// routine waiting L seconds ending in the same frame.
constexpr double kEndTolerance = 1e-5;
// A pitch of zero or below would keep a voice from ever reaching its end; at this floor a 1 second
// clip takes 100 seconds.
constexpr float kLowestPitch = 0.01f;

// Null when the component is gone or is not a SoundSource.
SoundSource* sourceOf(const AudioVoice& voice) {
    return dynamic_cast<SoundSource*>(resolveComponent(voice.source));
}

// Voices are kept in the order of their ids.
template <class Voices>
auto* voiceIn(Voices& voices, uint64_t id) {
    // The result points into the list, so it must not be kept across a call that adds or removes
    // voices.
    auto it = std::lower_bound(voices.begin(), voices.end(), id,
                               [](const AudioVoice& v, uint64_t key) { return v.id < key; });
    return it != voices.end() && it->id == id ? &*it : nullptr;
}

} // namespace

// Full gain up to the near distance, then falling as near / distance, and held beyond the far one
// rather than fading to silence. With 2 and 10: distance 1 gives 1, 4 gives 0.5, and 50 gives 0.2.
// The small floor on the near distance avoids dividing by zero.
float distanceGain(float distance, float minDistance, float maxDistance) {
    const float nearest = std::max(minDistance, 1e-3f);
    const float farthest = std::max(maxDistance, nearest);
    return nearest / std::clamp(distance, nearest, farthest);
}

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

AudioSystem::~AudioSystem() = default;

// On failure the voices still run on the system's clock, and a later call tries again.
bool AudioSystem::openDevice() {
    if (device_) return true;
    std::string error;
    device_ = openOpenALDevice(error);
    if (!device_) Log::warning("no sound device, playing silently: " + error);
    return device_ != nullptr;
}

void AudioSystem::closeDevice() { device_.reset(); }

AudioDeviceStats AudioSystem::deviceStats() const { return device_ ? device_->stats() : AudioDeviceStats{}; }

const AudioVoice* AudioSystem::findVoice(uint64_t id) const { return voiceIn(voices_, id); }

int AudioSystem::voiceCountOf(HandleId source) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [source](const AudioVoice& v) { return v.source == source; }));
}

uint64_t AudioSystem::startVoice(const SoundSource& source, SoundClipPtr clip, float volumeScale, bool oneShot) {
    // Clips without samples are refused here, before advanceVoices has to divide by the clip's
    // length.
    if (!clip || clip->sampleCount() == 0) return 0;
    AudioVoice voice;
    voice.id = nextVoiceId_++;
    voice.source = source.handle();
    voice.clip = std::move(clip);
    voice.oneShot = oneShot;
    // One-shots ignore the source's loop flag, otherwise they would not end by themselves.
    voice.loop = !oneShot && source.loop;
    voice.volumeScale = std::max(0.f, volumeScale);
    voice.pitch = std::max(kLowestPitch, source.pitch);
    voice.spatial = source.spatial;
    voices_.push_back(std::move(voice)); // ids only grow, so the list stays sorted
    return voices_.back().id;
}

void AudioSystem::stopVoice(uint64_t id) {
    std::erase_if(voices_, [id](const AudioVoice& v) { return v.id == id; });
}

void AudioSystem::stopVoicesOf(HandleId source) {
    std::erase_if(voices_, [source](const AudioVoice& v) { return v.source == source; });
}

void AudioSystem::seekVoice(uint64_t id, double seconds) {
    AudioVoice* voice = voiceIn(voices_, id);
    if (!voice) return;
    // Seeking to the end of a clip that does not loop ends the voice at the next beginFrame, even
    // while paused.
    voice->position = std::clamp(seconds, 0.0, voice->clip->lengthSeconds());
    ++voice->seekCount;
}

void AudioSystem::addListener(HandleId listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    // Handles of destroyed listeners go first, so they do not set off the warning below.
    std::erase_if(listeners_, [](HandleId id) { return resolveComponent(id) == nullptr; });
    if (!listeners_.empty()) Log::warning("more than one audio listener is enabled; the first one hears");
    listeners_.push_back(listener);
}

void AudioSystem::removeListener(HandleId listener) { std::erase(listeners_, listener); }

// Voices whose source is gone end here too, so nothing plays for a destroyed object.
void AudioSystem::advanceVoices(double seconds) {
    std::erase_if(voices_, [seconds](AudioVoice& voice) {
        const SoundSource* source = sourceOf(voice);
        if (!source) return true;
        voice.pitch = std::max(kLowestPitch, source->pitch);
        voice.loop = !voice.oneShot && source->loop;
        voice.position += seconds * voice.pitch;
        const double length = voice.clip->lengthSeconds();
        if (voice.position < length - kEndTolerance) return false;
        if (!voice.loop) return true;
        // Takes off all whole passes at once, as a long frame may cover several: at length 2,
        // position 4.5 becomes 0.5. The tolerance also counts a pass that is just short of its
        // end, which can leave a tiny negative position, so the next line raises it to 0.
        voice.position -= length * std::floor((voice.position + kEndTolerance) / length);
        voice.position = std::max(0.0, voice.position);
        return false;
    });
}

// Each voice's gain from its source, the player's volumes and its distance; then the limiter's
// one gain over all of them.
void AudioSystem::mixVoices(double seconds) {
    // With no live listener, sounds are heard from the origin without rotation.
    vec3 earPosition{0.f};
    quat earRotation = identityQuat();
    for (HandleId id : listeners_)
        if (const Component* ear = resolveComponent(id)) {
            earPosition = ear->transform().position();
            earRotation = ear->transform().rotation();
            break;
        }
    const quat toEar = glm::inverse(earRotation);
    // A source may have been destroyed since beginFrame; removing its voices here lets the loop
    // below use the source without a null check.
    std::erase_if(voices_, [](const AudioVoice& voice) { return sourceOf(voice) == nullptr; });
    for (AudioVoice& voice : voices_) {
        const SoundSource* source = sourceOf(voice);
        voice.spatial = source->spatial;
        float gain = std::clamp(source->volume, 0.f, 1.f) * voice.volumeScale * masterGain_ *
                     categoryGain(source->category);
        if (voice.spatial) {
            const vec3 toSource = source->transform().position() - earPosition;
            // The offset is turned into the listener's own axes; the distance is the same before
            // and after the turn.
            voice.offset = toEar * toSource;
            gain *= distanceGain(glm::length(toSource), source->minDistance, source->maxDistance);
        } else {
            voice.offset = vec3{0.f};
        }
        voice.gain = gain;
    }
    // Needs the gains of all voices, so it comes after the loop; scaling them by one factor keeps
    // their balance.
    const float limit = limiter_.update(limiter_.worstPeak(voices_, kHeardVoices), seconds);
    for (AudioVoice& voice : voices_) voice.gain *= limit;
}

void AudioSystem::setCategoryGain(SoundCategory category, float gain) {
    const int i = static_cast<int>(category);
    if (i >= 0 && i < static_cast<int>(SoundCategory::Count)) categoryGains_[i] = std::clamp(gain, 0.f, 1.f);
}

// A value outside the known categories gives 1, leaving the sound unchanged.
float AudioSystem::categoryGain(SoundCategory category) const {
    const int i = static_cast<int>(category);
    return i >= 0 && i < static_cast<int>(SoundCategory::Count) ? categoryGains_[i] : 1.f;
}

void AudioSystem::setMasterGain(float gain) { masterGain_ = std::clamp(gain, 0.f, 1.f); }

// A pause passes zero seconds instead of skipping the call, so voices of destroyed sources are
// still removed.
void AudioSystem::beginFrame() { advanceVoices(paused_ ? 0.0 : engine_.time().realDelta()); }

void AudioSystem::endFrame() {
    mixVoices(paused_ ? 0.0 : engine_.time().realDelta());
    if (device_) device_->submit(voices_, paused_);
}

void AudioSystem::sceneUnloaded() {
    if (device_) device_->releaseUnusedClips();
}

} // namespace holdout
