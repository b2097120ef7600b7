// The settings table: its defaults, every kind of settings file that cannot all be used, the
// round trip through the file, the --set checks, and when the file is written.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/services/PlatformServices.h"
#include "settings/GameSettings.h"
#include "settings/SettingsTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace holdout;

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own and the path of a settings file that does not exist
// yet. A test that needs a file writes it first.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("holdout-settings-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.json").string();
    }
    void TearDown() override {
        // The error code overload does not throw, so a failed clean-up cannot fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void write(const std::string& text) const { std::ofstream(path) << text; }
    // Returns the file's text as it stands, so a test can tell whether the file was touched at
    // all. An empty file gives an empty string.
    std::string read() const {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    std::string path;
};

TEST(SettingsTable, EveryKeyStartsAtItsDefaultWithinItsOwnRange) {
    const SettingValues values;
    for (const SettingKey& k : kSettingsTable) {
        SCOPED_TRACE(std::string(k.key));
        EXPECT_EQ(values.get(k.key), k.defaultValue);
        // A default outside its own range could be started with but not set again by the player or
        // read back from the file.
        EXPECT_TRUE(settingAccepts(k, k.defaultValue));
        // Compares addresses: the lookup must return the table's own entry. With two entries under
        // one key, the second would fail here.
        EXPECT_EQ(findSetting(k.key), &k);
    }
    EXPECT_EQ(findSetting("no_such_key"), nullptr);
    // The values the game starts from.
    const std::map<std::string, float> expected = {{"touch_look", 12.f},    {"mouse_look", 1.f},   {"pad_look", 1.f},
                                                   {"invert_look", 0.f},    {"master_volume", 100.f},
                                                   {"hud_scale", 100.f},    {"hud_opacity", 100.f}, {"left_handed", 0.f},
                                                   {"show_fps", 0.f},       {"fullscreen", 0.f}};
    for (const auto& [key, value] : expected) EXPECT_EQ(values.get(key), value) << key;
    EXPECT_EQ(findSetting("hud_scale")->min, 80.f);
    EXPECT_EQ(findSetting("hud_scale")->max, 140.f);
}

TEST_F(SettingsFile, NoFileGivesTheDefaultsWithoutANotice) {
    const SettingsRead r = readSettingsFile(path);
    EXPECT_EQ(r.values, SettingValues());
    // A missing file is the normal first start, so it must not be reported like a damaged one.
    EXPECT_FALSE(r.notice);
}

TEST_F(SettingsFile, WhatCannotBeUsedKeepsItsDefaultWithOneNoticeLineAndTheFileIsLeftAlone) {
    struct Case {
        const char* name;
        const char* text;
        std::map<std::string, float> read; // the keys read from the file; the rest are defaults
        const char* noticeSays;
    };
    // Text that is not one whole JSON object gives nothing, even when a good hud_scale can be seen
    // in it. In a whole object each key stands alone: in the wrong types row master_volume 50 is
    // kept while the three others fall back to their defaults.
    const Case cases[] = {
        {"not JSON", "{\"hud_scale\": 120", {}, "not a JSON object"},
        {"empty", "", {}, "not a JSON object"},
        {"a list", "[1, 2]", {}, "not a JSON object"},
        {"text after the object", "{\"hud_scale\": 120} x", {}, "not a JSON object"},
        {"wrong types", R"({"hud_scale": "big", "invert_look": 1, "show_fps": null, "master_volume": 50})",
         {{"master_volume", 50.f}}, "invert_look is not true or false"},
        {"out of range", R"({"hud_scale": 200, "hud_opacity": 50, "music_volume": -1})", {{"hud_opacity", 50.f}},
         "hud_scale 200 is outside 80 to 140"},
        {"unknown keys", R"({"brightness": 3, "nested": {"a": [1, true]}, "show_fps": true})", {{"show_fps", 1.f}},
         "unknown key \"brightness\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.text);
        // A new engine for each case, so that no value or notice is carried over from the row
        // before. The file is overwritten in place.
        Engine engine;
        registerPlatformServices(engine);
        // Registered after the platform services, because the settings act on two of them, the
        // Input and the Renderer, as values come into force.
        GameSettings& settings = engine.registerService<GameSettings>();
        settings.loadFrom(path);
        ASSERT_TRUE(settings.loadNotice());
        EXPECT_NE(settings.loadNotice()->find(c.noticeSays), std::string::npos) << *settings.loadNotice();
        EXPECT_EQ(settings.loadNotice()->find('\n'), std::string::npos) << "one line";
        // Starts from the defaults and adds just the keys that the row says can be read.
        SettingValues expected;
        for (const auto& [key, value] : c.read) ASSERT_TRUE(expected.set(key, value));
        EXPECT_EQ(settings.stored(), expected);

        // The system ending the program leaves a damaged file for the player to look at...
        EXPECT_FALSE(settings.save());
        EXPECT_EQ(read(), c.text);
        // ...and the player's first change writes a whole, good file.
        ASSERT_TRUE(settings.change("hud_scale", 110.f));
        const SettingsRead again = readSettingsFile(path);
        // The notice is looked into only when the check fails, which is when there is one.
        EXPECT_FALSE(again.notice) << *again.notice;
        // The values that could be read survive the rewrite: after the wrong types row the new
        // file holds master_volume 50 as well as hud_scale 110.
        expected.set("hud_scale", 110.f);
        EXPECT_EQ(again.values, expected);
    }
}

TEST_F(SettingsFile, ADirectoryOrAPathThatCannotBeReadGivesTheDefaultsAndNeverStopsTheGame) {
    struct Case {
        const char* name;
        std::string at;
        const char* noticeSays;
    };
    // The settings path itself is made a folder, and below it a plain file is used as if it were a
    // folder. Both fail for any user, which file permissions would not ensure.
    fs::create_directories(dir / "settings.json");
    std::ofstream(dir / "plain") << "x";
    for (const Case& c : {Case{"a directory", (dir / "settings.json").string(), "not a regular file"},
                          Case{"below a file", (dir / "plain" / "settings.json").string(), "cannot be read"}}) {
        SCOPED_TRACE(c.name);
        const SettingsRead r = readSettingsFile(c.at);
        EXPECT_EQ(r.values, SettingValues());
        ASSERT_TRUE(r.notice);
        EXPECT_NE(r.notice->find(c.noticeSays), std::string::npos) << *r.notice;
        // Writing there fails with a reason and nothing else.
        EXPECT_TRUE(writeSettingsFile(c.at, SettingValues()));
    }
    // The failed write must not have replaced the folder with a file.
    EXPECT_TRUE(fs::is_directory(dir / "settings.json"));
}

TEST_F(SettingsFile, EveryValueComesBackFromTheFileAsItWasWritten) {
    SettingValues values;
    // Toggles are flipped (0 becomes 1 - 0 = 1) and the other keys go to the top of their range,
    // which also shows that the upper limit itself is accepted when read back.
    for (const SettingKey& k : kSettingsTable)
        ASSERT_TRUE(values.set(k.key, k.type == SettingType::Toggle ? 1.f - k.defaultValue : k.max));
    // 1.35 has no exact binary form, so the equality below holds only if enough digits are written
    // to give the same float again.
    ASSERT_TRUE(values.set("mouse_look", 1.35f));
    ASSERT_FALSE(writeSettingsFile(path, values));
    const SettingsRead r = readSettingsFile(path);
    EXPECT_FALSE(r.notice);
    EXPECT_EQ(r.values, values);
    // Toggles are written as true or false and not as 1 or 0, since the reader refuses a number
    // for them.
    EXPECT_NE(read().find("\"left_handed\": true"), std::string::npos) << read();
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), "settings.json") << "no temporary file is left";
}

