#pragma once
// What the player does this frame: touches, the mouse as a pointer, keys, named axes and
// buttons, game pads. A window backend feeds it from the system's events; tests feed it
// directly. Screen positions are pixels with the origin at the bottom left, y up.
#include "platform/core/Math.h"
#include "platform/core/Service.h"

#include <string>
#include <string_view>
#include <vector>

namespace holdout {

// Pixels kept clear at each edge of the screen.
struct ScreenInsets {
    float left = 0.f, top = 0.f, right = 0.f, bottom = 0.f;
    bool operator==(const ScreenInsets&) const = default;
};

enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Escape, Return, Tab, Backspace, LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt,
    Up, Down, Left, Right, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

enum class TouchStage { Pressed, Moved, Still, Lifted, Cancelled };

struct Touch {
    int fingerId = 0;        // touches have ids >= 0; the mouse is pointer -1
    vec2 position{0.f};      // pixels, origin bottom left
    vec2 deltaPosition{0.f}; // since the previous frame
    TouchStage phase = TouchStage::Pressed;
};

// A pointer the interface reacts to: a touch, or the mouse while its left button is down.
struct Pointer {
    int id = 0;
    vec2 position{0.f};
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// What the system says about the program's life: the window's focus and size, a phone sending the
// program to the background and back, the system about to end it or short of memory.
enum class AppEvent {
    FocusLost, FocusGained, Minimised, Restored,
    WillEnterBackground, DidEnterBackground, WillEnterForeground, DidEnterForeground,
    Terminating, LowMemory,
    Count
};

enum class MouseButton { Left, Right, Middle, Count };

// A game pad's buttons, by where they sit on a common pad (A at the bottom of the four).
enum class PadButton {
    A, B, X, Y, LeftShoulder, RightShoulder, Back, Start, LeftStick, RightStick,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

class Input : public Service {
public:
    explicit Input(Engine& engine);

    // Keys: held, pressed this frame, released this frame.
    bool keyHeld(Key k) const;
    bool keyPressed(Key k) const;
    bool keyReleased(Key k) const;

    // "Horizontal" and "Vertical": -1..1 from WASD, the arrow keys and a pad's left stick (a
    // radial dead zone of 0.2, no smoothing: the value follows the keys at once).
    float axis(std::string_view name) const;
    // "Fire" (left mouse button, left Ctrl, pad A, pad right trigger past half way) and
    // "Cancel" (Escape, pad B).
    bool buttonHeld(std::string_view name) const;
    bool buttonPressed(std::string_view name) const;
    bool buttonReleased(std::string_view name) const;

    // Current touches in id order, including the ones that ended this frame.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Touches in id order, then the mouse (id -1) while its left button is held or released
    // this frame and it is not captured.
    std::vector<Pointer> pointers() const;

    vec2 mousePosition() const { return mousePosition_; }
    vec2 mouseDelta() const { return mouseDelta_; }
    bool mouseHeld(MouseButton b) const;
    bool mousePressed(MouseButton b) const;
    bool mouseReleased(MouseButton b) const;
    float mouseWheel() const { return wheel_; }

    // The life events that arrived before this frame, in the order they came.
    const std::vector<AppEvent>& appEvents() const { return appEvents_; }
    bool appEventThisFrame(AppEvent e) const;

    // Screen size in pixels.
    vec2 screenSize() const { return screenSize_; }
    // The screen's density in dots per inch as the platform reports it; 160 (a phone's baseline
    // density) when it reports none.
    float displayDpi() const { return dpi_ > 0.f ? dpi_ : kFallbackDpi; }
    static constexpr float kFallbackDpi = 160.f;
    // Pixels at each edge of the screen that a notch or rounded corners may hide, or the
    // player's HUD margin where that is wider; the widgets' canvases keep inside what is left.
    ScreenInsets safeArea() const;

    // Game pads (all plugged-in pads count as one): sticks with the radial dead zone, x right
    // and y up, -1..1; triggers 0..1; buttons held, pressed and released this frame.
    vec2 leftStick() const;
    vec2 rightStick() const;
    float leftTrigger() const { return triggers_.x; }
    float rightTrigger() const { return triggers_.y; }
    bool padHeld(PadButton b) const;
    bool padPressed(PadButton b) const;
    bool padReleased(PadButton b) const;
    // Pads plugged in now.
    int padCount() const { return padCount_; }

