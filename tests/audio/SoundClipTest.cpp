// How a clip keeps its samples: 16-bit when they fit, floats when they do not; and the outline
// of how loud it still gets from any point on.
#include "platform/audio/SoundClip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace holdout;

namespace {

TEST(SoundClip, KeepsSamplesThatFitAs16BitAndLouderOnesAsFloats) {
    struct Case {
        const char* name;
        std::vector<float> samples;
        bool sixteenBit;
    };
    const Case cases[] = {
        {"within range", {0.f, 0.5f, -0.25f, 1.f, -1.f, 0.123f}, true},
        {"one sample too loud", {0.f, 0.5f, 1.5f, -0.3f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SoundClipPtr clip = SoundClip::make("clip", 22050, c.samples);
        EXPECT_EQ(clip->stores16Bit(), c.sixteenBit);
        EXPECT_EQ(clip->sampleCount(), c.samples.size());
        const size_t perSample = c.sixteenBit ? sizeof(int16_t) : sizeof(float);
        EXPECT_EQ(clip->storedBytes(), c.samples.size() * perSample + sizeof(float)); // one outline step
        const std::vector<float> back = clip->samples();
        ASSERT_EQ(back.size(), c.samples.size());
        for (size_t i = 0; i < back.size(); ++i) {
            EXPECT_NEAR(back[i], c.samples[i], 0.5f / 32767.f) << "sample " << i;
            EXPECT_EQ(clip->sample(i), back[i]);
        }
        // What a device is handed is clipped to full scale either way.
        const std::vector<int16_t> pcm = clip->toPcm16();
        for (size_t i = 0; i < pcm.size(); ++i)
            EXPECT_EQ(pcm[i], static_cast<int16_t>(std::lrint(std::fmax(-1.f, std::fmin(1.f, c.samples[i])) * 32767.f)));
        if (c.sixteenBit) {
            EXPECT_EQ(std::vector<int16_t>(clip->pcm16().begin(), clip->pcm16().end()), pcm);
        }
    }
}

TEST(SoundClip, TellsHowLoudItStillGetsFromAnyPointOn) {
    // A crack of 0.8, a pause, a knock of 0.4, then a long quiet tail of 0.1 (1000 samples a second).
    std::vector<float> s(3000, 0.1f);
    for (size_t i = 0; i < 50; ++i) s[i] = i % 2 ? -0.8f : 0.8f;
    for (size_t i = 100; i < 900; ++i) s[i] = 0.f;
    for (size_t i = 1000; i < 1040; ++i) s[i] = -0.4f;
    const SoundClipPtr clip = SoundClip::make("crack", 1000, s);
    EXPECT_NEAR(clip->peak(), 0.8f, 1e-4);
    struct Case {
        double from;
        float atLeast, atMost;
    };
    // Steps of the outline are 256 samples: a point counts from the start of its step.
    for (const Case c : {Case{-1.0, 0.8f, 0.8f}, Case{0.0, 0.8f, 0.8f}, Case{0.3, 0.4f, 0.4f}, Case{1.1, 0.1f, 0.4f},
                         Case{1.6, 0.1f, 0.1f}, Case{2.999, 0.1f, 0.1f}, Case{3.0, 0.f, 0.f}, Case{50.0, 0.f, 0.f}}) {
        EXPECT_GE(clip->peakFrom(c.from), c.atLeast - 1e-4f) << "from " << c.from;
        EXPECT_LE(clip->peakFrom(c.from), c.atMost + 1e-4f) << "from " << c.from;
    }
    EXPECT_EQ(SoundClip::make("empty", 1000, {})->peakFrom(0.0), 0.f);
}

} // namespace