TEST_F(SettingsFile, OverridesActForTheRunButOnlyThePlayersChangesAreWritten) {
    Engine engine;
    registerPlatformServices(engine);
    GameSettings& settings = engine.registerService<GameSettings>();
    settings.loadFrom(path);
    ASSERT_TRUE(settings.override("hud_scale", 130.f));
    // A refused override leaves the earlier one in force: the value is still 130 on the next line.
    EXPECT_FALSE(settings.override("hud_scale", 300.f));
    EXPECT_EQ(settings.value("hud_scale"), 130.f);
    EXPECT_FALSE(fs::exists(path)) << "nothing is written before the player changes something";
    ASSERT_TRUE(settings.change("show_fps", 1.f));
    // Reading the file again separates the two layers: value() gives what is in force, the file
    // just what the player chose.
    const SettingsRead r = readSettingsFile(path);
    EXPECT_EQ(r.values.get("show_fps"), 1.f);
    EXPECT_EQ(r.values.get("hud_scale"), 100.f) << "the override stays out of the file";
    // 79 lies just below the range of 80 to 140. The refusal must also leave the override of 130
    // as it was.
    EXPECT_FALSE(settings.change("hud_scale", 79.f));
    EXPECT_EQ(settings.value("hud_scale"), 130.f);
}

