// The game's window on a real display (xvfb-run): the icon it carries and the class a desktop
// ties to the desktop entry, read back from the X server, and the full-screen switch. Skips
// itself without a display.
#include "platform/input/Input.h"
#include "platform/input/Window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace holdout;

namespace {

class GameWindow : public ::testing::Test {
protected:
    void open(const std::string& icon) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run";
        WindowOptions options = WindowOptions::offscreen(320, 200);
        options.iconFile = icon;
        if (!window.open(options)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info)) << SDL_GetError();
        ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
        x11 = info.info.x11.display;
        xwindow = info.info.x11.window;
    }

    // The WM_CLASS class name the X server holds for the window.
    std::string windowClass() const {
        XClassHint hint{};
        if (!XGetClassHint(x11, xwindow, &hint)) return "<none>";
        std::string name = hint.res_class ? hint.res_class : "";
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
        return name;
    }

    // The sizes of the icons in _NET_WM_ICON (width, height, then the pixels of each).
    std::vector<std::pair<long, long>> iconSizes() const {
        const Atom icon = XInternAtom(x11, "_NET_WM_ICON", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<std::pair<long, long>> sizes;
        if (XGetWindowProperty(x11, xwindow, icon, 0, 1L << 22, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) != Success || !data)
            return sizes;
        const auto* values = reinterpret_cast<const long*>(data); // format 32 comes back as longs
        for (unsigned long i = 0; i + 2 <= count;) {
            const long w = values[i], h = values[i + 1];
            sizes.emplace_back(w, h);
            i += 2 + static_cast<unsigned long>(w * h);
        }
        XFree(data);
        return sizes;
    }

    static std::string sourceIcon() {
        const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
        return source ? (std::filesystem::path(source) / "assets" / "icon.png").string() : std::string();
    }

    Window window;
    Display* x11 = nullptr;
    ::Window xwindow = 0;
};

TEST_F(GameWindow, CarriesTheGamesIconAndTheClassOfItsDesktopEntry) {
    open(sourceIcon());
    EXPECT_TRUE(window.hasIcon());
    const auto sizes = iconSizes();
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], std::make_pair(128L, 128L));
    EXPECT_EQ(windowClass(), "holdout");

    // The desktop entry names the same class and icon.
    std::ifstream desktop(std::filesystem::path(std::getenv("HOLDOUT_SOURCE_DIR")) / "packaging" / "holdout.desktop");
    std::string line, wmClass, iconName;
    while (std::getline(desktop, line)) {
        if (line.rfind("StartupWMClass=", 0) == 0) wmClass = line.substr(15);
        if (line.rfind("Icon=", 0) == 0) iconName = line.substr(5);
    }
    EXPECT_EQ(wmClass, windowClass());
    EXPECT_EQ(iconName, "holdout");
}

TEST_F(GameWindow, OpensWithoutAnIconWhenTheFileIsMissingOrNotAPicture) {
    const std::filesystem::path notPicture = std::filesystem::temp_directory_path() / "holdout-window-test-icon.png";
    std::ofstream(notPicture) << "not a picture";
    for (const std::string& icon : {std::string("/nowhere/icon.png"), notPicture.string(), std::string()}) {
        SCOPED_TRACE(icon);
        open(icon);
        EXPECT_TRUE(window.isOpen());
        EXPECT_FALSE(window.hasIcon());
        EXPECT_TRUE(iconSizes().empty());
        window.close();
    }
    std::filesystem::remove(notPicture);
}

TEST_F(GameWindow, F11SwitchesToTheFullScreenAndBack) {
    open(sourceIcon());
    Engine engine;
    Input& input = engine.registerService<Input>();
    ASSERT_FALSE(window.fullscreen());
    for (bool expected : {true, false}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.scancode = SDL_SCANCODE_F11;
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        window.pumpEvents(input);
        EXPECT_EQ(window.fullscreen(), expected);
    }
    EXPECT_TRUE(window.setFullscreen(true));
    EXPECT_TRUE(window.fullscreen());
    EXPECT_TRUE(window.setFullscreen(false));
    EXPECT_FALSE(window.fullscreen());
}

} // namespace
