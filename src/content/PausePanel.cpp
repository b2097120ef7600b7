/*
 * Builds the pause screen, the HUD button that opens it and the frame rate figure, then ties the
 * buttons to a PauseMenu component. buildPausePanel makes the objects first, gives the menu its
 * panels and only then binds the clicks, because each binding needs both ends to exist.
 * addTownPause runs it and adds a PlayerPreferences object that refers to the HUD, the look and
 * the device controls. Those controls must be built beforehand, since their pointers are read once
 * during the call.
 */
#include "content/PausePanel.h"

#include "content/HudIcons.h"
#include "content/MenuPieces.h"
#include "content/PlayerControls.h"
#include "controls/DesktopControls.h"
#include "controls/PadControls.h"
#include "controls/PlayerPreferences.h"
#include "controls/playerlook.h"
#include "content/TownHud.h"
#include "menus/FrameRateText.h"
#include "menus/PauseMenu.h"
#include "menus/SettingsMenu.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace holdout {
namespace {

using namespace menupieces;

constexpr Color kPlate = Color{0.1f, 0.11f, 0.12f, 0.6f};
constexpr Color kIcon = Color{0.96f, 0.95f, 0.92f, 0.95f};

// A round button with two bars, the same size class as the HUD's smaller round buttons, at the
// top right beside the quest timer's place: clear of the health bar, the day text and the timer,
// and of every thumb control in either hand.
Button& pauseButton(SceneObject& display) {
    constexpr float d = 110.f;
    Image& disc = createImage(display, "Pause Button", RectLayout::at({1.f, 1.f}, {-340.f, -30.f}, {d, d}), kPlate);
    disc.texture = hudicons::disc();
    // The bars' centres are 28 apart and each is 15 wide, which leaves a gap of 13 between them.
    for (const float x : {-14.f, 14.f}) {
        Image& bar = createImage(disc.object(), "Bar", RectLayout::at({0.5f, 0.5f}, {x, 0.f}, {15.f, 46.f}), kIcon);
        // The bars lie on top of the disc. If they caught the pointer, a press in the middle of
        // the button would land on them and not on the disc that carries the Button.
        bar.catchesPointer = false;
    }
    Button& b = disc.object().addComponent<Button>();
    b.targetVisual = &disc;
    return b;
}

// fromTop is a positive distance down from the top edge of the box. It is negated because y grows
// upwards from the anchor; choice() below measures the same way.
Text& heading(SceneObject& box, const char* text, float fromTop) {
    Text& t = createText(box, "Heading", RectLayout::at({0.5f, 1.f}, {0.f, -fromTop}, {900.f, 90.f}), text, 64.f);
    t.color = kTextColor;
    t.bold = true;
    t.wrap = false;
    return t;
}

Button& choice(SceneObject& box, const char* name, float fromTop, const char* label, Color plate) {
    Button& b = button(box, name, RectLayout::at({0.5f, 1.f}, {0.f, -fromTop}, {560.f, 112.f}), label, 46.f);
    // button() has already painted the plate with kButton, so the wanted colour has to be set
    // after it.
    if (auto* face = b.object().getComponent<Image>()) face->color = plate;
    return b;
}

} // namespace

// Returns the full-size holder, not the small plate. The holder stays active while the plate is
// hidden, so the FrameRateText on it is not switched off along with what it shows. Code that wants
// to hide the whole display can switch off the holder.
SceneObject& frameRateDisplay(SceneObject& canvas, const char* name, vec2 anchor, vec2 position) {
    SceneObject& holder = createUiObject(canvas, name, RectLayout::stretch());
    SceneObject& shown = createUiObject(holder, "Figure", RectLayout::at(anchor, position, {180.f, 44.f}));
    Image& plate = shown.addComponent<Image>();
    plate.color = Color{0.f, 0.f, 0.f, 0.55f};
    plate.catchesPointer = false;
    Text& t = shown.addComponent<Text>();
    t.fontSize = 30.f;
    t.color = kTextColor;
    t.alignment = TextAnchor::MiddleCenter;
    t.wrap = false;
    // Placeholder text, so that the plate has something to show before a first figure is written.
    t.setText("-- fps");
    shown.setActive(false);
    auto& rate = holder.addComponent<FrameRateText>();
    rate.display = shown;
    rate.text = t;
    return holder;
}

// Collects only the controls this HUD really has: null entries are skipped, so callers can use
// each pointer without testing it. A HUD with just fire and reload gives two objects, fire first.
// The pointers are borrowed from the HUD and keep nothing alive.
std::vector<SceneObject*> handedControls(const TownHud& hud) {
    std::vector<SceneObject*> out;
    const auto add = [&out](SceneObject* o) {
        if (o) out.push_back(o);
    };
    // Buttons are components, so the list takes the object each one sits on. The null test has to
    // come before object() is called.
    const auto addButton = [&add](Button* b) { add(b ? &b->object() : nullptr); };
    add(hud.paneltouch);
    add(hud.joystickBackground ? &hud.joystickBackground->object() : nullptr);
    add(hud.heal);
    add(hud.fire);
    addButton(hud.reload);
    addButton(hud.switchWeapon);
    add(hud.tombolsnipe);
    add(hud.tblsupply);
    add(hud.tblinteract);
    addButton(hud.mainWeaponButton);
    addButton(hud.pistolButton);
    addButton(hud.medkitButton);
    return out;
}

