/*
 * Feeds made-up input to SDL along two paths. Keyboard, mouse, window and life events are built as
 * zeroed SDL_Event records and pushed on SDL's queue; the pad is a virtual joystick whose axes and
 * buttons are set, and SDL turns the changes into events when it next updates its joysticks.
 * start() must succeed first, and plugPad() must succeed before the pad methods have any effect,
 * as they return silently without an open pad. A failed start() or plugPad() leaves SDL's reason
 * in error_.
 */
#include "input/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace holdout::test {
namespace {

// Letters and the digits 1 to 9 map by offset, so both enumerations must keep these runs unbroken
// and in the same order: Key::C lies 2 past Key::A and becomes SDL_SCANCODE_A + 2. A key with no
// case becomes SDL_SCANCODE_UNKNOWN, and key() still pushes that event.
SDL_Scancode scancodeOf(Key k) {
    const int i = static_cast<int>(k);
    if (k >= Key::A && k <= Key::Z) return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (i - static_cast<int>(Key::A)));
    if (k >= Key::Num1 && k <= Key::Num9)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (i - static_cast<int>(Key::Num1)));
    switch (k) {
    // SDL numbers 0 after 9, so it cannot join the offset rule above.
    case Key::Num0: return SDL_SCANCODE_0;
    case Key::Tab: return SDL_SCANCODE_TAB;
    case Key::Escape: return SDL_SCANCODE_ESCAPE;
    case Key::Up: return SDL_SCANCODE_UP;
    case Key::Down: return SDL_SCANCODE_DOWN;
    case Key::Left: return SDL_SCANCODE_LEFT;
    case Key::Right: return SDL_SCANCODE_RIGHT;
    case Key::Space: return SDL_SCANCODE_SPACE;
    case Key::Return: return SDL_SCANCODE_RETURN;
    case Key::LeftAlt: return SDL_SCANCODE_LALT;
    case Key::F11: return SDL_SCANCODE_F11;
    default: return SDL_SCANCODE_UNKNOWN;
    }
}

// Clamping comes before the cast so the result fits 16 bits. The scale is the same on both sides:
// 1 gives 32767, -1 gives -32767 and 0.5 gives 16384.
Sint16 axisValue(float v) { return static_cast<Sint16>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f)); }

SDL_Joystick* joystick(void* p) { return static_cast<SDL_Joystick*>(p); }

} // namespace

bool SdlEvents::start() {
    // SDL reads this hint when its video starts, so it must be set before that.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        // This keeps SDL's own pointer, not a copy: a later SDL error can change the text.
        error_ = SDL_GetError();
        return false;
    }
    started_ = true;
    return true;
}

SdlEvents::~SdlEvents() {
    // The pad has to be closed and detached while SDL's joystick code is still running.
    unplugPad();
    if (started_) SDL_Quit();
}

void SdlEvents::appEvent(AppEvent a) {
    SDL_Event e{};
    const auto window = [&e](SDL_WindowEventID id) {
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
    };
    switch (a) {
    case AppEvent::FocusLost: window(SDL_WINDOWEVENT_FOCUS_LOST); break;
    case AppEvent::FocusGained: window(SDL_WINDOWEVENT_FOCUS_GAINED); break;
    case AppEvent::Minimised: window(SDL_WINDOWEVENT_MINIMIZED); break;
    case AppEvent::Restored: window(SDL_WINDOWEVENT_RESTORED); break;
    case AppEvent::WillEnterBackground: e.type = SDL_APP_WILLENTERBACKGROUND; break;
    case AppEvent::DidEnterBackground: e.type = SDL_APP_DIDENTERBACKGROUND; break;
    case AppEvent::WillEnterForeground: e.type = SDL_APP_WILLENTERFOREGROUND; break;
    case AppEvent::DidEnterForeground: e.type = SDL_APP_DIDENTERFOREGROUND; break;
    case AppEvent::Terminating: e.type = SDL_APP_TERMINATING; break;
    case AppEvent::LowMemory: e.type = SDL_APP_LOWMEMORY; break;
    // Count stands for no event; returning here keeps an event of type 0 off the queue.
    case AppEvent::Count: return;
    }
    SDL_PushEvent(&e);
}

