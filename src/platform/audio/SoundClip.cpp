#include "platform/audio/SoundClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace holdout {
namespace {

uint64_t nextClipId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

int validRate(int sampleRate) { return sampleRate > 0 ? sampleRate : 1; }

} // namespace

SoundClip::SoundClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(validRate(sampleRate)), samples_(std::move(samples)), id_(nextClipId()) {}

SoundClip::SoundClip(std::string name, int sampleRate, std::span<const int16_t> pcm16)
    : name_(std::move(name)), sampleRate_(validRate(sampleRate)), id_(nextClipId()) {
    samples_.reserve(pcm16.size());
    for (const int16_t s : pcm16) samples_.push_back(static_cast<float>(s) / 32768.f);
}

SoundClipPtr SoundClip::make(std::string name, int sampleRate, std::vector<float> samples) {
    return std::make_shared<const SoundClip>(std::move(name), sampleRate, std::move(samples));
}

std::vector<int16_t> SoundClip::toPcm16() const {
    std::vector<int16_t> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(), [](float s) {
        const float clipped = std::clamp(s, -1.f, 1.f);
        return static_cast<int16_t>(std::lrint(clipped * 32767.f));
    });
    return out;
}

} // namespace holdout
