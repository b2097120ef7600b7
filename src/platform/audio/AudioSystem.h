#pragma once
// The sound service. It keeps every playing voice and runs their clocks itself: a voice moves
// through its clip by the frame's unscaled time times its source's pitch, so sound goes on at
// time scale 0 (the game freezes sound explicitly with the global pause) and a run with no
// sound device (headless, tests, machines without sound) plays, loops and ends exactly like a
// run with one. A device, once opened, only mirrors the voices.
#include "platform/audio/OutputLimiter.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Service.h"

#include <memory>
#include <string>
#include <vector>

namespace holdout {

class AudioDevice;
class SoundSource;

// One sound being played by a source.
struct AudioVoice {
    uint64_t id = 0;
    HandleId source; // the SoundSource playing it
    SoundClipPtr clip;
    double position = 0.0; // seconds into the clip
    uint32_t seekCount = 0; // rises whenever the position is set by hand
    bool oneShot = false;
    bool loop = false;
    float volumeScale = 1.f;
    // As mixed at the end of the last frame.
    bool spatial = false;
    float gain = 1.f; // source volume x volume scale x the player's volumes x distance x limiter
    float pitch = 1.f;
    vec3 offset{0.f}; // from the listener in its own axes (+X right, +Y up, +Z forward)
};

struct AudioDeviceStats {
    bool open = false;
    std::string name;
    int voices = 0;  // voices given a device source
    int playing = 0; // of those, playing on the device now
    int paused = 0;  // of those, paused on the device now
    int clips = 0;   // clips uploaded to the device
    bool outputLimiter = false; // the device's own limiter, behind ours, is on
};

// Loudness of a spatial voice at a distance: full up to minDistance, then falling as
// minDistance / distance, and no quieter than at maxDistance.
float distanceGain(float distance, float minDistance, float maxDistance);

class AudioSystem : public Service {
public:
    // A device plays at most this many voices at once, the loudest; the rest keep their clocks.
    static constexpr size_t kHeardVoices = 32;

    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the default sound output (the window backend asks for it); without one the game
    // stays silent and still times its sounds. Returns whether a device is open.
    bool openDevice();
    void closeDevice();
    bool hasDevice() const { return device_ != nullptr; }
    AudioDeviceStats deviceStats() const;

    // The global pause: while on, no voice advances, newly played ones wait at their start,
    // and every paused voice still counts as playing. It lasts until it is turned off, across
    // scene loads.
    void setPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

    // The player's volumes, 0 to 1: every voice's gain is multiplied by its source's category
    // gain and the master gain. They last across scene loads.
    void setCategoryGain(SoundCategory category, float gain);
    float categoryGain(SoundCategory category) const;
    void setMasterGain(float gain);
    float masterGain() const { return masterGain_; }
    // The gain the output limiter gives every voice this frame (1 while the mix has headroom).
    float limiterGain() const { return limiter_.gain(); }

    // Every live voice, in the order they were started.
    const std::vector<AudioVoice>& voices() const { return voices_; }
    const AudioVoice* findVoice(uint64_t id) const;
    int voiceCountOf(HandleId source) const;

    void beginFrame() override;
    void endFrame() override;
    void sceneUnloaded() override;

private:
    friend class SoundSource;
    friend class SoundListener;

    uint64_t startVoice(const SoundSource& source, SoundClipPtr clip, float volumeScale, bool oneShot);
    void stopVoice(uint64_t id);
    void stopVoicesOf(HandleId source);
    void seekVoice(uint64_t id, double seconds);
    void addListener(HandleId listener);
    void removeListener(HandleId listener);

    void advanceVoices(double seconds);
    void mixVoices(double seconds);

    Engine& engine_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioVoice> voices_;
    std::vector<HandleId> listeners_;
    uint64_t nextVoiceId_ = 1;
    bool paused_ = false;
    float masterGain_ = 1.f;
    OutputLimiter limiter_;
    float categoryGains_[static_cast<int>(SoundCategory::Count)] = {1.f, 1.f, 1.f};
};

} // namespace holdout