// Only the scancode is filled in, so keysym.sym stays 0. alt sets the modifier on this one event
// and presses no Alt key, and SDL's own keyboard state does not follow pushed events.
void SdlEvents::key(Key k, bool down, bool alt, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancodeOf(k);
    e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    SDL_PushEvent(&e);
}

// The casts cut toward zero: 10.9 becomes 10 and a relative -0.5 becomes 0, so a smaller step than
// one pixel is lost.
void SdlEvents::mouseMotion(vec2 at, vec2 relative) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
    e.motion.xrel = static_cast<Sint32>(relative.x);
    e.motion.yrel = static_cast<Sint32>(relative.y);
    SDL_PushEvent(&e);
}

void SdlEvents::mouseButton(MouseButton b, bool down, vec2 at) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = b == MouseButton::Left ? SDL_BUTTON_LEFT : b == MouseButton::Right ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&e);
}

// The axis and button counts are those of SDL's game controller, which lets the other pad methods
// use the controller constants as joystick indices.
bool SdlEvents::plugPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    padDevice_ = SDL_JoystickAttachVirtualEx(&desc);
    if (padDevice_ < 0) {
        error_ = SDL_GetError();
        return false;
    }
    pad_ = SDL_JoystickOpen(padDevice_);
    // The device stays attached when opening fails; padDevice_ still holds it, so unplugPad() can
    // detach it.
    if (!pad_) {
        error_ = SDL_GetError();
        return false;
    }
    // Triggers rest at the bottom of their travel.
    SDL_JoystickSetVirtualAxis(joystick(pad_), SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(joystick(pad_), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    return true;
}

// Can be called twice or without a pad, since each step is guarded and its field reset afterwards.
void SdlEvents::unplugPad() {
    if (pad_) SDL_JoystickClose(joystick(pad_));
    pad_ = nullptr;
    if (padDevice_ >= 0) SDL_JoystickDetachVirtual(padDevice_);
    padDevice_ = -1;
}

void SdlEvents::padSticks(vec2 left, vec2 right) {
    if (!pad_) return;
    SDL_JoystickSetVirtualAxis(joystick(pad_), SDL_CONTROLLER_AXIS_LEFTX, axisValue(left.x));
    // Callers count y upward and SDL counts it downward, hence the sign: y = 1 is sent as -32767.
    SDL_JoystickSetVirtualAxis(joystick(pad_), SDL_CONTROLLER_AXIS_LEFTY, axisValue(-left.y));
    SDL_JoystickSetVirtualAxis(joystick(pad_), SDL_CONTROLLER_AXIS_RIGHTX, axisValue(right.x));
    SDL_JoystickSetVirtualAxis(joystick(pad_), SDL_CONTROLLER_AXIS_RIGHTY, axisValue(-right.y));
}

void SdlEvents::padTriggers(float left, float right) {
    if (!pad_) return;
    // A virtual pad's trigger axis runs from -32768 (released) to 32767 (pulled).
    const auto raw = [](float v) { return static_cast<Sint16>(std::lround(std::clamp(v, 0.f, 1.f) * 65535.f - 32768.f)); };
    // Unlike the sticks, triggers use the whole 16-bit range: 0 gives -32768, 0.5 gives -1 and 1
    // gives 32767.
    SDL_JoystickSetVirtualAxis(joystick(pad_), SDL_CONTROLLER_AXIS_TRIGGERLEFT, raw(left));
    SDL_JoystickSetVirtualAxis(joystick(pad_), SDL_CONTROLLER_AXIS_TRIGGERRIGHT, raw(right));
}

void SdlEvents::padButton(PadButton b, bool down) {
    if (!pad_) return;
    // Indexed by the value of PadButton, so the order here must follow that enumeration.
    const int map[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
                       SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_BACK,
                       SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
                       SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                       SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
    const auto i = static_cast<size_t>(b);
    if (i >= std::size(map)) return;
    SDL_JoystickSetVirtualButton(joystick(pad_), map[i], down ? 1 : 0);
}

} // namespace holdout::test
