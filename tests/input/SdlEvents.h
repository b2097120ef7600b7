#pragma once
// Real system events for tests: SDL's own event queue under its dummy video driver, and SDL's
// virtual game pad, so a test drives the game through SystemEvents exactly as a window would.
// Only this file's implementation knows SDL.
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace holdout::test {

class SdlEvents {
public:
    // Starts SDL's events and game controllers headless; false (and why) when this SDL cannot.
    bool start();
    ~SdlEvents();
    const char* error() const { return error_; }

    void key(Key k, bool down, bool alt = false, bool repeat = false);
    // Mouse motion to a window point (origin top left) with its relative part.
    void mouseMotion(vec2 at, vec2 relative);
    void mouseButton(MouseButton b, bool down, vec2 at);

    // A window or life event as the system sends it: focus, minimised and restored, the phone's
    // background and foreground, the end of the program, low memory.
    void appEvent(AppEvent e);

    // Plugs in a virtual pad; false when this SDL has none.
    bool plugPad();
    void unplugPad();
    // Stick values -1..1 with y up, triggers 0..1, as a player pushes them.
    void padSticks(vec2 left, vec2 right);
    void padTriggers(float left, float right);
    void padButton(PadButton b, bool down);

private:
    bool started_ = false;
    int padDevice_ = -1;
    void* pad_ = nullptr; // the virtual pad's joystick, opened to move it
    const char* error_ = "";
};

} // namespace holdout::test
