/*
 * Builds sounds as trees of nodes and turns those trees into samples. The factories and shapers
 * only check their arguments and link nodes, so no audio is computed until render or synthesize is
 * called. Rendering then recurses from the root: leaves write samples, sequences and mixes place
 * their children in time, and shapers let the child fill the buffer before altering it. Each node
 * is told its absolute start time, which keeps all parts on one sample grid.
 */
#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace holdout {

// One step of a recipe, filled in by a factory and then held as const, so recipes can share it.
// Fields change meaning with the kind: startHz is a pitch for tones, a cutoff for filters and a
// rate for tremolo.
struct SoundRecipe::Node {
    enum class Kind { Silence, Noise, Tone, Sequence, Mix, Envelope, LowPass, HighPass, Gain, Tremolo, Drive, Normalize, Loop };
    Kind kind = Kind::Silence;
    double duration = 0.0;
    // Leaves.
    uint32_t seed = 1;
    Wave wave = Wave::Sine;
    float startHz = 0.f;
    float endHz = 0.f;
    Vibrato vibrato;
    // Shapers: one child; mixes and sequences: many.
    std::vector<SoundRecipe> children;
    std::vector<float> offsets;
    std::vector<float> gains;
    Envelope envelope;
    float amount = 0.f; // gain factor, drive amount, peak or crossfade seconds
};

namespace {

using Node = SoundRecipe::Node;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Negative, NaN and infinite times become 0, so one bad argument cannot spoil the durations summed
// further up the tree.
double seconds(float s) { return std::isfinite(s) && s > 0.f ? s : 0.0; }

long long sampleAt(double t, int rate) { return std::llround(t * rate); }

// Samples a part occupies when it starts at `start` on the shared grid.
size_t spanLength(double start, double duration, int rate) {
    // Rounds both ends instead of the duration, so neighbours meet without gap or overlap. At rate
    // 10, two parts of 0.25 s cover samples 0 to 3 and 3 to 5, five in all; rounding each length
    // would give six.
    return static_cast<size_t>(std::max(0LL, sampleAt(start + duration, rate) - sampleAt(start, rate)));
}

void render(const Node& node, int rate, double start, std::span<float> out);

// The fractional part; truncation is one instruction where floor may be a library call.
double fraction(double x) {
    // Truncation goes towards zero, so a negative input leaves a negative remainder: -0.25 becomes
    // 0.75 in the next line.
    const double f = x - static_cast<double>(static_cast<int64_t>(x));
    return f < 0.0 ? f + 1.0 : f;
}

// Sine by table: synthesis runs at start and std::sin per sample would cost most of it.
constexpr int kSineSize = 4096;

const float* sineTable() {
    static const std::vector<float> table = [] {
        // The extra entry repeats the start of the cycle, so sineAt can read table[i + 1] from the
        // last step.
        std::vector<float> t(kSineSize + 1);
        for (int i = 0; i <= kSineSize; ++i) t[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
        return t;
    }();
    return table.data();
}

// `phase` in [0, 1).
float sineAt(const float* table, double phase) {
    const double at = phase * kSineSize;
    const auto i = std::min(static_cast<size_t>(at), static_cast<size_t>(kSineSize - 1));
    const float f = static_cast<float>(at - static_cast<double>(i));
    return table[i] + f * (table[i + 1] - table[i]);
}

float sineOfCycles(double cycles) { return sineAt(sineTable(), fraction(cycles)); }

// `phase` in [0, 1).
float waveAt(Wave wave, const float* sine, double phase) {
    switch (wave) {
    case Wave::Sine: return sineAt(sine, phase);
    case Wave::Square: return phase < 0.5 ? 1.f : -1.f;
    case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0);
    case Wave::Triangle: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    }
    return 0.f;
}

// A tanh shape without the cost of tanh: exact at 0, within 3% elsewhere, flat from |x| = 3.
float softClip(float x) {
    // The curve reaches exactly 1 at x = 3 (3 * 36 / 108), so the flat part joins it without a
    // step.
    if (x >= 3.f) return 1.f;
    if (x <= -3.f) return -1.f;
    const float x2 = x * x;
    return x * (27.f + x2) / (27.f + 9.f * x2);
}

// Slow-moving factors (vibrato, envelopes) are worked out every few samples and joined by
// straight lines; nobody hears the difference and synthesis stays fast.
constexpr size_t kControlStep = 16;

// Multiplies by a slowly changing gain, worked out every kControlStep samples.
template <class GainAt>
void applySlowGain(std::span<float> out, GainAt&& gainAt) {
    // Each chunk's end gain is carried over as the next one's start, so the line has no jumps. The
    // last call may ask for a gain past the end of the buffer, which gainAt has to tolerate.
    float to = gainAt(size_t{0});
    for (size_t start = 0; start < out.size(); start += kControlStep) {
        const float from = to;
        to = gainAt(start + kControlStep);
        const size_t end = std::min(out.size(), start + kControlStep);
        for (size_t i = start; i < end; ++i)
            out[i] *= from + (to - from) * static_cast<float>(i - start) / static_cast<float>(kControlStep);
    }
}

// Per-sample factor for an exponential glide from `from` to `to` over `count` samples.
double glideStep(double from, double to, size_t count) {
    // A ratio needs two positive ends, so otherwise the value simply holds. The exponent uses
    // count - 1 because the first sample already sits at `from`: 100 to 400 over 3 samples gives a
    // factor of 2, hence 100, 200, 400.
    if (from <= 0.0 || to <= 0.0 || count < 2) return 1.0;
    return std::pow(to / from, 1.0 / static_cast<double>(count - 1));
}

void renderNoise(const Node& node, std::span<float> out) {
    // Zero is a fixed point of the xorshift below and would yield a constant output, so a zero
    // seed is replaced. The same seed gives the same noise each time.
    uint32_t state = node.seed ? node.seed : 0x9e3779b9u;
    for (float& s : out) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Keeps the top 24 bits, which a float holds exactly, and maps them to -1 up to just below
        // 1.
        s = static_cast<float>(state >> 8) * (2.f / 16777216.f) - 1.f;
    }
}

