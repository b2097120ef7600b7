/*
 * Turns one frame of pad state into the look input and a HudPress, which HudActions carries out.
 * The look part runs first, so that when play stops or the pad is gone the last turn is still set
 * back to zero before the early return. Holds are let go on that return and on deactivation.
 */
#include "controls/PadControls.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "state/nilaiplayer.h"

namespace holdout {

void PadControls::onTick() {
    const Input& in = engine().service<Input>();
    const bool playing = townInPlay(engine()) && in.padCount() > 0;

    // Per second, not per frame: the stick says how fast to turn, so the frame's time counts.
    const vec2 look = playing ? in.rightStick() * lookSpeed * engine().time().delta() : vec2(0.f);
    if (look != vec2(0.f)) {
        nilaiplayer.inputanx = look.x;
        nilaiplayer.inputany = look.y;
        lookWritten_ = true;
    } else if (lookWritten_) {
        nilaiplayer.inputanx = 0.f;
        nilaiplayer.inputany = 0.f;
        lookWritten_ = false;
    }

    // The trigger is an analog value, so a pull is found by comparing it with the last frame. This
    // stays above the return below: a trigger pulled while play is stopped, and still held when it
    // resumes, does not count as a new pull.
    const bool scope = in.leftTrigger() > triggerPulled;
    const bool scopePulled = scope && !scopeHeld_;
    scopeHeld_ = scope;
    if (!playing) {
        actions_.releaseAll();
        return;
    }
    HudPress press;
    press.fire = in.rightTrigger() > triggerPulled;
    press.take = in.padHeld(PadButton::RightShoulder);
    press.heal = in.padHeld(PadButton::LeftShoulder);
    press.interact = in.padPressed(PadButton::A);
    press.reload = in.padPressed(PadButton::X);
    press.switchWeapon = in.padPressed(PadButton::Y);
    press.mainWeapon = in.padPressed(PadButton::DPadUp);
    press.pistol = in.padPressed(PadButton::DPadDown);
    press.scope = scopePulled;
    actions_.apply(press, buttons);
}

void PadControls::onDeactivate() {
    actions_.releaseAll();
    if (lookWritten_) {
        nilaiplayer.inputanx = 0.f;
        nilaiplayer.inputany = 0.f;
        lookWritten_ = false;
    }
}

} // namespace holdout
