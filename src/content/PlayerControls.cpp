/*
 * Puts the control components on a finished rig and HUD and joins them by reference. The stick is
 * made before walking, because walking takes a reference to it. Mouse and keyboard, pad and hint
 * components share one "Controls" object that is made even when the rig or HUD is empty. Missing
 * parts turn into null results or empty references.
 */
#include "content/PlayerControls.h"

#include "content/PlayerRig.h"
#include "content/TownHud.h"
#include "controls/DesktopControls.h"
#include "controls/DeviceHints.h"
#include "controls/PadControls.h"
#include "controls/playerlook.h"
#include "controls/playermove.h"
#include "controls/playershake.h"
#include "controls/virtualjoystick.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace holdout {
namespace {

// Turns a pointer that may be null into a reference that may be empty, so the code below can pass
// on HUD and rig fields untested. The Button overload refers to the object the button sits on.
ObjectRef refTo(SceneObject* o) { return o ? ObjectRef(*o) : ObjectRef(); }
ObjectRef refTo(Button* b) { return b ? ObjectRef(b->object()) : ObjectRef(); }

HudButtons buttonsOf(const TownHud& hud) {
    HudButtons b;
    b.heal = refTo(hud.heal);
    b.reload = refTo(hud.reload);
    b.switchWeapon = refTo(hud.switchWeapon);
    b.mainWeapon = refTo(hud.mainWeaponButton);
    b.pistol = refTo(hud.pistolButton);
    return b;
}

} // namespace

PlayerControls addPlayerControls(Engine& engine, const PlayerRig& rig, const TownHud& hud, playerlook* look) {
    PlayerControls out;
    if (hud.joystickKnob) out.joystick = &hud.joystickKnob->object().addComponent<virtualjoystick>();
    // Walking needs a body and its mover, so with either missing out.walking stays null. A missing
    // stick only leaves the joystick reference unset, and walking is still added.
    if (rig.player && rig.mover) {
        out.walking = &rig.player->addComponent<playermove>();
        if (out.joystick) out.walking->joystick = Ref<virtualjoystick>(*out.joystick);
    }
    if (look) {
        // The body and the head are given separately, so the look can turn one for yaw and the
        // other for pitch.
        look->player = refTo(rig.player);
        look->kepala = refTo(rig.head);
    }
    if (rig.cameraObject) {
        // The shake tilts the camera below the head, so the look's pitch never takes it in.
        out.shake = &rig.cameraObject->addComponent<playershake>();
        out.shake->kamera = refTo(rig.cameraObject);
    }
    SceneObject& devices = engine.createObject("Controls");
    out.desktop = &devices.addComponent<DesktopControls>();
    // Desktop and pad each get their own set of references, built from the same HUD, so changing
    // one set later does not alter the other.
    out.desktop->buttons = buttonsOf(hud);
    out.pad = &devices.addComponent<PadControls>();
    out.pad->buttons = buttonsOf(hud);
    out.hints = &devices.addComponent<DeviceHints>();
    // The enum value is the index into badges, so a control added to HintedControl needs a slot in
    // that array as well as a line here.
    const auto badge = [&](HintedControl c, SceneObject* o) { out.hints->badges[static_cast<size_t>(c)] = refTo(o); };
    badge(HintedControl::Take, hud.takeKey);
    badge(HintedControl::Interact, hud.interactKey);
    badge(HintedControl::Heal, hud.healKey);
    badge(HintedControl::Reload, hud.reloadKey);
    badge(HintedControl::SwitchWeapon, hud.switchKey);
    badge(HintedControl::Scope, hud.scopeKey);
    badge(HintedControl::Fire, hud.fireKey);
    badge(HintedControl::MainWeapon, hud.mainWeaponKey);
    badge(HintedControl::Pistol, hud.pistolKey);
    return out;
}

} // namespace holdout