void renderTone(const Node& node, int rate, std::span<float> out) {
    const float* sine = sineTable();
    const double glide = glideStep(node.startHz, node.endHz, out.size());
    double cyclesPerSample = std::max(0.f, node.startHz) / static_cast<double>(rate);
    double phase = 0.0;
    // Depth in octaves: 12 semitones give 1, so the pitch swings between half and double. Zero
    // skips the vibrato work altogether.
    const double wobble = node.vibrato.depthSemitones / 12.0;
    auto wobbleAt = [&](size_t i) {
        return std::exp2(wobble * sineOfCycles(node.vibrato.rateHz * static_cast<double>(i) / rate));
    };
    double factor = 1.0;
    double factorStep = 0.0;
    for (size_t start = 0; start < out.size(); start += kControlStep) {
        if (wobble != 0.0) {
            // Starting again from the exact value in each chunk keeps the rounding of the added
            // steps from building up over a long tone.
            factor = wobbleAt(start);
            factorStep = (wobbleAt(start + kControlStep) - factor) / kControlStep;
        }
        const size_t end = std::min(out.size(), start + kControlStep);
        for (size_t i = start; i < end; ++i) {
            out[i] = waveAt(node.wave, sine, phase);
            // The phase is accumulated rather than computed from time, so changes of pitch bend
            // the wave without a click.
            phase += cyclesPerSample * factor;
            if (phase >= 1.0) phase = fraction(phase); // also for tones above the sample rate
            cyclesPerSample *= glide;
            factor += factorStep;
        }
    }
}

// Every part renders into a buffer of exactly its own length on the grid. Where float
// rounding makes a part end a sample past its parent, the sample that does not fit is dropped.
void addPart(const SoundRecipe& part, int rate, double at, long long from, float gain, std::span<float> out,
             std::vector<float>& scratch) {
    // A part that starts outside the buffer is dropped whole, which also covers an empty buffer
    // and keeps the subtraction below from wrapping around.
    if (from < 0 || static_cast<size_t>(from) >= out.size()) return;
    const size_t offset = static_cast<size_t>(from);
    scratch.assign(spanLength(at, part.duration(), rate), 0.f);
    render(part.node(), rate, at, scratch);
    const size_t count = std::min(scratch.size(), out.size() - offset);
    for (size_t k = 0; k < count; ++k) out[offset + k] += gain * scratch[k];
}

void renderSequence(const Node& node, int rate, double start, std::span<float> out) {
    const long long origin = sampleAt(start, rate);
    std::vector<float> scratch;
    double t = start;
    for (const SoundRecipe& part : node.children) {
        // Times stay absolute, and only the buffer position is made relative by taking off the
        // origin. Rounding the relative time instead could shift a nested part by a sample.
        const long long from = sampleAt(t, rate) - origin;
        const size_t count = spanLength(t, part.duration(), rate);
        // When the part fits, it renders straight into its slot without a copy. That works because
        // the slot is its own: render overwrites its span instead of adding to it.
        if (from >= 0 && static_cast<size_t>(from) + count <= out.size())
            render(part.node(), rate, t, out.subspan(static_cast<size_t>(from), count)); // parts never overlap
        else
            addPart(part, rate, t, from, 1.f, out, scratch);
        t += part.duration();
    }
}

