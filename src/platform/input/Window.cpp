#include "platform/input/Window.h"

#include "platform/input/Input.h"
#include "platform/input/SystemEvents.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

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

namespace {

// The icon as the window takes it, or null when the file is missing, not a PNG or larger than an
// icon has any need to be. Read through SDL, so a phone finds it among its packaged files too.
SDL_Surface* readIcon(const std::string& file) {
    constexpr Sint64 kMostBytes = 4 << 20;
    constexpr int kMostSide = 1024;
    if (file.empty()) return nullptr;
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) return nullptr;
    const Sint64 size = SDL_RWsize(in);
    std::vector<unsigned char> bytes(size > 0 && size <= kMostBytes ? static_cast<size_t>(size) : 0u);
    const bool read = !bytes.empty() && SDL_RWread(in, bytes.data(), 1, bytes.size()) == bytes.size();
    SDL_RWclose(in);
    int w = 0, h = 0, channels = 0;
    if (!read || !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) ||
        w > kMostSide || h > kMostSide)
        return nullptr;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (icon) {
        const size_t row = static_cast<size_t>(w) * 4u;
        for (int y = 0; y < h; ++y)
            std::copy_n(pixels + static_cast<size_t>(y) * row, row,
                        static_cast<unsigned char*>(icon->pixels) + static_cast<size_t>(y) * static_cast<size_t>(icon->pitch));
    }
    stbi_image_free(pixels);
    return icon;
}

// The class the desktop matches to the desktop entry, unless the player set one of their own.
void setWindowClass(const std::string& name) {
    if (name.empty()) return;
    ::setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", name.c_str(), 0);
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
    setWindowClass(options.windowClass);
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
    hasIcon_ = false;
    if (SDL_Surface* icon = readIcon(options.iconFile)) {
        SDL_SetWindowIcon(impl_->window, icon);
        SDL_FreeSurface(icon);
        hasIcon_ = true;
    }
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

bool Window::setFullscreen(bool on) {
    if (!impl_->window) return false;
    return SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool Window::fullscreen() const {
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int Window::takeFullscreenAsks() { return impl_->events.takeFullscreenAsks(); }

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
