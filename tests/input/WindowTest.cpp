// The game's window on a real display (xvfb-run): the icon it carries and the class a desktop
// ties to the desktop entry, read back from the X server, and the full-screen switch. Skips
// itself without a display.
#include "input/X11Window.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Window.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace holdout;
using namespace holdout::test;

namespace {

class GameWindow : public ::testing::Test {
protected:
    void open(const std::string& icon) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run";
        WindowOptions options = WindowOptions::offscreen(320, 200);
        options.iconFile = icon;
        if (!window.open(options)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
        if (x11WindowClass() == "<no X11 window>") GTEST_SKIP() << "the window is not on an X server";
    }

    static std::string sourceIcon() {
        const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
        return source ? (std::filesystem::path(source) / "assets" / "icon.png").string() : std::string();
    }

    Window window;
};

TEST_F(GameWindow, CarriesTheGamesIconAndTheClassOfItsDesktopEntry) {
    open(sourceIcon());
    EXPECT_TRUE(window.hasIcon());
    const auto sizes = x11IconSizes();
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], std::make_pair(128L, 128L));
    EXPECT_EQ(x11WindowClass(), "holdout");

    // The desktop entry names the same class and icon.
    std::ifstream desktop(std::filesystem::path(std::getenv("HOLDOUT_SOURCE_DIR")) / "packaging" / "holdout.desktop");
    std::string line, wmClass, iconName;
    while (std::getline(desktop, line)) {
        if (line.rfind("StartupWMClass=", 0) == 0) wmClass = line.substr(15);
        if (line.rfind("Icon=", 0) == 0) iconName = line.substr(5);
    }
    EXPECT_EQ(wmClass, x11WindowClass());
    EXPECT_EQ(iconName, "holdout");
}

// A file that is not a picture (like a missing one, which reads as no bytes) leaves the window
// without an icon, and it opens all the same. One window a test: SDL's X11 video does not always
// come back when started a second time in one process.
TEST_F(GameWindow, OpensWithoutAnIconWhenTheFileIsNotAPicture) {
    const std::filesystem::path notPicture = 
        std::filesystem::temp_directory_path() / ("holdout-window-test-icon-" + std::to_string(::getpid()) + ".png");
    std::ofstream(notPicture) << "not a picture";
    open(notPicture.string());
    std::filesystem::remove(notPicture);
    EXPECT_TRUE(window.isOpen());
    EXPECT_FALSE(window.hasIcon());
    EXPECT_TRUE(x11IconSizes().empty());
    EXPECT_EQ(x11WindowClass(), "holdout");
}

// F11 does not reach the game: the window counts it for the program, which keeps the choice in
// the settings and tells the window (tests/app/FullscreenSettingTest.cpp).
TEST_F(GameWindow, CountsF11ForTheProgramAndSwitchesWhenTold) {
    open(sourceIcon());
    Engine engine;
    Input& input = engine.registerService<Input>();
    ASSERT_FALSE(window.fullscreen());
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    window.pumpEvents(input);
    engine.frame(1.f / 60.f);
    EXPECT_EQ(window.takeFullscreenAsks(), 1);
    EXPECT_FALSE(input.keyReleased(Key::F11));
    EXPECT_FALSE(window.fullscreen()) << "the window waits to be told";
    EXPECT_TRUE(window.setFullscreen(true));
    EXPECT_TRUE(window.fullscreen());
    EXPECT_TRUE(window.setFullscreen(false));
    EXPECT_FALSE(window.fullscreen());
}

} // namespace