void renderMix(const Node& node, int rate, double start, std::span<float> out) {
    const long long origin = sampleAt(start, rate);
    std::vector<float> scratch;
    for (size_t i = 0; i < node.children.size(); ++i) {
        if (node.gains[i] == 0.f) continue; // a silent layer only sets the length
        const double at = start + node.offsets[i];
        // Layers are summed without clamping, so a mix can go beyond full scale.
        addPart(node.children[i], rate, at, sampleAt(at, rate) - origin, node.gains[i], out, scratch);
    }
}

float envelopeAt(const Envelope& e, double t, double length) {
    double level;
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.decay) {
        const double u = (t - e.attack) / e.decay;
        level = e.sustain + (1.0 - e.sustain) * std::pow(1.0 - u, e.curve);
    } else {
        level = e.sustain;
    }
    // The clamp matters at both ends: before the release begins the ratio is above 1, and
    // applySlowGain can ask for times past the end, where it is negative.
    if (e.release > 0.f) level *= std::clamp((length - t) / e.release, 0.0, 1.0);
    return static_cast<float>(level);
}

void applyEnvelope(const Envelope& e, int rate, std::span<float> out) {
    // Taken from the buffer, not the recipe's duration, so the release runs out where the samples
    // do.
    const double length = static_cast<double>(out.size()) / rate;
    applySlowGain(out, [&](size_t i) { return envelopeAt(e, static_cast<double>(i) / rate, length); });
}

// Two one-pole stages; during a glide the coefficient follows the cutoff every few samples.
void applyFilter(const Node& node, int rate, std::span<float> out) {
    const bool high = node.kind == Node::Kind::HighPass;
    const bool gliding = node.startHz != node.endHz;
    const double glide = glideStep(node.startHz, node.endHz, out.size());
    // The cutoff moves once per chunk, so it takes 16 samples' worth of glide at a time.
    const double chunkGlide = std::pow(glide, static_cast<double>(kControlStep));
    const double nyquist = rate * 0.5;
    // Share of the old state kept per sample: close to 1 for a low cutoff, smaller for a high one.
    // The clamp holds the cutoff between 1 Hz and half the sample rate.
    auto keepAt = [&](double hz) { return static_cast<float>(std::exp(-kTwoPi * std::clamp(hz, 1.0, nyquist) / rate)); };
    double hz = node.startHz * std::pow(glide, kControlStep / 2.0); // the cutoff mid-chunk
    float keep = keepAt(hz);
    float low1 = 0.f;
    float low2 = 0.f;
    for (size_t start = 0; start < out.size(); start += kControlStep) {
        if (gliding) {
            keep = keepAt(hz);
            hz *= chunkGlide;
        }
        const float take = 1.f - keep;
        const size_t end = std::min(out.size(), start + kControlStep);
        for (size_t i = start; i < end; ++i) {
            const float x = out[i];
            low1 = keep * low1 + take * x; // written so each sample waits on one multiply and one add
            low2 = keep * low2 + take * low1;
            // High-pass is what the two low-pass stages leave out of the input.
            out[i] = high ? x - low2 : low2;
        }
    }
}

void applyTremolo(const Node& node, int rate, std::span<float> out) {
    const float depth = std::clamp(node.amount, 0.f, 1.f);
    applySlowGain(out, [&](size_t i) {
        // The quarter turn makes the sine a cosine, so the tremolo starts at full gain and dips to
        // 1 - depth half a cycle later: depth 0.4 swings between 1 and 0.6.
        return 1.f - depth * (0.5f - 0.5f * sineOfCycles(node.startHz * static_cast<double>(i) / rate + 0.25));
    });
}

void applyDrive(float amount, std::span<float> out) {
    if (amount <= 0.f) return;
    // Dividing by the shaped amount keeps a full-scale sample at full scale while quieter ones
    // rise: with amount 3, an input of 0.5 comes out at about 0.93.
    const float norm = softClip(amount);
    for (float& s : out) s = softClip(s * amount) / norm;
}

