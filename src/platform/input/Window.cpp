#include "platform/input/Window.h"

#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace holdout {
namespace {

Key keyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Escape; // a phone's back button cancels like Escape
    case SDL_SCANCODE_RETURN: return Key::Return;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    default: return Key::Count;
    }
}

MouseButton mouseButtonFrom(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return MouseButton::Count;
    }
}

int padButtonFrom(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return 0;
    case SDL_CONTROLLER_BUTTON_B: return 1;
    case SDL_CONTROLLER_BUTTON_X: return 2;
    case SDL_CONTROLLER_BUTTON_Y: return 3;
    default: return -1;
    }
}

float stickValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f); }

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool padsStarted = false;
    std::vector<SDL_GameController*> pads;
    // System finger ids are arbitrary; the game sees small ids from 0, the lowest free one first.
    std::vector<std::pair<SDL_FingerID, int>> fingers;
    vec2 stick{0.f};

    ~Impl() { shutDown(); }

    void shutDown() {
        for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
        pads.clear();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        context = nullptr;
        window = nullptr;
        padsStarted = false;
        videoStarted = false;
        fingers.clear();
    }

    int fingerId(SDL_FingerID system, bool create) {
        for (const auto& [sys, id] : fingers)
            if (sys == system) return id;
        if (!create) return -1;
        int id = 0;
        while (std::any_of(fingers.begin(), fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
        fingers.emplace_back(system, id);
        return id;
    }

    void forgetFinger(SDL_FingerID system) {
        std::erase_if(fingers, [system](const auto& f) { return f.first == system; });
    }

    vec2 drawable() const {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    // Window coordinates (origin top left, screen units) to drawable pixels, origin bottom left.
    vec2 toPixels(float x, float y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        const vec2 size = drawable();
        const vec2 scale = size / vec2(static_cast<float>(std::max(ww, 1)), static_cast<float>(std::max(wh, 1)));
        return {x * scale.x, size.y - y * scale.y};
    }

    void translate(const SDL_Event& e, Input& input);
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    impl_->videoStarted = true;
    impl_->padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; // no pads is fine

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
}

bool Window::pumpEvents(Input& input) {
    if (!impl_->window) return !quit_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        impl_->translate(e, input);
    }
    input.setScreenSize(impl_->drawable());
    return !quit_;
}

void Window::Impl::translate(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) break;
        if (const Key k = keyFromScancode(e.key.keysym.scancode); k != Key::Count)
            e.type == SDL_KEYDOWN ? input.keyDown(k) : input.keyUp(k);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (SDL_GetRelativeMouseMode()) {
            const vec2 scale = toPixels(1.f, 0.f) - toPixels(0.f, 1.f); // (sx, sy) with y up
            input.mouseRelativeMove({e.motion.xrel * scale.x, -e.motion.yrel * scale.y});
        } else {
            input.mouseMove(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (!SDL_GetRelativeMouseMode())
            input.mouseMove(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        if (const MouseButton b = mouseButtonFrom(e.button.button); b != MouseButton::Count)
            e.type == SDL_MOUSEBUTTONDOWN ? input.mouseButtonDown(b) : input.mouseButtonUp(b);
        break;
    case SDL_MOUSEWHEEL:
        input.mouseWheelMove(e.wheel.preciseY);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const vec2 size = drawable();
        const vec2 at{e.tfinger.x * size.x, (1.f - e.tfinger.y) * size.y};
        const int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        if (e.type == SDL_FINGERDOWN) input.touchDown(id, at);
        else if (e.type == SDL_FINGERMOTION) input.touchMove(id, at);
        else {
            input.touchUp(id, at);
            forgetFinger(e.tfinger.fingerId);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads.push_back(pad);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        std::erase_if(pads, [&](SDL_GameController* pad) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != e.cdevice.which) return false;
            SDL_GameControllerClose(pad);
            return true;
        });
        stick = vec2(0.f);
        input.padStick(stick);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = stickValue(e.caxis.value);
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = -stickValue(e.caxis.value); // up is +
        else break;
        input.padStick(stick);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const int b = padButtonFrom(e.cbutton.button); b >= 0) input.padButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            input.releaseAll();
            fingers.clear();
            stick = vec2(0.f);
        }
        break;
    default: break;
    }
}

} // namespace holdout
