#pragma once
// Sounds described in code: noise bursts, tones with pitch sweeps, envelopes, filters, mixing
// and sequencing. A recipe is a small immutable tree; rendering it gives mono samples whose
// count is exactly its duration times the sample rate (rounded to the nearest sample), because
// every part is placed on one shared sample grid rather than rounded on its own.
#include "platform/audio/SoundClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace holdout {

enum class Wave { Sine, Square, Saw, Triangle };

// Attack, decay, sustain, release over the length of the part it shapes. The sustain level
// holds from the end of the decay until the release begins at the end of the part.
struct Envelope {
    float attack = 0.f;  // seconds from silence to full
    float decay = 0.f;   // seconds from full down to the sustain level
    float sustain = 1.f; // level held after the decay
    float release = 0.f; // seconds down to silence at the very end
    float curve = 1.f;   // exponent of the decay: 1 straight, higher falls faster at first
};

// Slow pitch wobble of a tone.
struct Vibrato {
    float rateHz = 0.f;
    float depthSemitones = 0.f;
};

struct SoundLayer;

class SoundRecipe {
public:
    static constexpr int kDefaultSampleRate = 22050;

    // Nothing for a while (an empty recipe when default-made).
    SoundRecipe();
    static SoundRecipe silence(float seconds);
    // White noise; the same seed always gives the same noise.
    static SoundRecipe noise(float seconds, uint32_t seed = 1);
    // A tone whose pitch glides exponentially from startHz to endHz.
    static SoundRecipe tone(Wave wave, float startHz, float endHz, float seconds, Vibrato vibrato = {});
    static SoundRecipe tone(Wave wave, float hz, float seconds) { return tone(wave, hz, hz, seconds); }
    // One part after the other.
    static SoundRecipe sequence(std::vector<SoundRecipe> parts);
    // Layers added together, each starting at its offset; lasts until the last layer ends.
    static SoundRecipe mix(std::vector<SoundLayer> layers);

    SoundRecipe envelope(const Envelope& shape) const;
    // Two-pole filters whose cutoff glides exponentially over the part.
    SoundRecipe lowPass(float startHz, float endHz) const;
    SoundRecipe lowPass(float hz) const { return lowPass(hz, hz); }
    SoundRecipe highPass(float startHz, float endHz) const;
    SoundRecipe highPass(float hz) const { return highPass(hz, hz); }
    SoundRecipe gain(float factor) const;
    // Loudness rising and falling `rateHz` times a second; depth 1 dips to silence.
    SoundRecipe tremolo(float rateHz, float depth) const;
    // Soft saturation; larger amounts distort more. Input within [-1, 1] stays within it.
    SoundRecipe drive(float amount) const;
    // Scaled so the loudest sample reaches `peak`.
    SoundRecipe normalize(float peak = 1.f) const;
    SoundRecipe then(const SoundRecipe& next) const;
    // For looping clips: the last `crossfadeSeconds` are blended into the start so the seam
    // does not click. The result is that much shorter than this part.
    SoundRecipe loopable(float crossfadeSeconds) const;

    // Seconds.
    double duration() const;
    std::vector<float> render(int sampleRate = kDefaultSampleRate) const;
    SoundClipPtr synthesize(std::string name, int sampleRate = kDefaultSampleRate) const;

    struct Node;
    const Node& node() const { return *node_; }

private:
    explicit SoundRecipe(std::shared_ptr<const Node> node);
    std::shared_ptr<const Node> node_;
};

struct SoundLayer {
    SoundRecipe sound;
    float offset = 0.f; // seconds from the start of the mix
    float gain = 1.f;
};

} // namespace holdout