void applyNormalize(float peak, std::span<float> out) {
    float loudest = 0.f;
    for (const float s : out) loudest = std::max(loudest, std::fabs(s));
    // Silence has no peak to scale to, and dividing by it would fill the buffer with NaN or
    // infinity.
    if (loudest <= 0.f) return;
    const float scale = peak / loudest;
    for (float& s : out) s *= scale;
}

// The tail beyond the loop's length fades out over the loop's start while the start fades in
// (equal power), so the last sample runs on into the first one.
void renderLoop(const Node& node, int rate, double start, std::span<float> out) {
    const SoundRecipe& part = node.children.front();
    // The child is longer than `out` by the crossfade that loopable took off the duration, so it
    // needs a buffer of its own.
    std::vector<float> full(spanLength(start, part.duration(), rate));
    render(part.node(), rate, start, full);
    const size_t n = out.size();
    const size_t fade = full.size() > n ? full.size() - n : 0;
    for (size_t i = 0; i < n; ++i) out[i] = full[i];
    for (size_t i = 0; i < fade && i < n; ++i) {
        const double quarterTurns = (static_cast<double>(i) + 0.5) / static_cast<double>(fade) / 4.0;
        // The two weights are a sine and a cosine of the same angle, so their squares add up to 1.
        // With a fade of 4 samples, the first output takes 0.98 of full[n] and 0.2 of full[0];
        // full[n] is what followed the last output sample, full[n - 1], which hides the seam.
        out[i] = full[i] * sineOfCycles(quarterTurns) + full[n + i] * sineOfCycles(quarterTurns + 0.25);
    }
}

void render(const Node& node, int rate, double start, std::span<float> out) {
    switch (node.kind) {
    case Node::Kind::Silence: std::fill(out.begin(), out.end(), 0.f); return;
    case Node::Kind::Noise: renderNoise(node, out); return;
    case Node::Kind::Tone: renderTone(node, rate, out); return;
    // Cleared first because the children may not cover the whole span, and addPart adds to what is
    // there.
    case Node::Kind::Sequence: std::fill(out.begin(), out.end(), 0.f); renderSequence(node, rate, start, out); return;
    case Node::Kind::Mix: std::fill(out.begin(), out.end(), 0.f); renderMix(node, rate, start, out); return;
    case Node::Kind::Loop: renderLoop(node, rate, start, out); return;
    default: break;
    }
    // Shapers render their child in place, then work on it.
    render(node.children.front().node(), rate, start, out);
    switch (node.kind) {
    case Node::Kind::Envelope: applyEnvelope(node.envelope, rate, out); break;
    case Node::Kind::LowPass:
    case Node::Kind::HighPass: applyFilter(node, rate, out); break;
    case Node::Kind::Gain: for (float& s : out) s *= node.amount; break;
    case Node::Kind::Tremolo: applyTremolo(node, rate, out); break;
    case Node::Kind::Drive: applyDrive(node.amount, out); break;
    case Node::Kind::Normalize: applyNormalize(node.amount, out); break;
    default: break;
    }
}

} // namespace

// A default recipe is silence of zero length with a real node, so duration and render need no null
// check.
SoundRecipe::SoundRecipe() : node_(std::make_shared<const Node>()) {}

