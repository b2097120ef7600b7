/*
 * Drains SDL's event queue and turns what it finds into calls on Input. pump first settles what
 * the game must not see, namely the jump after the mouse is taken and the full-screen keys, and
 * hands the rest to translate. The small functions at the top map SDL codes to the game's own,
 * with Count standing for "no counterpart". Impl keeps what has to last between events: open pads,
 * finger ids, stick positions and the window's size. That size must be set before pump for points
 * to be scaled from window units to pixels.
 */
#include "platform/input/SystemEvents.h"

#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace holdout {
namespace {

// The ranges are mapped by offset, so Key has to keep A to Z, Num1 to Num9 and F1 to F12
// consecutive and in SDL's order; SDL_SCANCODE_C, two past A, becomes the Key two past Key::A.
Key keyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
    // SDL places 0 after 9, outside the range handled above, so it needs its own case.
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

PadButton padButtonFrom(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
    default: return PadButton::Count;
    }
}

// F11, and Enter with either Alt, switch the full screen.
bool asksFullscreen(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_F11) return true;
    return (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

// The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back to
// -1.
float stickValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f); }

} // namespace

struct SystemEvents::Impl {
    bool padsStarted = false;
    std::vector<SDL_GameController*> pads;
    // System finger ids are arbitrary; the game sees small ids from 0, the lowest free one first.
    std::vector<std::pair<SDL_FingerID, int>> fingers;
    // Keys taken for the full-screen switch: their release is not the game's either.
    std::vector<SDL_Scancode> switchKeys;
    vec2 stick{0.f};
    vec2 rightStick{0.f};
    vec2 triggers{0.f};
    vec2 windowUnits{0.f};
    vec2 drawablePixels{0.f};

    // Finds the small id of a system finger, or gives it the lowest free one when create is set;
    // -1 means unknown. With 0, 1 and 2 held, lifting 1 makes the next new finger 1 again, while 0
    // and 2 keep their ids.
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

    // Until setWindowSize has given a positive width, Input's own screen size stands in.
    vec2 drawable(const Input& input) const { return drawablePixels.x > 0.f ? drawablePixels : input.screenSize(); }

    // Window coordinates (origin top left, window units) to drawable pixels, origin bottom left.
    vec2 toPixels(const Input& input, float x, float y) const {
        const vec2 size = drawable(input);
        // Without a window size the units equal the pixels, so the scale is 1. For an 800x600
        // window with a 1600x1200 drawable the scale is 2, and the point (100, 50) becomes (200,
        // 1100).
        const vec2 units = windowUnits.x > 0.f && windowUnits.y > 0.f ? windowUnits : size;
        const vec2 scale = size / glm::max(units, vec2(1.f));
        return {x * scale.x, size.y - y * scale.y};
    }

    void openPad(int deviceIndex) {
        SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
        if (!pad) return;
        // Pads are compared by instance id, which stays with a connected device, whereas a device
        // index can shift as others come and go.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        for (SDL_GameController* open : pads)
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id) {
                SDL_GameControllerClose(pad); // already open: the reference just taken goes back
                return;
            }
        pads.push_back(pad);
    }

    void closePad(SDL_JoystickID id) {
        // The predicate also closes the pad it matches; erase_if tests each element once, so the
        // reference is given back once.
        std::erase_if(pads, [id](SDL_GameController* pad) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != id) return false;
            SDL_GameControllerClose(pad);
            return true;
        });
    }

    void resetSticks() {
        stick = rightStick = triggers = vec2(0.f);
    }

    // An event carries one axis, so the new value is stored beside the remembered ones and the
    // full pairs are sent on. The stored values are shared by all open pads, not kept per pad.
    void padAxis(const SDL_ControllerAxisEvent& a, Input& input) {
        const float v = stickValue(a.value);
        switch (a.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: stick.x = v; break;
        case SDL_CONTROLLER_AXIS_LEFTY: stick.y = -v; break; // up is +
        case SDL_CONTROLLER_AXIS_RIGHTX: rightStick.x = v; break;
        case SDL_CONTROLLER_AXIS_RIGHTY: rightStick.y = -v; break;
        // A trigger has no negative side, so anything below rest counts as 0.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: triggers.x = std::max(v, 0.f); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: triggers.y = std::max(v, 0.f); break;
        default: return;
        }
        input.padStick(stick);
        input.padRightStick(rightStick);
        input.padTriggers(triggers.x, triggers.y);
    }

    // Whether this key event belongs to the full-screen switch (and so not to the game).
    bool takenForSwitch(const SDL_KeyboardEvent& key) {
        // The key is remembered from its press, because Alt may be let go before Enter: the
        // release then no longer looks like Alt+Enter but must still be kept from the game.
        const SDL_Scancode code = key.keysym.scancode;
        const auto taken = std::find(switchKeys.begin(), switchKeys.end(), code);
        if (key.type == SDL_KEYUP) {
            if (taken == switchKeys.end()) return false;
            switchKeys.erase(taken);
            return true;
        }
        if (taken != switchKeys.end()) return true; // a repeat of a switch key
        if (!asksFullscreen(key)) return false;
        switchKeys.push_back(code);
        return true;
    }

    void translate(const SDL_Event& e, Input& input, bool relative);
};

SystemEvents::SystemEvents() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
SystemEvents::~SystemEvents() { stopPads(); }

bool SystemEvents::startPads() {
    // SDL counts subsystem starts, so a second call must not add one: stopPads gives back a single
    // start. After a failure the flag stays false and a later call tries again.
    if (impl_->padsStarted) return true;
    impl_->padsStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return impl_->padsStarted;
}

