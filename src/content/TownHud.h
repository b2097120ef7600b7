#pragma once
// The town's heads-up display, its results panel and its game-over panel, built as widgets on one
// canvas. The engine owns every object; the pointers below are for wiring right after the build
// and stay valid while the town scene lives.
//
// The build binds nothing: the components the controls call (the town controller, the weapon
// system, the scope, the touch fields, the joystick) are added by the town scene. hudWiring()
// lists what each control calls, and applyHudWiring() adds those bindings once the targets exist.
// The objects meant for touch fields (fire, look, heal) and for the joystick carry their
// rectangles and their raycast graphics only.
#include "platform/core/Message.h"

#include <string>
#include <vector>

namespace holdout {

class Button;
class Component;
class Engine;
class Image;
class PressBindings;
class SceneObject;
class Slider;
class Text;

struct TownHud {
    // The whole display: the root canvas, with the animation whose bool "Die" fades the HUD.
    SceneObject* mainui = nullptr;
    SceneObject* canvasgame = nullptr;  // what is shown during play
    SceneObject* canvaspause = nullptr; // the results panel, hidden
    SceneObject* uilose = nullptr;      // the game-over panel, hidden
    SceneObject* uimata = nullptr;      // the vignette over the view
    Image* vignette = nullptr;

    // Touch areas: the look area (behind every control), the fire control and the hold-to-heal
    // button. Each is a raycast target with its rectangle and nothing else.
    SceneObject* paneltouch = nullptr;
    SceneObject* fire = nullptr;
    SceneObject* heal = nullptr;

    // The stick: its plate "bganalog" and the knob on it. Presses anywhere on the knob's wider
    // touch area go on to the knob.
    SceneObject* joystick = nullptr;
    Image* joystickBackground = nullptr;
    Image* joystickKnob = nullptr;
    Image* joystickTouchArea = nullptr;

    // Health, day, notices.
    Slider* hp = nullptr; // "Fill Area/Fill" holds the tinted image
    Text* darahplayer = nullptr;
    Text* daysurvive = nullptr; // the day during play, the heading of the results panel
    SceneObject* notifikasi = nullptr; // hidden; its Text is on the same object
    SceneObject* timerquest = nullptr; // hidden; its Text is on the same object
    SceneObject* compassPlace = nullptr; // an empty rectangle under the day text for the compass strip
    SceneObject* hintPlace = nullptr;    // hidden; an empty rectangle under the notices for a hint

    // Weapon and medkit selectors with their hidden selection markers.
    SceneObject* uimainweapon = nullptr; // the main weapon's selector and counters
    Button* mainWeaponButton = nullptr;
    Button* pistolButton = nullptr;
    Button* medkitButton = nullptr;
    SceneObject* chomain = nullptr;
    SceneObject* chopistol = nullptr;
    SceneObject* chomedkit = nullptr;
    SceneObject* iconm4 = nullptr; // the three main-weapon icons, all hidden until set-up picks one
    SceneObject* iconshotgun = nullptr;
    SceneObject* iconsniper = nullptr;
    Text* mainweapon = nullptr;     // magazine, large
    Text* sisamainweapon = nullptr; // carried, small
    Text* peluru = nullptr;         // pistol magazine
    Text* medkit = nullptr;         // medkits carried, on the heal button

    // Action buttons. Take and interact share one place and are never shown together.
    SceneObject* tblsupply = nullptr; // hidden; hold to open a box
    PressBindings* take = nullptr;
    SceneObject* tblinteract = nullptr; // hidden
    Button* interact = nullptr;
    Button* reload = nullptr;
    Button* switchWeapon = nullptr;
    SceneObject* tombolsnipe = nullptr; // hidden
    Button* scope = nullptr;
    // What aiming through the scope shows instead of the rest of the HUD.
    SceneObject* scopeOverlay = nullptr; // hidden
    SceneObject* aimHidden = nullptr;    // the HUD that aiming hides (not the fire, look, stick, reload, scope)

    // Key badges: beside each control a small plate naming the key or pad button that presses
    // it, hidden; the device hints fill and show them while a keyboard or a pad is in use. Each
    // is a child of its control, so it shows only while the control does. Its Text is on it.
    SceneObject* takeKey = nullptr;
    SceneObject* interactKey = nullptr;
    SceneObject* healKey = nullptr;
    SceneObject* reloadKey = nullptr;
    SceneObject* switchKey = nullptr;
    SceneObject* scopeKey = nullptr;
    SceneObject* fireKey = nullptr;
    SceneObject* mainWeaponKey = nullptr;
    SceneObject* pistolKey = nullptr;

    // Progress bars, hidden.
    SceneObject* castloot = nullptr;
    SceneObject* castmedkit = nullptr;

    // Results panel.
    Text* point = nullptr;
    Text* boxlooted = nullptr;
    Text* pointkillzombie = nullptr;
    Text* statusmakanan = nullptr;
    Button* resultsContinue = nullptr;

    // Game-over panel.
    Text* result = nullptr;
    Button* restart = nullptr;
    Button* backToMenu = nullptr;
};

// Builds the display on a new root canvas. Everything starts as a fresh day shows it.
TownHud buildTownHud(Engine& engine);

// Who answers a control's binding.
enum class HudTarget { TownController, WeaponSystem, Scope };
// Which of a control's events the binding hangs on.
enum class HudEvent { Click, Press, Release };

struct HudBinding {
    std::string control; // the control's name in TownHud
    Component* widget = nullptr;
    HudEvent event = HudEvent::Click;
    HudTarget target = HudTarget::TownController;
    std::string operation;
    MessageArg argument;
};

// Every binding the controls need, in the order each control calls them.
std::vector<HudBinding> hudWiring(const TownHud& hud);

struct HudTargets {
    Component* controller = nullptr; // manager
    Component* weapons = nullptr;    // the weapon system
    Component* scope = nullptr;      // the sniper scope
};
// Adds the bindings of hudWiring() whose target is given; the others are left out.
void applyHudWiring(const TownHud& hud, const HudTargets& targets);

} // namespace holdout