PausePanel buildPausePanel(Engine& engine, const TownHud& hud) {
    PausePanel out;
    // Without a play display there is no HUD button and hudButton stays null, which is why its
    // binding further down is tested again.
    if (hud.canvasgame) out.hudButton = &pauseButton(*hud.canvasgame);

    SceneObject& canvas = createCanvas(engine, "Pause UI", kReference);
    canvas.getComponent<Canvas>()->sortingOrder = 10; // over the HUD, under the save notice
    // Placed on the canvas and not inside the pause panel, so it can be seen during play, while
    // the panel is inactive.
    out.frameRate = &frameRateDisplay(canvas, "Frame Rate", {0.5f, 1.f}, {0.f, -96.f});

    SceneObject& panel = createUiObject(canvas, "Pause", RectLayout::stretch());
    createShade(panel, "Shade", Color{0.f, 0.f, 0.f, 0.66f});

    SceneObject& choices = createUiObject(panel, "Choices", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {760.f, 640.f}));
    createImage(choices, "Plate", RectLayout::stretch(), Color{0.06f, 0.07f, 0.08f, 0.94f});
    heading(choices, "PAUSED", 30.f);
    createImage(choices, "Rule", RectLayout::at({0.5f, 1.f}, {0.f, -132.f}, {660.f, 4.f}), kAccent);
    // The three choices start 142 apart: 112 for the height of a button and 30 for the gap. A
    // fourth at 596 would run past the bottom of the 640 high box, so the box would have to grow
    // with it.
    out.resume = &choice(choices, "Resume", 170.f, "Resume", kAccent);
    out.settingsButton = &choice(choices, "Settings", 312.f, "Settings", kButton);
    out.mainMenu = &choice(choices, "Main Menu", 454.f, "Main menu", kButton);

    // The question shares the centre of the screen with the choices and is larger than them in
    // width, so it starts inactive to keep the two from showing over each other.
    SceneObject& confirm = createUiObject(panel, "Leave", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {1100.f, 460.f}));
    createImage(confirm, "Plate", RectLayout::stretch(), Color{0.07f, 0.05f, 0.05f, 0.96f});
    Text& question = createText(confirm, "Question", RectLayout::at({0.5f, 1.f}, {0.f, -50.f}, {1000.f, 180.f}),
                                "Leave the town?\nThis day will not be saved.", 50.f);
    question.color = kTextColor;
    // The two buttons are 480 apart from centre to centre and 420 wide, leaving 60 between them.
    out.leave = &button(confirm, "Leave Town", RectLayout::at({0.5f, 0.f}, {-240.f, 50.f}, {420.f, 120.f}), "Leave", 46.f);
    out.stay = &button(confirm, "Stay", RectLayout::at({0.5f, 0.f}, {240.f, 50.f}, {420.f, 120.f}), "Stay", 46.f);
    if (auto* face = out.stay->object().getComponent<Image>()) face->color = kAccent;
    confirm.setActive(false);

    // The settings are built under the pause panel, so switching the panel off hides them too. The
    // result must have a panel and a back button, as both are dereferenced below without a test.
    out.settings = buildSettingsPanel(panel, nullptr);

    // The menu gets an object of its own outside the canvas. The panel is switched off at the end
    // of this function, and a component on it would go inactive with it.
    auto& menu = engine.createObject("Pause Menu").addComponent<PauseMenu>();
    menu.panel = panel;
    menu.choices = choices;
    menu.confirm = confirm;
    menu.settings = *out.settings.panel;
    out.menu = &menu;

    // Handlers are bound by name, so the compiler does not check these strings. They must match
    // the names PauseMenu answers to, and a rename there has to be repeated here.
    if (out.hudButton) out.hudButton->onClick.add(menu, "pause");
    out.resume->onClick.add(menu, "resume");
    out.settingsButton->onClick.add(menu, "opensettings");
    out.mainMenu->onClick.add(menu, "askleave");
    out.leave->onClick.add(menu, "leave");
    out.stay->onClick.add(menu, "stay");
    out.settings.back->onClick.add(menu, "closesettings");

    panel.setActive(false);
    out.panel = &panel;
    out.choices = &choices;
    out.confirm = &confirm;
    return out;
}

PausePanel addTownPause(Engine& engine, const TownHud& hud, playerlook* look, const PlayerControls& controls) {
    PausePanel pause = buildPausePanel(engine, hud);
    auto& prefs = engine.createObject("Player Preferences").addComponent<PlayerPreferences>();
    // The object may exist without a Canvas on it, in which case the lookup gives a null pointer.
    if (hud.mainui) prefs.hud = hud.mainui->getComponent<Canvas>();
    prefs.display = hud.canvasgame;
    // handedControls has already dropped the missing controls, so no empty entry gets into this
    // list.
    for (SceneObject* o : handedControls(hud)) prefs.handed.emplace_back(o);
    // Look, desktop and pad are each optional. One that is missing leaves its field at the
    // default, and the others are still set.
    if (look) prefs.look = *look;
    if (controls.desktop) prefs.desktop = *controls.desktop;
    if (controls.pad) prefs.pad = *controls.pad;
    return pause;
}

} // namespace holdout
