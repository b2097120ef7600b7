#pragma once
// A piece of sound: mono PCM samples at a sample rate, with a name. Clips are made once
// (synthesized at start) and shared read-only by every source that plays them.
//
// Storage: a clip whose samples all lie within [-1, 1] (every synthesized one) keeps them as
// 16-bit PCM, half the memory of floats and the very data a device is handed; one with louder
// samples keeps floats, so nothing is clipped before it reaches a device.
#include <cstddef>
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
    // Samples of nominal range [-1, 1]; values outside are kept and clipped only when sent to a device.
    SoundClip(std::string name, int sampleRate, std::vector<float> samples);
    // 16-bit PCM, as read from a device-ready buffer.
    SoundClip(std::string name, int sampleRate, std::span<const int16_t> pcm16);

    static SoundClipPtr make(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    size_t sampleCount() const { return count_; }
    // One sample, in [-1, 1] for a 16-bit clip.
    float sample(size_t index) const;
    // A copy of every sample as a float.
    std::vector<float> samples() const;
    // The true length: sample count over sample rate.
    float length() const { return static_cast<float>(lengthSeconds()); }
    double lengthSeconds() const { return static_cast<double>(count_) / sampleRate_; }

    // Whether the samples are kept as 16-bit PCM.
    bool stores16Bit() const { return float_.empty() && count_ > 0; }
    // Bytes the clip keeps for its samples and its loudness outline.
    size_t storedBytes() const;
    // Clipped to [-1, 1] and scaled to the 16-bit range; a 16-bit clip hands out its own samples.
    std::span<const int16_t> pcm16() const { return pcm16_; }
    std::vector<int16_t> toPcm16() const;

    // The loudest sample's magnitude.
    float peak() const { return loudestFrom_.empty() ? 0.f : loudestFrom_.front(); }
    // The loudest magnitude still to come from `seconds` into the clip on (never less than the
    // truth: it is kept per block of samples, each block counting from its first sample).
    float peakFrom(double seconds) const;

    // Unique for the whole process, so a device can key its buffers on it safely.
    uint64_t id() const { return id_; }

    static constexpr size_t kOutlineBlock = 256; // samples per step of the loudness outline

private:
    void outline();

    std::string name_;
    int sampleRate_;
    size_t count_ = 0;
    std::vector<int16_t> pcm16_; // the samples, when they fit
    std::vector<float> float_;   // the samples otherwise
    std::vector<float> loudestFrom_; // per block: the loudest magnitude from its start to the end
    uint64_t id_;
};

} // namespace holdout