SoundRecipe::SoundRecipe(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

namespace {

std::shared_ptr<Node> leaf(Node::Kind kind, float length) {
    auto n = std::make_shared<Node>();
    n->kind = kind;
    n->duration = seconds(length);
    return n;
}

// A shaper takes over its child's duration, which lets both work in the same buffer; loopable is
// the one that shortens it afterwards.
std::shared_ptr<Node> shaper(Node::Kind kind, const SoundRecipe& child) {
    auto n = std::make_shared<Node>();
    n->kind = kind;
    n->duration = child.duration();
    n->children.push_back(child);
    return n;
}

float positive(float v, float fallback) { return std::isfinite(v) && v > 0.f ? v : fallback; }

} // namespace

SoundRecipe SoundRecipe::silence(float length) { return SoundRecipe(leaf(Node::Kind::Silence, length)); }

SoundRecipe SoundRecipe::noise(float length, uint32_t seed) {
    auto n = leaf(Node::Kind::Noise, length);
    n->seed = seed;
    return SoundRecipe(n);
}

SoundRecipe SoundRecipe::tone(Wave wave, float startHz, float endHz, float length, Vibrato vibrato) {
    auto n = leaf(Node::Kind::Tone, length);
    n->wave = wave;
    // Zero is allowed here, but with either end at 0 Hz glideStep returns 1 and the tone stays at
    // startHz.
    n->startHz = std::max(0.f, startHz);
    n->endHz = std::max(0.f, endHz);
    n->vibrato = vibrato;
    return SoundRecipe(n);
}

SoundRecipe SoundRecipe::sequence(std::vector<SoundRecipe> parts) {
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::Sequence;
    for (const SoundRecipe& p : parts) n->duration += p.duration();
    n->children = std::move(parts);
    return SoundRecipe(n);
}

SoundRecipe SoundRecipe::mix(std::vector<SoundLayer> layers) {
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::Mix;
    for (SoundLayer& layer : layers) {
        const float offset = static_cast<float>(seconds(layer.offset));
        // The mix lasts until its latest layer ends: 0.5 s at offset 0 with 0.3 s at offset 0.4
        // makes 0.7 s.
        n->duration = std::max(n->duration, offset + layer.sound.duration());
        n->children.push_back(std::move(layer.sound));
        n->offsets.push_back(offset);
        n->gains.push_back(layer.gain);
    }
    return SoundRecipe(n);
}

SoundRecipe SoundRecipe::envelope(const Envelope& shape) const {
    auto n = shaper(Node::Kind::Envelope, *this);
    // envelopeAt relies on these limits. The curve has to be positive for the decay to arrive at
    // the sustain level, since a power of 0 would hold it at 1 until the stage ended.
    n->envelope = {static_cast<float>(seconds(shape.attack)), static_cast<float>(seconds(shape.decay)),
                   std::clamp(shape.sustain, 0.f, 1.f), static_cast<float>(seconds(shape.release)),
                   positive(shape.curve, 1.f)};
    return SoundRecipe(n);
}

SoundRecipe SoundRecipe::lowPass(float startHz, float endHz) const {
    auto n = shaper(Node::Kind::LowPass, *this);
    // A positive cutoff at both ends means glideStep has a ratio to work with; unusable values
    // fall back to 1 Hz.
    n->startHz = positive(startHz, 1.f);
    n->endHz = positive(endHz, 1.f);
    return SoundRecipe(n);
}

SoundRecipe SoundRecipe::highPass(float startHz, float endHz) const {
    auto n = shaper(Node::Kind::HighPass, *this);
    n->startHz = positive(startHz, 1.f);
    n->endHz = positive(endHz, 1.f);
    return SoundRecipe(n);
}

SoundRecipe SoundRecipe::gain(float factor) const {
    auto n = shaper(Node::Kind::Gain, *this);
    n->amount = factor;
    return SoundRecipe(n);
}

SoundRecipe SoundRecipe::tremolo(float rateHz, float depth) const {
    auto n = shaper(Node::Kind::Tremolo, *this);
    n->startHz = std::max(0.f, rateHz);
    n->amount = depth;
    return SoundRecipe(n);
}

SoundRecipe SoundRecipe::drive(float amount) const {
    auto n = shaper(Node::Kind::Drive, *this);
    n->amount = amount;
    return SoundRecipe(n);
}

SoundRecipe SoundRecipe::normalize(float peak) const {
    auto n = shaper(Node::Kind::Normalize, *this);
    n->amount = peak;
    return SoundRecipe(n);
}

SoundRecipe SoundRecipe::then(const SoundRecipe& next) const { return sequence({*this, next}); }

SoundRecipe SoundRecipe::loopable(float crossfadeSeconds) const {
    auto n = shaper(Node::Kind::Loop, *this);
    // At most half the sound may fade, so the tail never outgrows the loop it is folded into: 2 s
    // with a 0.5 s crossfade loops every 1.5 s, and asking for 3 s is cut to 1 s.
    const double fade = std::min(seconds(crossfadeSeconds), duration() / 2.0);
    n->duration = duration() - fade;
    return SoundRecipe(n);
}

double SoundRecipe::duration() const { return node_->duration; }

std::vector<float> SoundRecipe::render(int sampleRate) const {
    const int rate = std::max(1, sampleRate);
    std::vector<float> out(spanLength(0.0, duration(), rate));
    // The qualifier is needed because the member function of the same name hides the free one.
    holdout::render(*node_, rate, 0.0, out);
    return out;
}

SoundClipPtr SoundRecipe::synthesize(std::string name, int sampleRate) const {
    // The clip must carry the rate its samples were rendered at, so the same limited value goes to
    // both.
    const int rate = std::max(1, sampleRate);
    return SoundClip::make(std::move(name), rate, render(rate));
}

} // namespace holdout
