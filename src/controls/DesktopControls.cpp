#include "controls/DesktopControls.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "state/nilaiplayer.h"

namespace holdout {

void DesktopControls::onTick() {
    Input& in = engine().service<Input>();
    const bool playing = townInPlay(engine());

    if (in.keyPressed(Key::Escape)) letGo_ = true;
    if (letGo_ && playing && in.mousePressed(MouseButton::Left)) {
        letGo_ = false;
        ignoreLeft_ = true;
    }
    if (!in.mouseHeld(MouseButton::Left)) ignoreLeft_ = false;
    const bool captured = playing && !letGo_;
    // Only a change is passed on, so a game that holds the mouse for its own reasons keeps it.
    if (captured != in.mouseCaptured()) in.setMouseCaptured(captured);

    // The look input is written only while the mouse moves, and set back to zero once when it
    // stops, so a finger dragging a touch field is not overwritten by a resting mouse.
    const vec2 motion = captured ? in.mouseDelta() * mouseScale : vec2(0.f);
    if (motion != vec2(0.f)) {
        nilaiplayer.inputanx = motion.x;
        nilaiplayer.inputany = motion.y;
        lookWritten_ = true;
    } else if (lookWritten_) {
        nilaiplayer.inputanx = 0.f;
        nilaiplayer.inputany = 0.f;
        lookWritten_ = false;
    }

    if (!playing) {
        actions_.releaseAll();
        return;
    }
    HudPress press;
    press.fire = captured && !ignoreLeft_ && in.mouseHeld(MouseButton::Left);
    press.take = in.keyHeld(Key::E);
    press.heal = in.keyHeld(Key::H);
    press.interact = in.keyPressed(Key::F);
    press.reload = in.keyPressed(Key::R);
    press.switchWeapon = in.keyPressed(Key::Tab);
    press.mainWeapon = in.keyPressed(Key::Num1);
    press.pistol = in.keyPressed(Key::Num2);
    press.scope = captured && in.mousePressed(MouseButton::Right);
    actions_.apply(press, buttons);
}

void DesktopControls::onDeactivate() {
    actions_.releaseAll();
    if (Input* in = engine().findService<Input>()) in->setMouseCaptured(false);
    if (lookWritten_) {
        nilaiplayer.inputanx = 0.f;
        nilaiplayer.inputany = 0.f;
        lookWritten_ = false;
    }
}

} // namespace holdout