// The drawing keys reach the renderer as they come into force: from the file, a change on the
// panel, a --set override; the low-quality preset wins over both keys while it is on.
TEST_F(SettingsFile, DrawingKeysReachTheRenderersOptions) {
    write(R"({"render_scale": 80, "screen_effects": false})");
    Engine engine;
    registerPlatformServices(engine);
    GameSettings& settings = engine.registerService<GameSettings>();
    const Renderer& renderer = engine.service<Renderer>();
    settings.loadFrom(path);
    // The key is a percentage and the renderer takes a fraction: 80 becomes 0.8.
    EXPECT_FLOAT_EQ(renderer.options().renderScale, 0.8f) << "from the file";
    EXPECT_FALSE(renderer.options().screenEffects);

    struct Step {
        const char* what;
        std::string key;
        float value;
        bool overrideOnly;
        float scale;
        bool effects;
    };
    // The steps build on each other in one engine, so their order matters. Under the preset the
    // change to 90 is accepted but not seen; once the preset is off it shows as 0.9. It also
    // replaces the earlier override of 100, which would otherwise give 1.
    for (const Step& s : {Step{"a change", "screen_effects", 1.f, false, 0.8f, true},
                          Step{"a change", "render_scale", 55.f, false, 0.55f, true},
                          Step{"an override", "render_scale", 100.f, true, 1.f, true},
                          Step{"the preset", "low_quality", 1.f, false, kLowQualityDrawing.renderScale,
                               kLowQualityDrawing.screenEffects},
                          Step{"a key under the preset", "render_scale", 90.f, false, kLowQualityDrawing.renderScale,
                               kLowQualityDrawing.screenEffects},
                          Step{"the preset off", "low_quality", 0.f, false, 0.9f, true}}) {
        SCOPED_TRACE(std::string(s.what) + " of " + s.key);
        ASSERT_TRUE(s.overrideOnly ? settings.override(s.key, s.value) : settings.change(s.key, s.value));
        EXPECT_FLOAT_EQ(renderer.options().renderScale, s.scale);
        EXPECT_EQ(renderer.options().screenEffects, s.effects);
    }
    // The preset must really differ from full drawing, or the steps above would pass without
    // showing anything.
    EXPECT_LT(kLowQualityDrawing.renderScale, 1.f);
    EXPECT_FALSE(kLowQualityDrawing.screenEffects);
    EXPECT_FALSE(settings.change("render_scale", 20.f)) << "below the slider's range";
    // Resetting must reach the renderer too, not just the stored values.
    settings.resetToDefaults();
    EXPECT_FLOAT_EQ(renderer.options().renderScale, 1.f);
    EXPECT_TRUE(renderer.options().screenEffects);
}

