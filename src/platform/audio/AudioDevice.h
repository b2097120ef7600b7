#pragma once
// What the audio system hands a sound device once per frame: every live voice with where it
// is in its clip and how it is heard. The device only mirrors this; the system's own clock
// decides when a voice starts and ends, so a run with a device behaves exactly like one
// without. Internal to the audio service.
#include "platform/audio/AudioSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace holdout {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Voices missing from `voices` are stopped; new ones start at their position.
    virtual void submit(const std::vector<AudioVoice>& voices, bool paused) = 0;
    // Drops uploaded clips that nothing holds any more.
    virtual void releaseUnusedClips() = 0;
    virtual AudioDeviceStats stats() const = 0;
};

// Opens the system's default sound output through OpenAL; null with `error` set when there is none.
std::unique_ptr<AudioDevice> openOpenALDevice(std::string& error);

} // namespace holdout
