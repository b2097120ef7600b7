#include "platform/input/Window.h"

#include "platform/input/Input.h"
#include "platform/input/SystemEvents.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace holdout {
namespace {

// The first error the X display reported while a guard was up.
std::string& xErrorSeen() {
    static std::string seen;
    return seen;
}

int noteXError(Display* display, XErrorEvent* event) {
    if (xErrorSeen().empty()) {
        char text[160] = {};
        XGetErrorText(display, event->error_code, text, sizeof text);
        xErrorSeen() = std::string(text) + " on X request " + std::to_string(event->request_code) + "." +
                       std::to_string(event->minor_code);
    }
    return 0;
}

// Xlib's own handler ends the program at the first error the display reports, and a GL driver
// that cannot make a context (none installed, indirect rendering refused) makes the display
// report one. While the window and its context are made, errors are noted instead and become
// the reason the window did not open. The previous handler comes back afterwards.
class XErrorGuard {
public:
    XErrorGuard() : previous_(XSetErrorHandler(noteXError)) { xErrorSeen().clear(); }
    ~XErrorGuard() { XSetErrorHandler(previous_); }
    XErrorGuard(const XErrorGuard&) = delete;
    XErrorGuard& operator=(const XErrorGuard&) = delete;

    // Waits for the display to answer everything sent so far, so its errors arrive here.
    static void flush(SDL_Window* window) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
            XSync(info.info.x11.display, False);
    }
    static const std::string& seen() { return xErrorSeen(); }

private:
    XErrorHandler previous_;
};

// A video system that draws nowhere, unless it was asked for by name.
bool drawsNowhere(std::string_view driver) {
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !(asked && std::string_view(asked).find(driver) != std::string_view::npos);
}

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    SystemEvents events;

    ~Impl() { shutDown(); }

    void shutDown() {
        events.stopPads();
        events.forgetHeld();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        context = nullptr;
        window = nullptr;
        videoStarted = false;
    }

    vec2 drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    vec2 windowUnits() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() = default;

bool Window::open(const WindowOptions& options) {
    close();
    error_.clear();
    quit_ = false;
    // Touches and the mouse stay apart: the mouse is pointer -1, fingers have their own ids.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Up until the end: the display's errors also arrive when a failed start is wound down.
    const XErrorGuard guard;
    const auto fail = [&](std::string why) {
        impl_->shutDown();
        error_ = guard.seen().empty() ? std::move(why)
                                      : "the display refused the window or its OpenGL context (" + guard.seen() +
                                            "); is an OpenGL driver installed?";
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("the video system did not start: ") + SDL_GetError());
    impl_->videoStarted = true;
    if (const char* driver = SDL_GetCurrentVideoDriver(); options.needsDisplay && drawsNowhere(driver ? driver : ""))
        return fail(std::string("no display was found (the video system fell back to its ") + driver +
                    " driver, which shows nothing)");
    impl_->events.startPads(); // no pads is fine

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!impl_->window) return fail(std::string("the window was refused: ") + SDL_GetError());
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) return fail(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    XErrorGuard::flush(impl_->window);
    if (!guard.seen().empty()) return fail({});
    return true;
}

void Window::close() {
    if (relativeMouse_) setRelativeMouse(false);
    impl_->shutDown();
}

bool Window::isOpen() const { return impl_->window != nullptr; }

vec2 Window::drawableSize() const { return impl_->window ? impl_->drawable() : vec2(0.f); }

void Window::present() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

void Window::setRelativeMouse(bool on) {
    if (!impl_->window) return;
    relativeMouse_ = SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0 && on;
    impl_->events.setRelativeMouse(relativeMouse_);
}

bool Window::pumpEvents(Input& input) {
    if (!impl_->window) return !quit_;
    impl_->events.setWindowSize(impl_->windowUnits(), impl_->drawable());
    if (!impl_->events.pump(input)) quit_ = true;
    input.setScreenSize(impl_->drawable());
    return !quit_;
}

} // namespace holdout
