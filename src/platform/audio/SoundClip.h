#pragma once
// A piece of sound: mono PCM samples at a sample rate, with a name. Clips are made once
// (synthesized at start) and shared read-only by every source that plays them.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace holdout {

class SoundClip;
using SoundClipPtr = std::shared_ptr<const SoundClip>;

class SoundClip {
public:
    // Samples in [-1, 1]; values outside are kept and clipped only when sent to a device.
    SoundClip(std::string name, int sampleRate, std::vector<float> samples);
    // 16-bit PCM, as read from a device-ready buffer.
    SoundClip(std::string name, int sampleRate, std::span<const int16_t> pcm16);

    static SoundClipPtr make(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    size_t sampleCount() const { return samples_.size(); }
    std::span<const float> samples() const { return samples_; }
    // The true length: sample count over sample rate.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }
    // Clipped to [-1, 1] and scaled to the 16-bit range.
    std::vector<int16_t> toPcm16() const;
    // Unique for the whole process, so a device can key its buffers on it safely.
    uint64_t id() const { return id_; }

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
    uint64_t id_;
};

} // namespace holdout
