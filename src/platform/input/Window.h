#pragma once
// The game's window with its OpenGL ES 3.0 context, and the bridge from the system's events to
// the Input service. Only this file's implementation knows the windowing library.
#include "platform/core/Math.h"

#include <memory>
#include <string>

namespace holdout {

class Input;

// The ways a phone may turn the game's window (SDL_HINT_ORIENTATIONS): landscape only.
inline constexpr const char* kLandscapeOrientations = "LandscapeLeft LandscapeRight";

struct WindowOptions {
    std::string title = "Holdout";
    int width = 1280; // in screen units; the drawable may have more pixels on a high-density screen
    int height = 720;
    bool fullscreen = false; // desktop-sized fullscreen
    bool resizable = true;
    bool vsync = true;
    bool hidden = false; // for tests and screenshots under a virtual display
    // The window must reach a screen: a video system that found no display and fell back to
    // drawing nowhere (its offscreen or dummy driver) is refused, unless SDL_VIDEODRIVER asked
    // for that driver by name.
    bool needsDisplay = false;
    // A PNG shown as the window's icon (the game's 128 px icon); empty or unreadable: none.
    std::string iconFile;
    // The window's class, by which a desktop ties it to the game's desktop entry
    // (StartupWMClass in packaging/holdout.desktop).
    std::string windowClass = "holdout";

    // A hidden window of a fixed size without vsync, for tests and benchmarks that look at pixels.
    static WindowOptions offscreen(int width, int height) {
        WindowOptions o;
        o.width = width;
        o.height = height;
        o.hidden = true;
        o.vsync = false;
        o.resizable = false;
        return o;
    }
};

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its GL ES 3.0 context current. On failure returns false and
    // error() says why (no display, no GL ES 3.0 driver...). An error the display reports while
    // the window and its context are made (a GL driver that refuses the context) is one of
    // these failures, not the end of the program.
    bool open(const WindowOptions& options);
    void close();
    bool isOpen() const;
    const std::string& error() const { return error_; }

    // Feeds every pending system event into `input` (keys, mouse, touches, pads, size, focus).
    // F11 and Alt+Enter are not the game's: they are counted for takeFullscreenAsks(). Returns
    // false once the player asked to quit (closed the window).
    bool pumpEvents(Input& input);
    bool quitRequested() const { return quit_; }

    // Shows the frame drawn into the context.
    void present();

    // Drawable size in pixels (what the renderer draws into and what Input reports).
    vec2 drawableSize() const;

    // Desktop-sized full screen, or back to the window. False when the system refused.
    bool setFullscreen(bool on);
    bool fullscreen() const;
    // How often F11 or Alt+Enter was pressed since the last call: each asks to switch between the
    // window and the full screen (the program keeps that choice in the settings and calls
    // setFullscreen).
    int takeFullscreenAsks();
    // Whether the icon from WindowOptions::iconFile was read and given to the window.
    bool hasIcon() const { return hasIcon_; }

    // Desktop look: hides the cursor and reports raw mouse motion as Input::mouseDelta.
    void setRelativeMouse(bool on);
    bool relativeMouse() const { return relativeMouse_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
    bool quit_ = false;
    bool relativeMouse_ = false;
    bool hasIcon_ = false;
};

} // namespace holdout
