#include "platform/input/Window.h"

#include "platform/input/Input.h"
#include "platform/input/SystemEvents.h"

#include <SDL.h>

#include <algorithm>

namespace holdout {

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

    // The diagonal density of the display the window is on, in drawable pixels; 0 when SDL knows
    // none (Input then assumes a phone's baseline).
    float displayDpi() const {
        const int display = SDL_GetWindowDisplayIndex(window);
        float diagonal = 0.f;
        if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.f)) return 0.f;
        // SDL reports it in window units; a high-density drawable has more pixels per unit.
        const vec2 units = windowUnits();
        return units.x > 0.f ? diagonal * drawable().x / units.x : diagonal;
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
    // A phone keeps the game on its side, either way up; a desktop window ignores this.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, kLandscapeOrientations);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    impl_->videoStarted = true;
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
    if (!impl_->window) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        impl_->shutDown();
        return false;
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    if (!impl_->context) {
        error_ = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        impl_->shutDown();
        return false;
    }
    SDL_GL_MakeCurrent(impl_->window, impl_->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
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
    input.setDisplayDpi(impl_->displayDpi());
    return !quit_;
}

} // namespace holdout
