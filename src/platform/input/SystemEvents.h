#pragma once
// The bridge from the system's event queue to the Input service: keys, the mouse, touches,
// game pads (through the game controller interface, opened as they are plugged in and closed
// as they are pulled out), focus. The window feeds it its size; without a window (tests under
// the dummy video driver) window points are taken as pixels of Input's screen, y flipped.
//
// Ownership: it owns the pads it opened and the game controller subsystem it started, and gives
// both back in stopPads() or its destructor. Failure: no pad subsystem is not an error, just no
// pads; events it does not know are skipped.
#include "platform/core/Math.h"

#include <memory>

namespace holdout {

class Input;

class SystemEvents {
public:
    SystemEvents();
    ~SystemEvents();
    SystemEvents(const SystemEvents&) = delete;
    SystemEvents& operator=(const SystemEvents&) = delete;

    // Starts the game controller subsystem (and with it the event queue); pads already plugged
    // in arrive as plugged-in events. False when the system has none.
    bool startPads();
    // Closes every pad and stops the subsystem startPads() started.
    void stopPads();
    // Pads open now.
    int padCount() const;

    // The window's size in its own units and its drawable size in pixels, for mapping points.
    void setWindowSize(vec2 windowUnits, vec2 drawablePixels);
    // Feeds every pending system event into `input`. Returns false once quitting was asked.
    bool pump(Input& input);
    bool quitRequested() const { return quit_; }
    // Whether the mouse motion is read as raw relative motion (the window holds the mouse).
    // Taking the mouse warps the pointer to the window's middle; the first relative motion after
    // that is the warp's own jump, not the player's hand, and is dropped.
    void setRelativeMouse(bool on) {
        if (on && !relative_) dropNextRelativeMotion_ = true;
        relative_ = on;
    }

    // How often F11 or Alt+Enter was pressed since the last call (each asks to switch between
    // the window and the full screen). Those keys, going down and up, never reach Input.
    int takeFullscreenAsks() {
        const int n = fullscreenAsks_;
        fullscreenAsks_ = 0;
        return n;
    }

    // Forgets held fingers and pushed sticks (the window lost focus).
    void forgetHeld();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool quit_ = false;
    bool relative_ = false;
    bool dropNextRelativeMotion_ = false;
    int fullscreenAsks_ = 0;
};

} // namespace holdout