TEST_F(SettingsFile, TheHudMarginWidensTheSafeAreaWhereTheScreensOwnInsetIsNarrower) {
    write(R"({"hud_margin": 5})");
    Engine engine;
    registerPlatformServices(engine);
    GameSettings& settings = engine.registerService<GameSettings>();
    Input& input = engine.service<Input>();
    input.setScreenSize({800.f, 480.f});
    // The insets are given as left, top, right and bottom. They stay known apart from the margin,
    // so it can be taken away again later.
    input.setSafeArea({120.f, 0.f, 0.f, 10.f}); // a notch on the left, a bar below
    settings.loadFrom(path);
    // Each side takes the larger of the screen's inset and the margin of 24: the left keeps 120,
    // and the bottom grows from 10 to 24. The two are not added up.
    EXPECT_EQ(input.safeArea(), (ScreenInsets{120.f, 24.f, 24.f, 24.f})) << "5 % of 480 px where the notch leaves less";

    ASSERT_TRUE(settings.change("hud_margin", 10.f));
    // The margin must be worked out anew when the screen changes, with no setting touched. 10 % of
    // the shorter side, 480, is 48; taking the height would give 85.3.
    input.setScreenSize({480.f, 853.f}); // turned upright: the shorter side is the width now
    EXPECT_EQ(input.safeArea(), (ScreenInsets{120.f, 48.f, 48.f, 48.f}));

    settings.resetToDefaults();
    EXPECT_EQ(input.safeArea(), (ScreenInsets{120.f, 0.f, 0.f, 10.f})) << "no margin: the screen's own insets";
    EXPECT_FALSE(settings.change("hud_margin", 30.f)) << "beyond the slider's range";
}

TEST(SettingOverride, ABadKeyOrValueIsAClearMessage) {
    struct Case {
        const char* text;
        const char* says;
    };
    // "12o" shows that the whole text must be a number, not just its start. "nan" does parse as a
    // number, but it compares false with both limits, so the range check has to refuse it
    // explicitly or by asking whether it lies inside.
    for (const Case c : {Case{"hud_scale=200", "hud_scale is 80 to 140"}, Case{"hud_scale=", "hud_scale is a number"},
                         Case{"hud_scale=12o", "hud_scale is a number"}, Case{"hud_scale", "write it as key=value"},
                         Case{"zoom=2", "there is no setting \"zoom\""}, Case{"=1", "there is no setting \"\""},
                         Case{"invert_look=maybe", "invert_look is true or false"},
                         Case{"master_volume=nan", "master_volume is 0 to 100"}}) {
        SCOPED_TRACE(c.text);
        const OverrideParse p = parseSettingOverride(c.text);
        // A parse gives either an override or an error text; each bad case must leave the override
        // empty.
        EXPECT_FALSE(p.override);
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
        // The message repeats the argument as it was typed, so the faulty one can be found among
        // several.
        EXPECT_NE(p.error.find(std::string("--set ") + c.text), std::string::npos) << p.error;
    }
    struct Good {
        const char* text;
        const char* key;
        float value;
    };
    // The upper limit 140 belongs to the range. Toggles take words, and "off" means the same 0 as
    // the table uses.
    for (const Good g : {Good{"hud_scale=140", "hud_scale", 140.f}, Good{"invert_look=true", "invert_look", 1.f},
                         Good{"left_handed=off", "left_handed", 0.f}, Good{"mouse_look=0.5", "mouse_look", 0.5f}}) {
        const OverrideParse p = parseSettingOverride(g.text);
        ASSERT_TRUE(p.override) << p.error;
        EXPECT_EQ(p.override->key, g.key);
        EXPECT_EQ(p.override->value, g.value);
    }
}

} // namespace