    // Whether the game wants the mouse held by the window (hidden, reporting only its motion as
    // mouseDelta). A held mouse is a look device, not a pointer: pointers() leaves it out. The
    // program's loop reads this and tells the window.
    void setMouseCaptured(bool on) { mouseCaptured_ = on; }
    bool mouseCaptured() const { return mouseCaptured_; }

    // Feeding, by the window backend or by tests. Changes become visible at the next frame, in
    // the order they were fed; a key, button or touch that goes down and up before a frame
    // begins is seen down in that frame and up in the next, so quick taps are never lost.
    void keyDown(Key k);
    void keyUp(Key k);
    void touchDown(int fingerId, vec2 position);
    void touchMove(int fingerId, vec2 position);
    void touchUp(int fingerId, vec2 position);
    void mouseMove(vec2 position);
    void mouseRelativeMove(vec2 delta);
    void mouseButtonDown(MouseButton b);
    void mouseButtonUp(MouseButton b);
    void mouseWheelMove(float amount);
    void padStick(vec2 leftStick);
    void padRightStick(vec2 rightStick);
    void padTriggers(float left, float right); // each 0..1
    void padButton(int button, bool down); // 0 A, 1 B, 2 X, 3 Y
    void padButton(PadButton button, bool down);
    // A pad was plugged in or out; `count` are plugged in now. Whatever a pad held is let go.
    void padsChanged(int count);
    void setScreenSize(vec2 pixels) { screenSize_ = pixels; }
    void setDisplayDpi(float dpi) { dpi_ = dpi; } // 0 or less: none reported
    void setSafeArea(const ScreenInsets& insets) { safeArea_ = insets; }
    // The player's margin round the HUD, as a share (0..0.5) of the screen's shorter side.
    void setHudMargin(float shareOfShorterSide);
    float hudMargin() const { return hudMargin_; }
    // A life event, seen by the game at the next frame.
    void appEvent(AppEvent e) { queuedAppEvents_.push_back(e); }
    // Drops every held key, touch and button (the window lost focus).
    void releaseAll();

    void beginFrame() override;

private:
    // One fed change, applied in order at the next beginFrame.
    struct Event {
        enum class Kind { KeyDown, KeyUp, MouseDown, MouseUp, PadDown, PadUp, TouchDown, TouchMove, TouchUp, ReleaseAll, PadRelease };
        Kind kind;
        int code = 0; // key, mouse button, pad button or finger id
        vec2 position{0.f};
    };
    void apply(const Event& e, std::vector<Event>& deferred);
    void applyTouch(const Event& e, std::vector<Event>& deferred);
    void dropEndedTouches();
    enum class Frame { Now, Previous };
    bool namedButtonHeld(std::string_view name, Frame frame) const;
    void warnUnknown(std::string_view kind, std::string_view name) const;

    std::vector<Touch> touches_;
    vec2 mousePosition_{0.f};
    vec2 mouseDelta_{0.f};
    float wheel_ = 0.f;
    vec2 screenSize_{1280.f, 720.f};
    float dpi_ = 0.f;
    ScreenInsets safeArea_{};
    float hudMargin_ = 0.f;
    // Held state now and at the previous frame, by key, mouse button and pad button.
    std::vector<unsigned char> keyState_, keyPrev_;
    std::vector<unsigned char> mouseState_, mousePrev_;
    std::vector<unsigned char> padState_, padPrev_;
    vec2 stick_{0.f};
    vec2 rightStick_{0.f};
    vec2 triggers_{0.f}; // left, right
    vec2 triggersPrev_{0.f};
    int padCount_ = 0;
    bool mouseCaptured_ = false;
    std::vector<Event> queue_;
    std::vector<AppEvent> appEvents_, queuedAppEvents_;
    vec2 queuedMouse_{0.f};
    bool mouseMoved_ = false;
    bool mousePlaced_ = false; // a position has been reported since the start
    vec2 queuedMouseDelta_{0.f};
    float queuedWheel_ = 0.f;
    vec2 queuedStick_{0.f};
    vec2 queuedRightStick_{0.f};
    vec2 queuedTriggers_{0.f};
    int queuedPadCount_ = 0;
    mutable std::vector<std::string> unknownNames_; // warned about once each
};

} // namespace holdout
