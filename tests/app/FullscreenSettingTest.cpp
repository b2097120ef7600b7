// The full screen kept as a setting, on a real window (xvfb-run): F11 flips it and writes it to
// settings.json, and the window follows the setting whatever changed it. Skips itself without a
// display.
#include "app/FullscreenSetting.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Window.h"
#include "settings/GameSettings.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

using namespace holdout;

namespace {

// Runs the window, the setting and the engine together as the game's loop does, with a settings
// file in a folder of the test's own.
class FullscreenChoice : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // Skipping inside SetUp keeps the test body from running, but TearDown still runs,
        // possibly with dir never set; removing an empty path does nothing.
        if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run";
        dir = std::filesystem::temp_directory_path() / ("holdout-fullscreen-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        settings.loadFrom((dir / "settings.json").string());
        if (!window.open(WindowOptions::offscreen(320, 200)))
            GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
    }
    void TearDown() override {
        window.close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Both events wait in SDL's queue until the next frame() pumps them. SDL copies what is
    // pushed, so one variable serves twice. The release lets a second call count as a new press.
    void pressF11() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = SDL_SCANCODE_F11;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // Events come first, then the window is matched to the setting, then the engine runs. This
    // order lets one call carry a key press all the way to the window.
    void frame() {
        window.pumpEvents(input);
        follower.follow(window, settings);
        engine.frame(1.f / 60.f);
    }
    std::string file() const {
        std::ifstream in(dir / "settings.json");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The engine comes first because the two references below are initialised from it, and members
    // are built in the order they are declared.
    Engine engine;
    Input& input = engine.registerService<Input>();
    GameSettings& settings = engine.registerService<GameSettings>();
    std::filesystem::path dir;
    Window window;
    FullscreenSetting follower;
};

TEST_F(FullscreenChoice, F11FlipsTheSettingKeepsItInTheFileAndTheWindowFollows) {
    frame();
    EXPECT_FALSE(window.fullscreen());
    pressF11();
    frame();
    EXPECT_TRUE(settings.on("fullscreen"));
    EXPECT_TRUE(window.fullscreen());
    EXPECT_NE(file().find("\"fullscreen\": true"), std::string::npos) << file();

    // The second press proves that the key flips the setting back, and that false is written over
    // the earlier true.
    pressF11();
    frame();
    EXPECT_FALSE(settings.on("fullscreen"));
    EXPECT_FALSE(window.fullscreen());
    EXPECT_NE(file().find("\"fullscreen\": false"), std::string::npos) << file();
}

TEST_F(FullscreenChoice, TheWindowFollowsTheSettingWhateverChangedIt) {
    // An override lasts for this run, so the window must change while the file stays absent, which
    // file() reads as an empty string.
    settings.override("fullscreen", 1.f); // --fullscreen, or --set fullscreen=true
    frame();
    EXPECT_TRUE(window.fullscreen());
    EXPECT_EQ(file(), "") << "a choice for one run is not written";
    settings.resetToDefaults();
    frame();
    EXPECT_FALSE(window.fullscreen());
}

} // namespace
