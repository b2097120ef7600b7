// The game's own sounds: every recipe renders to its duration, makes sound without clipping,
// and the looping ones loop without a click.
#include "content/sounds/GameSoundRecipes.h"
#include "content/sounds/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

using namespace holdout;

namespace {

bool loops(GameSound s) {
    switch (s) {
    case GameSound::ZombieGroan:
    case GameSound::ZombieAttack:
    case GameSound::AmbienceMorning:
    case GameSound::AmbienceAfternoon:
    case GameSound::AmbienceNight:
    case GameSound::AmbushMusic:
    case GameSound::MedkitUse: return true;
    default: return false;
    }
}

float largestStep(std::span<const float> s) {
    float step = 0.f;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

TEST(GameSounds, EveryClipIsItsRecipesLengthAudibleAndUnclipped) {
    Engine engine;
    engine.registerService<GameSounds>();
    const GameSounds& sounds = engine.service<GameSounds>();
    std::set<std::string> names;
    for (const GameSound sound : kAllGameSounds) {
        const std::string name(gameSoundName(sound));
        SCOPED_TRACE(name);
        const SoundClipPtr& clip = sounds.clip(sound);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_TRUE(names.insert(name).second) << "two sounds share a name";
        const double duration = gameSoundRecipe(sound).duration();
        EXPECT_GT(duration, 0.0);
        EXPECT_NEAR(clip->lengthSeconds(), duration, 0.5 / clip->sampleRate() + 1e-12); // half a sample at most
        float peak = 0.f;
        for (const float v : clip->samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f) << "barely audible";
        EXPECT_LE(peak, 1.f) << "would clip on the device";
        EXPECT_TRUE(clip->stores16Bit()) << "a synthesized clip fits 16 bits";
        EXPECT_NEAR(clip->peak(), peak, 1e-6);
    }
}

TEST(GameSounds, LoopingSoundsRunOnFromTheirEndIntoTheirStart) {
    for (const GameSound sound : kAllGameSounds) {
        if (!loops(sound)) continue;
        const SoundClipPtr clip = gameSoundRecipe(sound).synthesize(std::string(gameSoundName(sound)));
        const auto s = clip->samples();
        EXPECT_LE(std::fabs(s.back() - s.front()), largestStep(s)) << gameSoundName(sound);
    }
}

// Sounds are made at start; making them must not move the game's seeded random numbers, or a
// seeded run would not repeat.
TEST(GameSounds, SynthesisLeavesTheGamesRandomNumbersAlone) {
    Random::seed(1234);
    const float expected = Random::value();
    Random::seed(1234);
    GameSounds::synthesizeAll();
    EXPECT_EQ(Random::value(), expected);
}

} // namespace
