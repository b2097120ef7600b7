// The sound device through OpenAL Soft. Every voice is a mono source placed relative to the
// listener (the audio system has already turned world positions into the listener's axes and
// applied distance), so OpenAL only pans, resamples for pitch and mixes.
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace holdout {
namespace {

// Voices beyond this many, the quietest, keep their clocks but are not sent to the device.
constexpr size_t kMaxSources = AudioSystem::kHeardVoices;

class OpenALDevice final : public AudioDevice {
public:
    OpenALDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
        name_ = name ? name : "";
        alDistanceModel(AL_NONE);
    }

    ~OpenALDevice() override {
        for (auto& [voice, bound] : bound_) releaseSource(bound.source);
        for (const ALuint s : freeSources_) alDeleteSources(1, &s);
        for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;

    void submit(const std::vector<AudioVoice>& voices, bool paused) override {
        const std::vector<const AudioVoice*> heard = loudest(voices);
        releaseUnheard(heard);
        if (paused && !paused_)
            for (auto& [id, bound] : bound_) alSourcePause(bound.source);
        for (const AudioVoice* voice : heard) {
            if (auto it = bound_.find(voice->id); it != bound_.end())
                update(it->second, *voice);
            else
                begin(*voice, paused);
        }
        if (!paused && paused_) resumeAll();
        paused_ = paused;
        reportError("submit");
    }

    void releaseUnusedClips() override {
        for (auto it = bound_.begin(); it != bound_.end();) {
            if (bufferExpired(it->second.clip)) {
                releaseSource(it->second.source);
                it = bound_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = buffers_.begin(); it != buffers_.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers_.erase(it);
            } else {
                ++it;
            }
        }
        reportError("releasing clips");
    }

    AudioDeviceStats stats() const override {
        AudioDeviceStats s;
        s.open = true;
        s.name = name_;
        s.voices = static_cast<int>(bound_.size());
        s.clips = static_cast<int>(buffers_.size());
        ALCint limiter = ALC_FALSE;
        alcGetIntegerv(device_, ALC_OUTPUT_LIMITER_SOFT, 1, &limiter);
        s.outputLimiter = limiter == ALC_TRUE;
        for (const auto& [id, bound] : bound_) {
            ALint state = AL_INITIAL;
            alGetSourcei(bound.source, AL_SOURCE_STATE, &state);
            s.playing += state == AL_PLAYING;
            s.paused += state == AL_PAUSED;
        }
        return s;
    }

private:
    struct Bound {
        ALuint source = 0;
        uint64_t clip = 0;
        uint32_t seekCount = 0;
    };
    struct Buffer {
        ALuint buffer = 0;
        std::weak_ptr<const SoundClip> clip;
    };

    static std::vector<const AudioVoice*> loudest(const std::vector<AudioVoice>& voices) {
        std::vector<const AudioVoice*> order;
        order.reserve(voices.size());
        for (const AudioVoice& v : voices) order.push_back(&v);
        std::stable_sort(order.begin(), order.end(),
                         [](const AudioVoice* a, const AudioVoice* b) { return a->gain > b->gain; });
        if (order.size() > kMaxSources) order.resize(kMaxSources);
        return order;
    }

    void releaseUnheard(const std::vector<const AudioVoice*>& heard) {
        std::unordered_set<uint64_t> keep;
        for (const AudioVoice* v : heard) keep.insert(v->id);
        for (auto it = bound_.begin(); it != bound_.end();) {
            if (keep.contains(it->first)) {
                ++it;
                continue;
            }
            releaseSource(it->second.source);
            it = bound_.erase(it);
        }
    }

    void begin(const AudioVoice& voice, bool paused) {
        const ALuint buffer = bufferFor(voice.clip);
        if (!buffer) return;
        ALuint source = 0;
        if (!acquireSource(source)) return;
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.f);
        place(source, voice);
        alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(voice.position));
        if (!paused) alSourcePlay(source);
        bound_[voice.id] = {source, voice.clip->id(), voice.seekCount};
    }

    void update(Bound& bound, const AudioVoice& voice) {
        place(bound.source, voice);
        if (bound.seekCount != voice.seekCount) {
            alSourcef(bound.source, AL_SEC_OFFSET, static_cast<ALfloat>(voice.position));
            bound.seekCount = voice.seekCount;
        }
    }

    // Our axes are left-handed (+Z forward), OpenAL's right-handed (-Z forward).
    static void place(ALuint source, const AudioVoice& voice) {
        alSourcef(source, AL_GAIN, voice.gain);
        alSourcef(source, AL_PITCH, voice.pitch);
        alSourcei(source, AL_LOOPING, voice.loop ? AL_TRUE : AL_FALSE);
        alSource3f(source, AL_POSITION, voice.offset.x, voice.offset.y, -voice.offset.z);
    }

    // Sources paused with the game, or bound while it was paused, go on from where they are.
    void resumeAll() {
        for (auto& [id, bound] : bound_) {
            ALint state = AL_INITIAL;
            alGetSourcei(bound.source, AL_SOURCE_STATE, &state);
            if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(bound.source);
        }
    }

    ALuint bufferFor(const SoundClipPtr& clip) {
        if (auto it = buffers_.find(clip->id()); it != buffers_.end()) return it->second.buffer;
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // A 16-bit clip goes up as it is; only a float one needs a converted copy.
        std::vector<int16_t> converted;
        if (!clip->stores16Bit()) converted = clip->toPcm16();
        const std::span<const int16_t> pcm = clip->stores16Bit() ? clip->pcm16() : std::span<const int16_t>(converted);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size_bytes()), clip->sampleRate());
        if (alGetError() != AL_NO_ERROR) {
            Log::warning("could not upload the sound " + clip->name());
            alDeleteBuffers(1, &buffer);
            alGetError();
            return 0;
        }
        buffers_[clip->id()] = {buffer, clip};
        return buffer;
    }

    bool bufferExpired(uint64_t clip) const {
        auto it = buffers_.find(clip);
        return it == buffers_.end() || it->second.clip.expired();
    }

    bool acquireSource(ALuint& source) {
        if (!freeSources_.empty()) {
            source = freeSources_.back();
            freeSources_.pop_back();
            return true;
        }
        if (sourcesMade_ >= kMaxSources) return false;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return false;
        ++sourcesMade_;
        return true;
    }

    void releaseSource(ALuint source) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        freeSources_.push_back(source);
    }

    static void reportError(const char* what) {
        if (const ALenum error = alGetError(); error != AL_NO_ERROR)
            Log::warning(std::string("OpenAL error while ") + what + ": " + std::to_string(error));
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::string name_;
    std::unordered_map<uint64_t, Bound> bound_;    // by voice
    std::unordered_map<uint64_t, Buffer> buffers_; // by clip
    std::vector<ALuint> freeSources_;
    size_t sourcesMade_ = 0;
    bool paused_ = false;
};

#if defined(__linux__) && !defined(__ANDROID__)
void silentAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

// While OpenAL Soft looks for a device, it and ALSA print their own errors on a machine
// without a sound card; the game says once that it plays silently. Settings the player made
// (ALSOFT_LOGLEVEL) stay as they are.
void quietDeviceProbe() {
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#if defined(__linux__) && !defined(__ANDROID__)
    static const bool done = [] {
        // Stays loaded: OpenAL Soft opens the same library and keeps the handler.
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
        return setHandler && setHandler(&silentAlsa) == 0;
    }();
    (void)done;
#endif
}

} // namespace

std::unique_ptr<AudioDevice> openOpenALDevice(std::string& error) {
    quietDeviceProbe();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no OpenAL output device could be opened";
        return nullptr;
    }
    // The audio system keeps the mix under full scale itself; the device's own output limiter
    // stays on behind it for what that cannot foresee (a panner or resampler overshooting). A
    // device without one ignores the request.
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        error = "no OpenAL context could be made";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenALDevice>(device, context);
}

} // namespace holdout