void SystemEvents::stopPads() {
    // Pads are closed while their subsystem still runs. With the list emptied and the flag
    // lowered, a second call closes nothing and quits nothing, which lets the destructor follow an
    // explicit stop.
    for (SDL_GameController* pad : impl_->pads) SDL_GameControllerClose(pad);
    impl_->pads.clear();
    impl_->resetSticks();
    if (impl_->padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    impl_->padsStarted = false;
}

int SystemEvents::padCount() const { return static_cast<int>(impl_->pads.size()); }

void SystemEvents::setWindowSize(vec2 windowUnits, vec2 drawablePixels) {
    impl_->windowUnits = windowUnits;
    impl_->drawablePixels = drawablePixels;
}

// Clears the records on this side and sends Input nothing.
void SystemEvents::forgetHeld() {
    impl_->fingers.clear();
    impl_->switchKeys.clear();
    impl_->resetSticks();
}

bool SystemEvents::pump(Input& input) {
    SDL_Event e;
    // The queue is emptied even after a quit event, and quit_ is not lowered here, so later calls
    // keep returning false.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit_ = true;
        // Motion that SDL makes up from touches does not use up the drop; the flag waits for the
        // real mouse.
        if (e.type == SDL_MOUSEMOTION && relative_ && dropNextRelativeMotion_ && e.motion.which != SDL_TOUCH_MOUSEID) {
            dropNextRelativeMotion_ = false;
            continue;
        }
        if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && impl_->takenForSwitch(e.key)) {
            // Holding F11 sends repeats, which are swallowed as well but not counted, so one long
            // press asks once.
            if (e.type == SDL_KEYDOWN && !e.key.repeat) ++fullscreenAsks_;
            continue;
        }
        impl_->translate(e, input, relative_);
    }
    return !quit_;
}

// Handles one event that pump let through. Handlers that look up a code skip it when the answer is
// Count, and event types without a case are ignored.
void SystemEvents::Impl::translate(const SDL_Event& e, Input& input, bool relative) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The game gets one keyDown per press, however long the key is held.
        if (e.key.repeat) break;
        if (const Key k = keyFromScancode(e.key.keysym.scancode); k != Key::Count)
            e.type == SDL_KEYDOWN ? input.keyDown(k) : input.keyUp(k);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (relative) {
            // Subtracting two mapped points cancels the origin and leaves the bare scale. With a
            // scale of 2, a motion of (3, 5) in window units arrives as (6, -10).
            const vec2 scale = toPixels(input, 1.f, 0.f) - toPixels(input, 0.f, 1.f); // (sx, sy) with y up
            input.mouseRelativeMove({static_cast<float>(e.motion.xrel) * scale.x, -static_cast<float>(e.motion.yrel) * scale.y});
        } else {
            input.mouseMove(toPixels(input, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        // The pointer is moved first, so the press or release counts at the place the event names.
        // In relative mode the position has no meaning and is left out.
        if (!relative) input.mouseMove(toPixels(input, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        if (const MouseButton b = mouseButtonFrom(e.button.button); b != MouseButton::Count)
            e.type == SDL_MOUSEBUTTONDOWN ? input.mouseButtonDown(b) : input.mouseButtonUp(b);
        break;
    case SDL_MOUSEWHEEL:
        input.mouseWheelMove(e.wheel.preciseY);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const vec2 size = drawable(input);
        // SDL gives touch positions as fractions of the window with y down; (0.25, 0.25) on a
        // 1600x1200 drawable is (400, 900).
        const vec2 at{e.tfinger.x * size.x, (1.f - e.tfinger.y) * size.y};
        const int id = fingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        // A motion or release of a finger without an id is dropped, as happens when focus was lost
        // while it was down.
        if (id < 0) break;
        if (e.type == SDL_FINGERDOWN) input.touchDown(id, at);
        else if (e.type == SDL_FINGERMOTION) input.touchMove(id, at);
        else {
            input.touchUp(id, at);
            // The id is freed after touchUp has used it, and can then go to the next finger.
            forgetFinger(e.tfinger.fingerId);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, while in the removal event below it is an instance id, so
        // the two are not interchangeable.
        openPad(e.cdevice.which);
        input.padsChanged(static_cast<int>(pads.size()));
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        closePad(e.cdevice.which);
        // What the pad was pushing or holding stops with it, whichever pad it was.
        resetSticks();
        input.padsChanged(static_cast<int>(pads.size()));
        break;
    case SDL_CONTROLLERAXISMOTION:
        padAxis(e.caxis, input);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const PadButton b = padButtonFrom(e.cbutton.button); b != PadButton::Count)
            input.padButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Releases that happen while another window has the focus may not arrive here, so
            // everything held is let go now. A Return left in switchKeys would make the next plain
            // Return count as a full-screen ask.
            input.releaseAll();
            fingers.clear();
            switchKeys.clear();
            resetSticks();
            input.appEvent(AppEvent::FocusLost);
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.appEvent(AppEvent::FocusGained);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) input.appEvent(AppEvent::Minimised);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) input.appEvent(AppEvent::Restored);
        break;
    case SDL_APP_WILLENTERBACKGROUND: input.appEvent(AppEvent::WillEnterBackground); break;
    case SDL_APP_DIDENTERBACKGROUND: input.appEvent(AppEvent::DidEnterBackground); break;
    case SDL_APP_WILLENTERFOREGROUND: input.appEvent(AppEvent::WillEnterForeground); break;
    case SDL_APP_DIDENTERFOREGROUND: input.appEvent(AppEvent::DidEnterForeground); break;
    case SDL_APP_TERMINATING: input.appEvent(AppEvent::Terminating); break;
    case SDL_APP_LOWMEMORY: input.appEvent(AppEvent::LowMemory); break;
    default: break;
    }
}

} // namespace holdout
