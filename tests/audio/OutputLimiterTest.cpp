// The output limiter: a quiet mix is left as mixed, a loud one is held under the ceiling with
// its balance kept, the gain comes back over its release, and a one-shot counts only what it
// still has to play.
#include "AudioTestSupport.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/OutputLimiter.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

using namespace holdout;
using holdout::testing::quietSource;

namespace {

// `seconds` at `level`, then `tailSeconds` at `tailLevel`, at 1000 samples a second.
SoundClipPtr burst(float level, double seconds, float tailLevel = 0.f, double tailSeconds = 0.0) {
    std::vector<float> s(static_cast<size_t>(seconds * 1000), level);
    s.resize(s.size() + static_cast<size_t>(tailSeconds * 1000), tailLevel);
    return SoundClip::make("burst", 1000, std::move(s));
}

// How much of a voice reaches one channel at most: all of a placed one, the centre's share of one heard from nowhere.
float channelShare(const AudioVoice& v) { return v.spatial ? 1.f : OutputLimiter::kCentreShare; }

// The worst the device's output can reach: every voice's gain times its clip's loudest sample.
float worstOutput(const AudioSystem& audio) {
    float sum = 0.f;
    for (const AudioVoice& v : audio.voices()) sum += v.gain * v.clip->peak() * channelShare(v);
    return sum;
}

TEST(OutputLimiter, BendsTheWorstLevelSmoothlyTowardsTheCeiling) {
    EXPECT_FLOAT_EQ(OutputLimiter::shaped(0.2f), 0.2f);
    EXPECT_FLOAT_EQ(OutputLimiter::shaped(OutputLimiter::kKnee), OutputLimiter::kKnee);
    float last = 0.f;
    for (float level = 0.01f; level < 40.f; level *= 1.05f) {
        const float out = OutputLimiter::shaped(level);
        EXPECT_GE(out, last) << "louder in, quieter out at " << level;
        EXPECT_LE(out, level);
        EXPECT_LE(out, OutputLimiter::kCeiling) << "at " << level;
        last = out;
    }
    EXPECT_GT(OutputLimiter::shaped(40.f), OutputLimiter::kCeiling - 0.01f) << "a loud mix is not made needlessly quiet";
}

struct MixCase {
    const char* name;
    int voices;
    float level; // each clip's peak
    bool spatial; // placed in the world (at the listener) rather than heard from nowhere
    bool limited;
};

class LoudMix : public ::testing::TestWithParam<MixCase> {};

TEST_P(LoudMix, StaysUnderTheCeilingAndKeepsItsBalance) {
    const MixCase c = GetParam();
    Engine engine;
    AudioSystem& audio = engine.registerService<AudioSystem>();
    const SoundClipPtr clip = burst(c.level, 2.0);
    std::vector<SoundSource*> sources;
    for (int i = 0; i < c.voices; ++i) {
        SoundSource& s = quietSource(engine, "voice " + std::to_string(i), clip);
        s.volume = i == 0 && c.voices > 1 ? 0.5f : 1.f; // the first at half the volume of the rest
        s.spatial = c.spatial;
        s.play();
        sources.push_back(&s);
    }
    engine.frame(0.02f);
    const std::vector<AudioVoice>& voices = audio.voices();
    ASSERT_EQ(voices.size(), static_cast<size_t>(c.voices));
    if (c.limited) {
        EXPECT_LT(audio.limiterGain(), 1.f);
        // Whichever voices a device plays, it plays no more than its loudest few.
        std::vector<float> levels;
        for (const AudioVoice& v : voices) levels.push_back(v.gain * c.level * channelShare(v));
        std::sort(levels.begin(), levels.end(), std::greater<>());
        levels.resize(std::min(levels.size(), AudioSystem::kHeardVoices));
        const float worst = std::accumulate(levels.begin(), levels.end(), 0.f);
        EXPECT_LE(worst, OutputLimiter::kCeiling + 1e-4f);
        EXPECT_GT(worst, OutputLimiter::kKnee) << "a loud moment stays loud";
    } else {
        EXPECT_FLOAT_EQ(audio.limiterGain(), 1.f);
        EXPECT_FLOAT_EQ(voices.back().gain, 1.f);
    }
    if (c.voices > 1) {
        EXPECT_FLOAT_EQ(voices.front().gain / voices.back().gain, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Mixes, LoudMix,
                         ::testing::Values(MixCase{"OneQuietVoice", 1, 0.4f, true, false},
                                           MixCase{"TwoUnderTheKnee", 2, 0.3f, true, false},
                                           MixCase{"ACentredVoiceUnderTheKnee", 1, 0.65f, false, false},
                                           MixCase{"APlacedVoiceOverIt", 1, 0.65f, true, true},
                                           MixCase{"OneFullScaleVoice", 1, 1.f, true, true},
                                           MixCase{"TwelveLoudVoices", 12, 0.9f, true, true},
                                           MixCase{"TwelveLoudCentredVoices", 12, 0.9f, false, true},
                                           MixCase{"MoreThanADevicePlays", 50, 0.9f, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(OutputLimiter, TheGainFallsAtOnceAndComesBackOverTheRelease) {
    Engine engine;
    AudioSystem& audio = engine.registerService<AudioSystem>();
    SoundSource& ambience = quietSource(engine, "ambience", burst(0.3f, 10.0));
    ambience.loop = true;
    ambience.play();
    SoundSource& guns = quietSource(engine, "guns");
    for (int i = 0; i < 6; ++i) guns.playOnce(burst(0.9f, 0.1));
    engine.frame(0.02f);
    EXPECT_LE(worstOutput(audio), OutputLimiter::kCeiling + 1e-4f) << "in the very frame the shots start";
    const float during = audio.limiterGain();
    EXPECT_LT(during, 0.5f);

    engine.runFrames(10, 0.02f); // the shots are over
    ASSERT_EQ(guns.playingOneShots(), 0);
    engine.frame(0.02f);
    EXPECT_GT(audio.limiterGain(), during);
    EXPECT_LT(audio.limiterGain(), 0.9f) << "no jump back";
    engine.runFrames(150, 0.02f);
    EXPECT_NEAR(audio.limiterGain(), 1.f, 1e-3);
    EXPECT_NEAR(audio.voices().front().gain, 1.f, 1e-3);
}

TEST(OutputLimiter, AOneShotCountsWhatItStillHasToPlayALoopItsWholeClip) {
    struct Case {
        const char* name;
        bool loop;
        bool limitedLater;
    };
    for (const Case c : {Case{"one-shots", false, false}, Case{"loops", true, true}}) {
        SCOPED_TRACE(c.name);
        Engine engine;
        AudioSystem& audio = engine.registerService<AudioSystem>();
        const SoundClipPtr clip = burst(0.9f, 0.1, 0.05f, 5.0); // a crack, then a long quiet tail
        for (int i = 0; i < 8; ++i) {
            SoundSource& s = quietSource(engine, "shot " + std::to_string(i), clip);
            s.loop = c.loop;
            s.play();
        }
        engine.frame(0.02f);
        EXPECT_LT(audio.limiterGain(), 0.5f);
        engine.runFrames(150, 0.02f); // three seconds on, well into the tail
        EXPECT_EQ(audio.limiterGain() < 0.5f, c.limitedLater) << audio.limiterGain();
    }
}

TEST(OutputLimiter, ThePlayersVolumesKeepTheirMeaningUnderIt) {
    Engine engine;
    AudioSystem& audio = engine.registerService<AudioSystem>();
    audio.setCategoryGain(SoundCategory::Music, 0.5f);
    audio.setCategoryGain(SoundCategory::Effects, 0.8f);
    SoundSource& music = quietSource(engine, "music", burst(0.9f, 2.0));
    music.category = SoundCategory::Music;
    music.play();
    SoundSource& gun = quietSource(engine, "gun", burst(0.9f, 2.0));
    gun.play();
    for (int i = 0; i < 6; ++i) quietSource(engine, "zombie " + std::to_string(i), burst(0.9f, 2.0)).play();
    engine.frame(0.02f);
    ASSERT_LT(audio.limiterGain(), 1.f);
    EXPECT_FLOAT_EQ(audio.voices()[0].gain / audio.voices()[1].gain, 0.5f / 0.8f);
    EXPECT_FLOAT_EQ(audio.voices()[1].gain, 0.8f * audio.limiterGain());

    audio.setCategoryGain(SoundCategory::Effects, 0.f); // with the effects off the music needs no limiting
    engine.runFrames(150, 0.02f);
    EXPECT_NEAR(audio.voices()[0].gain, 0.5f, 1e-3);
}

} // namespace
