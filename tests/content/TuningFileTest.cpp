// The tuning file: the defaults are the game's own figures, the shipped file says exactly the
// defaults, a bad value is named with its line and key, and a loaded value reaches the game.
#include "content/TuningFile.h"
#include "platform/core/Engine.h"
#include "platform/scenedata/SceneData.h"
#include "platform/scenedata/TemplateLibrary.h"
#include "state/Tuning.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace holdout;

namespace {

// The source directory comes from the environment. Without it the path is relative to the working
// directory, so the test must then be run from the root of the sources.
std::filesystem::path shippedFile() {
    const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "assets" / kTuningFile;
}

// Every figure, flattened, so two tunings compare field by field with names in the message.
std::vector<std::pair<std::string, float>> figures(const TuningValues& t) {
    // Whole prices become floats here so that one list holds them all. A tuning field that is not
    // added to this list is not compared, and a difference in it goes unnoticed.
    std::vector<std::pair<std::string, float>> f = {
        {"rifle price", float(t.shop.riflePrice)},   {"shotgun price", float(t.shop.shotgunPrice)},
        {"sniper price", float(t.shop.sniperPrice)}, {"discount", float(t.shop.discount)},
        {"head", t.bodyParts.head},                  {"torso", t.bodyParts.torso},
        {"limb", t.bodyParts.limb},                  {"blow reach", t.zombies.blowReach},
        {"walker stop", t.zombies.walkerStop},       {"walker chase speed", t.zombies.walkerChaseSpeed},
        {"runner min", t.zombies.runnerSpeedMin},    {"runner max", t.zombies.runnerSpeedMax},
        {"hearing", t.zombies.hearing},              {"loot seconds", t.player.lootSeconds},
        {"heal seconds", t.player.healSeconds},
    };
    // Each phase adds nine entries, four channels for each of two colours and the fog density,
    // under names such as "phase 0 ambient r".
    for (size_t i = 0; i < t.phases.size(); ++i) {
        const PhaseLook& p = t.phases[i];
        const std::string n = "phase " + std::to_string(i) + " ";
        for (const auto& [what, color] : {std::pair{"ambient", p.ambient}, std::pair{"fog", p.fog}}) {
            f.push_back({n + what + " r", color.r});
            f.push_back({n + what + " g", color.g});
            f.push_back({n + what + " b", color.b});
            f.push_back({n + what + " a", color.a});
        }
        f.push_back({n + "fog density", p.fogDensity});
    }
    return f;
}

// The figures are written out again here on purpose: changing a default fails this test, and the
// shipped file has to change along with it.
TEST(Tuning, TheDefaultsAreTheGamesOwnFigures) {
    const TuningValues t;
    EXPECT_EQ(t.shop.riflePrice, 100);
    EXPECT_EQ(t.shop.shotgunPrice, 250);
    EXPECT_EQ(t.shop.sniperPrice, 500);
    EXPECT_EQ(t.shop.discount, 1);
    EXPECT_FLOAT_EQ(t.bodyParts.head, 5.f);
    EXPECT_FLOAT_EQ(t.bodyParts.torso, 1.f);
    EXPECT_FLOAT_EQ(t.bodyParts.limb, 0.5f);
    EXPECT_FLOAT_EQ(t.zombies.hearing, 20.f);
    EXPECT_FLOAT_EQ(t.player.lootSeconds, 4.f);
    EXPECT_FLOAT_EQ(t.player.healSeconds, 6.f);
    // This checks how two figures stand to each other, so both may be retuned as long as a walker
    // does not stop beyond the reach of its blow.
    EXPECT_LE(t.zombies.walkerStop, t.zombies.blowReach) << "a stopped walker reaches the player";
    EXPECT_EQ(t.phase(DayPhase::Morning).ambient, Color::rgba8(166, 166, 143, 255));
    EXPECT_EQ(t.phase(DayPhase::Morning).fog, Color::rgba8(123, 123, 103, 255));
    EXPECT_FLOAT_EQ(t.phase(DayPhase::Morning).fogDensity, 0.03f);
    EXPECT_EQ(t.phase(DayPhase::Afternoon).ambient, Color::rgba8(125, 111, 88, 255));
    EXPECT_EQ(t.phase(DayPhase::Afternoon).fog, Color::rgba8(189, 159, 149, 255));
    EXPECT_FLOAT_EQ(t.phase(DayPhase::Afternoon).fogDensity, 0.01f);
    for (DayPhase night : {DayPhase::Night, DayPhase::LitNight}) {
        EXPECT_EQ(t.phase(night).ambient, Color::rgba8(0, 0, 0, 255));
        EXPECT_EQ(t.phase(night).fog, Color::rgba8(0, 0, 0, 255));
        EXPECT_FLOAT_EQ(t.phase(night).fogDensity, 0.01f);
    }
}

// Loading only reads and checks the file; build() is what writes the values into the engine. Both
// sides are then flattened by the same function, so equal positions hold the same figure.
TEST(Tuning, TheShippedFileSaysExactlyTheDefaults) {
    const auto templates = tuningTemplates();
    const SceneData::Result r = SceneData::load(shippedFile(), *templates);
    ASSERT_TRUE(r.ok()) << r.error.message();
    Engine engine;
    tuning(engine).shop.riflePrice = -1; // whatever the file leaves out would show
    r.data->build(engine);
    const auto loaded = figures(tuning(engine));
    const auto defaults = figures(TuningValues{});
    // The loop uses one index for both lists, so their lengths must agree before it starts.
    ASSERT_EQ(loaded.size(), defaults.size());
    for (size_t i = 0; i < loaded.size(); ++i)
        EXPECT_NEAR(loaded[i].second, defaults[i].second, 1e-6f) << loaded[i].first;
}

// The good text is built into an engine and read back from it; the bad ones only have to be
// refused by the parser, with the right message.
TEST(Tuning, AFileValueReachesTheGameAndABadOneIsNamed) {
    const auto templates = tuningTemplates();
    Engine engine;
    // Only some keys are given, so the same text shows a value being taken over, one being left at
    // its default and one being limited.
    const SceneData::Result good = SceneData::parse(
        "{\"objects\": [\n {\"template\": \"shop\", \"rifle\": 40},\n"
        " {\"template\": \"zombies\", \"blowReach\": 1.2, \"walkerStop\": 3}\n]}",
        "tuning.json", *templates);
    ASSERT_TRUE(good.ok()) << good.error.message();
    good.data->build(engine);
    EXPECT_EQ(tuning(engine).shop.riflePrice, 40);
    EXPECT_EQ(tuning(engine).shop.sniperPrice, 500) << "a value left out keeps its default";
    // The file asks for a stop at 3 with a reach of 1.2, and the smaller figure wins. The text is
    // accepted without an error all the same.
    EXPECT_FLOAT_EQ(tuning(engine).zombies.walkerStop, 1.2f) << "a walker never stops outside its reach";

    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"{\"objects\": [\n {\"template\": \"body parts\", \"head\": -1}\n]}",
         "tuning.json:2: /objects/0/head: expected a number from 0 to 100, got -1"},
        {"{\"objects\": [\n {\"template\": \"shop\", \"rifle\": 9.5}\n]}",
         "tuning.json:2: /objects/0/rifle: expected a whole number from 0 to 1000000, got 9.5"},
        {"{\"objects\": [\n {\"template\": \"player\", \"lootSecond\": 3}\n]}",
         "tuning.json:2: /objects/0/lootSecond: unknown key \"lootSecond\" for \"player\" (did you mean \"lootSeconds\"?)"},
        {"{\"objects\": [\n {\"template\": \"night look\", \"fog\": \"dark\"}\n]}", "tuning.json:2: /objects/0/fog:"},
    };
    for (const Case& c : cases) {
        const SceneData::Result r = SceneData::parse(c.text, "tuning.json", *templates);
        ASSERT_FALSE(r.ok()) << c.text;
        // Looks for the expected words anywhere in the message, so the last case can pin the place
        // of the error and leave its wording open.
        EXPECT_NE(r.error.message().find(c.message), std::string::npos) << r.error.message();
    }
}

} // namespace
