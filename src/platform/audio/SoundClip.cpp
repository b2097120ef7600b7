/*
 * Stores a sound's samples in one of two forms and answers how loud the rest of it can get. Each
 * constructor fills either the 16-bit or the float store, then runs outline, which reads the
 * samples back through sample and so has to come last. The accessors pick the form by testing
 * whether the float store is empty.
 */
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

int16_t toInt16(float s) { return static_cast<int16_t>(std::lrint(std::clamp(s, -1.f, 1.f) * 32767.f)); }

float fromInt16(int16_t s) { return static_cast<float>(s) / 32767.f; }

} // namespace

SoundClip::SoundClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(validRate(sampleRate)), count_(samples.size()), id_(nextClipId()) {
    // NaN fails this comparison too, so a clip containing one keeps its floats.
    const bool fits = std::all_of(samples.begin(), samples.end(), [](float s) { return std::fabs(s) <= 1.f; });
    if (fits) {
        pcm16_.resize(samples.size());
        std::transform(samples.begin(), samples.end(), pcm16_.begin(), toInt16);
    } else {
        float_ = std::move(samples);
    }
    outline();
}

SoundClip::SoundClip(std::string name, int sampleRate, std::span<const int16_t> pcm16)
    : name_(std::move(name)), sampleRate_(validRate(sampleRate)), count_(pcm16.size()),
      pcm16_(pcm16.begin(), pcm16.end()), id_(nextClipId()) {
    outline();
}

SoundClipPtr SoundClip::make(std::string name, int sampleRate, std::vector<float> samples) {
    return std::make_shared<const SoundClip>(std::move(name), sampleRate, std::move(samples));
}

float SoundClip::sample(size_t index) const { return float_.empty() ? fromInt16(pcm16_[index]) : float_[index]; }

std::vector<float> SoundClip::samples() const {
    if (!float_.empty()) return float_;
    std::vector<float> out(pcm16_.size());
    std::transform(pcm16_.begin(), pcm16_.end(), out.begin(), fromInt16);
    return out;
}

size_t SoundClip::storedBytes() const {
    return pcm16_.size() * sizeof(int16_t) + float_.size() * sizeof(float) + loudestFrom_.size() * sizeof(float);
}

std::vector<int16_t> SoundClip::toPcm16() const {
    if (float_.empty()) return pcm16_;
    std::vector<int16_t> out(float_.size());
    std::transform(float_.begin(), float_.end(), out.begin(), toInt16);
    return out;
}

float SoundClip::peakFrom(double seconds) const {
    // Written as a negated test so that NaN, like zero and negative times, falls back to the whole
    // clip's peak. Negative times are normal: the limiter looks back a little from the voice's
    // position.
    if (loudestFrom_.empty() || !(seconds > 0.0)) return peak();
    const double index = seconds * sampleRate_;
    if (index >= static_cast<double>(count_)) return 0.f;
    // Sample 1000 falls in block 3, which begins at sample 768, so the answer may include samples
    // already passed but misses none to come.
    return loudestFrom_[static_cast<size_t>(index) / kOutlineBlock];
}

// Walks back from the end so each block holds the loudest of itself and everything after it.
void SoundClip::outline() {
    // Rounds up so a partial last block gets an entry: 600 samples need 3 blocks. An empty clip
    // gets none.
    loudestFrom_.assign((count_ + kOutlineBlock - 1) / kOutlineBlock, 0.f);
    float loudest = 0.f;
    for (size_t i = count_; i-- > 0;) {
        loudest = std::max(loudest, std::fabs(sample(i)));
        if (i % kOutlineBlock == 0) loudestFrom_[i / kOutlineBlock] = loudest;
    }
}

} // namespace holdout
