// The synthesizer: durations, where parts land, envelopes, filters and seamless loops.
#include "platform/audio/SoundRecipe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace holdout;
using R = SoundRecipe;

namespace {

// Tests take kRate / 10 as a tenth of a second in whole samples; 22050 divides evenly, giving
// 2205.
constexpr int kRate = 22050;

// Root mean square of the samples from index `from` on, which lets a caller leave out a filter's
// first moments. `from` must be below the size, or the division has no samples to count.
double rms(const std::vector<float>& s, size_t from = 0) {
    double sum = 0.0;
    for (size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(s.size() - from));
}

float peak(const std::vector<float>& s) {
    float p = 0.f;
    for (const float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Index of the first sample that is not exactly zero, or the size when all are silent. Even a tiny
// leftover value counts as sound.
size_t firstSound(const std::vector<float>& s) {
    auto it = std::find_if(s.begin(), s.end(), [](float v) { return v != 0.f; });
    return static_cast<size_t>(it - s.begin());
}

// Compares neighbours inside the buffer only; the jump from the last sample back to the first is
// not included, so the loop test measures that itself.
float largestStep(const std::vector<float>& s) {
    float step = 0.f;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

std::vector<R> copies(const R& part, int n) { return std::vector<R>(static_cast<size_t>(n), part); }

struct DurationCase {
    const char* name;
    // GoogleTest finds this by argument lookup and prints the case's name in place of the raw
    // bytes of the struct.
    friend void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }
    std::function<R()> recipe;
    double seconds;
};

class RecipeDuration : public ::testing::TestWithParam<DurationCase> {};

// Rendered length must be the recipe's duration on the sample grid at any rate, even where
// every part on its own would round differently.
TEST_P(RecipeDuration, RendersExactlyItsDuration) {
    const DurationCase& c = GetParam();
    const R recipe = c.recipe();
    EXPECT_NEAR(recipe.duration(), c.seconds, 1e-6);
    for (const int rate : {8000, 22050, 44100}) {
        const auto samples = recipe.render(rate);
        // The expected count rounds the whole duration once. For the 0.4801 s sequence at 8000 Hz
        // that is 3840.8, so 3841 samples.
        EXPECT_EQ(static_cast<long long>(samples.size()), std::llround(c.seconds * rate)) << "at " << rate << " Hz";
    }
    const SoundClipPtr clip = recipe.synthesize("clip");
    EXPECT_NEAR(clip->lengthSeconds(), c.seconds, 0.5 / R::kDefaultSampleRate + 1e-12); // half a sample at most
}

// A length that falls between samples on purpose. Ten such parts make 15 samples at kRate;
// rounding each to 2 on its own would make 20.
const float kSampleAndAHalf = 1.5f / kRate;

// A mix ends with its latest layer, here 0.5 + 0.2 = 0.7 s, not with its longest. A loop loses its
// crossfade, 2 - 0.5 = 1.5 s, and a crossfade of 0.8 s on a 1 s sound is cut to 0.5 s. Each case's
// name becomes part of a test name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RecipeDuration,
    ::testing::Values(
        DurationCase{"Silence", [] { return R::silence(0.3f); }, 0.3},
        DurationCase{"NegativeLengthIsEmpty", [] { return R::noise(-1.f); }, 0.0},
        DurationCase{"ShapersKeepTheLength",
                     [] { return R::tone(Wave::Saw, 200.f, 90.f, 0.25f).lowPass(900.f, 100.f).highPass(50.f).drive(2.f)
                              .tremolo(8.f, 0.5f).envelope({0.01f, 0.1f, 0.3f, 0.05f, 2.f}).gain(0.5f).normalize(); },
                     0.25},
        DurationCase{"SequenceAddsUp",
                     [] { return R::sequence({R::noise(0.1234f), R::silence(0.0567f), R::tone(Wave::Sine, 440.f, 0.3f)}); },
                     0.1234 + 0.0567 + 0.3},
        DurationCase{"PartsOfOneAndAHalfSamplesDoNotDrift",
                     [] { return R::sequence(copies(R::noise(kSampleAndAHalf), 10)); }, 10.0 * kSampleAndAHalf},
        DurationCase{"ThenChains", [] { return R::silence(0.2f).then(R::noise(0.05f)).then(R::silence(0.01f)); }, 0.26},
        DurationCase{"MixLastsUntilTheLastLayerEnds",
                     [] { return R::mix({{R::noise(0.3f), 0.f, 1.f}, {R::tone(Wave::Square, 300.f, 0.2f), 0.5f, 1.f}}); },
                     0.7},
        DurationCase{"NestedMixesAndSequences",
                     [] {
                         // The second noise ends at 0.07 + 0.02 = 0.09 s, which is the length of
                         // the hit. Delayed by 0.013 s inside the inner mix it ends at 0.103 s, so
                         // the sequence lasts 0.283 s.
                         const R hit = R::mix({{R::noise(0.05f), 0.f, 1.f}, {R::noise(0.02f), 0.07f, 1.f}});
                         return R::sequence({hit, R::mix({{hit, 0.013f, 1.f}, {R::silence(0.01f), 0.f, 0.f}}), hit});
                     },
                     0.09 + 0.103 + 0.09},
        DurationCase{"LoopableIsShorterByItsCrossfade", [] { return R::noise(2.f).loopable(0.5f); }, 1.5},
        DurationCase{"LoopableCrossfadeIsAtMostHalf", [] { return R::noise(1.f).loopable(0.8f); }, 0.5}),
    [](const ::testing::TestParamInfo<DurationCase>& param) { return param.param.name; });

TEST(RecipePlacement, PartsStartOnTheSharedSampleGrid) {
    struct Case {
        const char* name;
        R recipe;
        double soundStarts;
    };
    // A square wave is at full level from its first sample. A sine starts at zero, and firstSound
    // would find it one sample late.
    const R beep = R::tone(Wave::Square, 500.f, 0.05f);
    const Case cases[] = {
        {"after silence", R::silence(0.1f).then(beep), 0.1},
        {"mix offset", R::mix({{R::silence(0.5f), 0.f, 0.f}, {beep, 0.3f, 1.f}}), 0.3},
        {"sequence inside a mix", R::mix({{R::silence(0.1234f).then(beep), 0.2f, 1.f}}), 0.3234},
        {"after tiny parts", R::sequence(copies(R::silence(kSampleAndAHalf), 10)).then(beep), 10.0 * kSampleAndAHalf},
    };
    // Offsets add up before rounding: the nested case starts at 0.2 + 0.1234 = 0.3234 s, which is
    // 7130.97 samples and so index 7131.
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<long long>(firstSound(c.recipe.render(kRate))), std::llround(c.soundStarts * kRate)) << c.name;
}

TEST(RecipeEnvelope, RisesHoldsAndReleasesToSilence) {
    const Envelope shape{0.1f, 0.1f, 0.5f, 0.2f, 1.f};
    const auto s = R::tone(Wave::Square, 1000.f, 1.f).envelope(shape).render(kRate);
    // The square wave's magnitude is 1 throughout, so the absolute sample is the envelope's own
    // level. t must stay below 1.0, whose index is one past the end.
    auto levelAt = [&](double t) { return std::fabs(s[static_cast<size_t>(t * kRate)]); };
    EXPECT_NEAR(levelAt(0.0), 0.f, 1e-6);
    EXPECT_NEAR(levelAt(0.05), 0.5f, 0.01f);
    EXPECT_NEAR(levelAt(0.1), 1.f, 0.01f);
    // Halfway down the 0.1 s fall from 1 to the held 0.5.
    EXPECT_NEAR(levelAt(0.15), 0.75f, 0.01f);
    EXPECT_NEAR(levelAt(0.5), 0.5f, 0.01f);
    // The release fills the last 0.2 s of the tone, from 0.8 s to 1 s, so this point is halfway
    // from 0.5 to silence.
    EXPECT_NEAR(levelAt(0.9), 0.25f, 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
}

TEST(RecipeFilter, PassesItsOwnSideOfTheCutoff) {
    struct Case {
        const char* name;
        float toneHz;
        bool lowPass;
        float cutoffHz;
        bool passes;
    };
    for (const Case c : {Case{"low tone through low-pass", 100.f, true, 1000.f, true},
                         Case{"high tone through low-pass", 6000.f, true, 300.f, false},
                         Case{"high tone through high-pass", 6000.f, false, 300.f, true},
                         Case{"low tone through high-pass", 40.f, false, 2000.f, false}}) {
        // The tone is const, so filtering yields a separate recipe and the plain one can still be
        // rendered for comparison.
        const R tone = R::tone(Wave::Sine, c.toneHz, 0.5f);
        const R filtered = c.lowPass ? tone.lowPass(c.cutoffHz) : tone.highPass(c.cutoffHz);
        // Dividing by the plain tone's level cancels the sine's own loudness, leaving the share
        // that the filter lets through. Both skip the first tenth of a second, where the filter is
        // still settling.
        const double kept = rms(filtered.render(kRate), kRate / 10) / rms(tone.render(kRate), kRate / 10);
        if (c.passes)
            EXPECT_GT(kept, 0.85) << c.name;
        else
            EXPECT_LT(kept, 0.1) << c.name;
    }
}

TEST(RecipeFilter, AGlidingCutoffDarkensTheSoundOverTime) {
    const auto s = R::noise(1.f, 7).lowPass(8000.f, 200.f).render(kRate);
    const std::vector<float> start(s.begin(), s.begin() + kRate / 10);
    const std::vector<float> end(s.end() - kRate / 10, s.end());
    // Neighbouring samples can differ widely only where high frequencies remain, so the largest
    // step serves as a measure of brightness.
    EXPECT_GT(largestStep(start), 4.f * largestStep(end));
}

TEST(RecipeLoop, TheSeamIsNoBiggerThanAnyStepInside) {
    // 3.3 cycles: cut plainly, the end would jump back to the start.
    const R wave = R::tone(Wave::Sine, 3.3f, 1.f);
    const auto plain = wave.render(kRate);
    const auto looped = wave.loopable(0.2f).render(kRate);
    auto seam = [](const std::vector<float>& s) { return std::fabs(s.front() - s.back()); };
    // The plain wave ends 0.3 of a cycle in, near 0.95, and starts at 0, while its steps inside
    // are only about 0.001.
    EXPECT_GT(seam(plain), 100.f * largestStep(plain));
    EXPECT_LE(seam(looped), 1.5f * largestStep(looped));
}

TEST(RecipeLevels, NormalizeAndDriveKeepPeaksInRange) {
    // Normalizing must raise as well as lower: noise held within 0.1 has to come out with its peak
    // at 0.8.
    EXPECT_NEAR(peak(R::noise(0.2f).gain(0.1f).normalize(0.8f).render(kRate)), 0.8f, 1e-6);
    EXPECT_LE(peak(R::tone(Wave::Square, 200.f, 0.2f).drive(6.f).render(kRate)), 1.f + 1e-6f);
    const auto quiet = R::silence(0.1f).normalize().render(kRate); // nothing to scale
    EXPECT_EQ(peak(quiet), 0.f);
}

TEST(RecipeNoise, EachSeedGivesItsOwnRepeatableNoise) {
    // The renders are compared sample for sample with no tolerance, so a seed must repeat exactly.
    EXPECT_EQ(R::noise(0.1f, 3).render(kRate), R::noise(0.1f, 3).render(kRate));
    EXPECT_NE(R::noise(0.1f, 3).render(kRate), R::noise(0.1f, 4).render(kRate));
    const auto white = R::noise(1.f, 9).render(kRate);
    // Values spread evenly over [-1, 1] have a mean square of 1/3, hence an rms of about 0.577.
    EXPECT_NEAR(rms(white), 1.0 / std::sqrt(3.0), 0.02); // uniform in [-1, 1]
}

TEST(RecipeTone, SweepsFromItsStartToItsEndPitch) {
    // Count zero crossings in the first and last tenth of a second.
    const auto s = R::tone(Wave::Sine, 200.f, 800.f, 1.f).render(kRate);
    auto crossings = [&](size_t from, size_t to) {
        int n = 0;
        // A sample of exactly zero counts as positive, so a wave passing through zero is counted
        // once, not twice.
        for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.f) != (s[i] < 0.f);
        return n;
    };
    const size_t tenth = kRate / 10;
    // A sine crosses zero twice a cycle, so a steady 200 Hz gives 40 crossings in a tenth of a
    // second. The factor 1.07 fits a glide by equal ratios: 200 to 800 is fourfold, and the middle
    // of this tenth lies at 4 to the power 0.05. The last tenth mirrors it with 0.93.
    EXPECT_NEAR(crossings(0, tenth), 2 * 200 * 0.1 * 1.07, 4); // glides up a little within the tenth
    EXPECT_NEAR(crossings(s.size() - tenth, s.size()), 2 * 800 * 0.1 * 0.93, 8);
}

} // namespace
