// The town's HUD: the stick at the bottom left, the fire control and the buttons round the right
// thumb, health at the top left, the day at the top centre, the weapon selectors with their
// counters along the bottom right, progress bars above the bottom centre, and the centre left
// clear for the weapons' crosshair. Everything is anchored to a corner or an edge of a canvas
// scaled like the menus', so it holds from 4:3 to 21:9: the narrowest canvas (4:3) is about 1660
// units wide, the lowest (21:9) about 940 high, and the layout is planned for both at once.
#include "content/TownHud.h"

#include "content/HudIcons.h"
#include "content/MenuPieces.h"
#include "content/WeaponIcons.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationGraph.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PressBindings.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"
#include "platform/ui/WidgetRect.h"
#include "platform/ui/WidgetGroup.h"

namespace holdout {
namespace {

using namespace menupieces;

// Plates over the street: dark and see-through, so the view stays readable behind them.
constexpr Color kHudPlate = Color{0.05f, 0.06f, 0.07f, 0.55f};
constexpr Color kHudButton = Color{0.1f, 0.11f, 0.12f, 0.6f};
constexpr Color kFirePlate = Color{0.8f, 0.2f, 0.1f, 0.82f};
constexpr Color kIcon = Color{0.96f, 0.95f, 0.92f, 0.95f};
constexpr Color kDim = Color{0.78f, 0.78f, 0.76f, 1.f};
constexpr Color kHealthGreen = Color::rgba8(121, 182, 87);
constexpr Color kMedkitRed = Color::rgba8(206, 64, 58);
constexpr Color kClear = Color{0.f, 0.f, 0.f, 0.f};
constexpr Color kVignetteRest = Color{0.f, 0.f, 0.f, 0.3f};

// Texts the players read on the move are at least this large (canvas units).
constexpr float kCaption = 28.f;

// A picture that lets presses through to what it sits on.
Image& picture(SceneObject& parent, const char* name, const RectLayout& layout, std::shared_ptr<const Texture2D> texture,
               Color color = kIcon) {
    Image& image = createImage(parent, name, layout, color);
    image.texture = std::move(texture);
    image.catchesPointer = false;
    return image;
}

Text& label(SceneObject& parent, const char* name, const RectLayout& layout, const char* text, float size,
            TextAnchor align = TextAnchor::MiddleCenter, Color color = kTextColor) {
    Text& t = createText(parent, name, layout, text, size, align);
    t.color = color;
    t.wrap = false;
    return t;
}

// An object with a plate and the text on the same object, plate first so the text draws on it:
// the notice and the quest timer, whose text the town logic finds on the object itself.
Text& platedText(SceneObject& parent, const char* name, const RectLayout& layout, float size) {
    SceneObject& o = createUiObject(parent, name, layout);
    Image& plate = o.addComponent<Image>();
    plate.color = kHudPlate;
    plate.catchesPointer = false;
    Text& t = o.addComponent<Text>();
    t.fontSize = size;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = kTextColor;
    return t;
}

// A hidden key badge: a dark plate with the key's name on it, centred on `spot` (a point of
// the control's rectangle, 0..1), for the device hints to fill.
SceneObject& keyBadge(SceneObject& control, vec2 spot) {
    SceneObject& badge = createUiObject(control, "Key", {spot, spot, {0.f, 0.f}, {88.f, 40.f}, {0.5f, 0.5f}});
    Image& plate = badge.addComponent<Image>();
    plate.color = Color{0.f, 0.f, 0.f, 0.78f};
    plate.catchesPointer = false;
    Text& t = badge.addComponent<Text>();
    t.fontSize = kCaption;
    t.bold = true;
    t.alignment = TextAnchor::MiddleCenter;
    t.color = kTextColor;
    t.wrap = false;
    badge.setActive(false);
    return badge;
}
// On a round control, on its rim up and to the left, clear of the caption below.
constexpr vec2 kRimBadge{0.146f, 0.854f};
// On a plate, straddling the middle of its top edge.
constexpr vec2 kTopBadge{0.5f, 1.f};

// A round control: a disc that catches presses, an icon and a caption under it.
Image& roundControl(SceneObject& parent, const char* name, const RectLayout& layout, std::shared_ptr<const Texture2D> icon,
                    const char* caption, Color plate = kHudButton) {
    Image& disc = createImage(parent, name, layout, plate);
    disc.texture = hudicons::disc();
    disc.object().addComponent<RoundControl>();
    const float d = layout.sizeOffset.y;
    picture(disc.object(), "Icon", RectLayout::at({0.5f, 0.5f}, {0.f, d * 0.1f}, {d * 0.46f, d * 0.46f}), std::move(icon));
    label(disc.object(), "Caption", RectLayout::at({0.5f, 0.f}, {0.f, d * 0.12f}, {d * 0.9f, kCaption + 4.f}), caption,
          kCaption);
    return disc;
}

Button& roundButton(SceneObject& parent, const char* name, const RectLayout& layout, std::shared_ptr<const Texture2D> icon,
                    const char* caption) {
    Image& disc = roundControl(parent, name, layout, std::move(icon), caption);
    Button& b = disc.object().addComponent<Button>();
    b.targetVisual = &disc;
    return b;
}

// A selector slot: a plate that clicks, with its hidden selection marker (an accent frame)
// drawn over the plate and under what the slot shows.
Button& selector(SceneObject& parent, const char* name, const RectLayout& layout, SceneObject*& marker) {
    Image& plate = createImage(parent, name, layout, kHudPlate);
    Button& b = plate.object().addComponent<Button>();
    b.targetVisual = &plate;
    SceneObject& frame = createUiObject(plate.object(), "Selected", RectLayout::stretch());
    constexpr float edge = 6.f;
    const RectLayout sides[] = {
        {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, edge}, {0.5f, 1.f}}, // top
        {{0.f, 0.f}, {1.f, 0.f}, {0.f, 0.f}, {0.f, edge}, {0.5f, 0.f}}, // bottom
        {{0.f, 0.f}, {0.f, 1.f}, {0.f, 0.f}, {edge, 0.f}, {0.f, 0.5f}}, // left
        {{1.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {edge, 0.f}, {1.f, 0.5f}}, // right
    };
    for (const RectLayout& side : sides) createImage(frame, "Edge", side, kAccent).catchesPointer = false;
    frame.setActive(false);
    marker = &frame;
    return b;
}

// A bar that only shows progress, with its caption above it; hidden until something fills it.
SceneObject& progressBar(SceneObject& parent, const char* name, float bottom, const char* caption, Color fill) {
    Slider& bar = createSlider(parent, name, RectLayout::at({0.5f, 0.f}, {0.f, bottom}, {440.f, 30.f}), false);
    if (SceneObject* f = bar.object().findChild(Slider::kFillPath)) f->getComponent<Image>()->color = fill;
    if (SceneObject* back = bar.object().findChild("Background")) back->getComponent<Image>()->color = kHudPlate;
    label(bar.object(), "Caption", RectLayout::at({0.5f, 1.f}, {0.f, 48.f}, {440.f, 42.f}), caption, 32.f);
    bar.object().setActive(false);
    return bar.object();
}

Button& panelButton(SceneObject& parent, const char* name, const RectLayout& layout, const char* text, Color plate) {
    Button& b = menupieces::button(parent, name, layout, text, 46.f);
    if (auto* face = b.object().getComponent<Image>()) face->color = plate;
    return b;
}

// The HUD fades out and the vignette turns red; once faded the HUD is switched off, so no
// control is left to press behind the game-over panel.
std::shared_ptr<AnimationGraph> dieAnimation() {
    auto die = std::make_shared<AnimationClip>("Die", 1.5f);
    die->animateProperty("Game Display", "alpha", KeyCurve({{0.f, 1.f}, {1.2f, 0.f}}));
    die->animateProperty("Game Display", std::string(activeProperty), KeyCurve({{0.f, 1.f}, {1.4f, 1.f}, {1.5f, 0.f}}));
    die->animateProperty("Day", "color.a", KeyCurve({{0.f, 1.f}, {1.2f, 0.f}}));
    die->animateProperty("Eye/Vignette", "color.r", KeyCurve({{0.f, 0.f}, {0.6f, 0.55f}}));
    die->animateProperty("Eye/Vignette", "color.a", KeyCurve({{0.f, kVignetteRest.a}, {0.6f, 0.92f}}));

    auto graph = std::make_shared<AnimationGraph>();
    graph->addBool("Die");
    GraphLayer& layer = graph->addLayer("Base");
    layer.addState("Alive"); // leaves everything as the scene set it
    layer.addState("Dead", die);
    layer.addTransition("Alive", "Dead").when("Die", GraphConditionMode::IsTrue);
    return graph;
}

// ---- the parts of the HUD ---------------------------------------------------------------------

void buildStick(SceneObject& hud, TownHud& out) {
    SceneObject& stick = createUiObject(hud, "Joystick", RectLayout::stretch());
    // Centred half its height plus a sixteenth of a 1080-pixel screen in from the corner, where
    // the stick's own set-up puts it on such a screen.
    constexpr float plate = 300.f;
    constexpr float inset = plate * 0.5f + 67.f;
    Image& back = createImage(stick, "bganalog", {{0.f, 0.f}, {0.f, 0.f}, {inset, inset}, {plate, plate}, {0.5f, 0.5f}},
                              Color{0.9f, 0.9f, 0.9f, 0.5f});
    back.texture = hudicons::ring();
    back.catchesPointer = false; // the knob's touch area takes the presses
    picture(back.object(), "Shade", RectLayout::stretch(8.f), hudicons::disc(), Color{0.f, 0.f, 0.f, 0.25f});
    Image& knob = createImage(back.object(), "Knob", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {140.f, 140.f}),
                              Color{0.92f, 0.92f, 0.9f, 0.8f});
    knob.texture = hudicons::disc();
    // Wider than the plate, so a thumb that lands a little off the stick still walks.
    Image& area = createImage(knob.object(), "Touch Area", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 400.f}), kClear);
    out.joystick = &stick;
    out.joystickBackground = &back;
    out.joystickKnob = &knob;
    out.joystickTouchArea = &area;
}

void buildHealth(SceneObject& parent, TownHud& out) {
    picture(parent, "Health Icon", RectLayout::at({0.f, 1.f}, {36.f, -38.f}, {52.f, 52.f}), hudicons::cross(), kMedkitRed);
    Slider& bar = createSlider(parent, "Health", RectLayout::at({0.f, 1.f}, {100.f, -47.f}, {320.f, 34.f}), false);
    bar.setMaxValue(100.f);
    bar.setValueWithoutNotify(100.f);
    bar.object().findChild(Slider::kFillPath)->getComponent<Image>()->color = kHealthGreen;
    bar.object().findChild("Background")->getComponent<Image>()->color = kHudPlate;
    out.hp = &bar;
    out.darahplayer = &label(parent, "Health Number", RectLayout::at({0.f, 1.f}, {432.f, -34.f}, {120.f, 60.f}), "", 48.f,
                             TextAnchor::MiddleLeft);
    out.darahplayer->bold = true;
}

void buildNotices(SceneObject& parent, TownHud& out) {
    Text& notice = platedText(parent, "Notice", RectLayout::at({0.5f, 1.f}, {0.f, -160.f}, {1240.f, 84.f}), 34.f);
    notice.object().setActive(false);
    out.notifikasi = &notice.object();

    Text& timer = platedText(parent, "Quest Timer", RectLayout::at({1.f, 1.f}, {-40.f, -30.f}, {280.f, 120.f}), 56.f);
    timer.alignment = TextAnchor::LowerCenter;
    timer.bold = true;
    label(timer.object(), "Caption", RectLayout::at({0.5f, 1.f}, {0.f, -8.f}, {260.f, 36.f}), "Light the Street", kCaption,
          TextAnchor::MiddleCenter, kDim);
    timer.object().setActive(false);
    out.timerquest = &timer.object();
}

// The selectors along the bottom right: main weapon, pistol, medkit.
void buildSelectors(SceneObject& parent, TownHud& out) {
    SceneObject& main = createUiObject(parent, "Main Weapon", RectLayout::stretch());
    out.uimainweapon = &main;
    out.mainWeaponButton = &selector(main, "Main Weapon Button", RectLayout::at({1.f, 0.f}, {-452.f, 30.f}, {300.f, 140.f}),
                                     out.chomain);
    SceneObject& slot = out.mainWeaponButton->object();
    SceneObject** icons[] = {&out.iconm4, &out.iconshotgun, &out.iconsniper};
    const char* names[] = {"Rifle Icon", "Shotgun Icon", "Sniper Icon"};
    for (int i = 0; i < 3; ++i) {
        Image& icon = picture(slot, names[i], RectLayout::at({0.f, 0.5f}, {12.f, 0.f}, {168.f, 63.f}), weaponIcon(i));
        icon.object().setActive(false);
        *icons[i] = &icon.object();
    }
    out.mainweapon = &label(slot, "Magazine", RectLayout::at({1.f, 1.f}, {-14.f, -6.f}, {110.f, 76.f}), "", 60.f,
                            TextAnchor::MiddleRight);
    out.mainweapon->bold = true;
    out.sisamainweapon = &label(slot, "Carried", RectLayout::at({1.f, 0.f}, {-14.f, 8.f}, {110.f, 46.f}), "", 34.f,
                                TextAnchor::MiddleRight, kDim);

    out.pistolButton =
        &selector(parent, "Pistol Button", RectLayout::at({1.f, 0.f}, {-236.f, 30.f}, {200.f, 140.f}), out.chopistol);
    SceneObject& pistol = out.pistolButton->object();
    picture(pistol, "Icon", RectLayout::at({0.f, 1.f}, {8.f, -10.f}, {144.f, 54.f}), weaponIcon(3));
    out.peluru = &label(pistol, "Magazine", RectLayout::at({1.f, 0.f}, {-14.f, 8.f}, {110.f, 76.f}), "", 60.f,
                        TextAnchor::MiddleRight);
    out.peluru->bold = true;

    out.medkitButton =
        &selector(parent, "Medkit Button", RectLayout::at({1.f, 0.f}, {-40.f, 30.f}, {180.f, 140.f}), out.chomedkit);
    SceneObject& medkit = out.medkitButton->object();
    picture(medkit, "Icon", RectLayout::at({0.5f, 1.f}, {0.f, -16.f}, {64.f, 64.f}), hudicons::cross(), kMedkitRed);
    label(medkit, "Caption", RectLayout::at({0.5f, 0.f}, {0.f, 12.f}, {160.f, 40.f}), "MEDKIT", kCaption);

    out.mainWeaponKey = &keyBadge(slot, kTopBadge);
    out.pistolKey = &keyBadge(pistol, kTopBadge);
}

// Round the right thumb: fire, reload and switch beside it, the scope above it, take and
// interact to its left. Positions are from the bottom-right corner.
void buildRightThumb(SceneObject& always, SceneObject& aimHidden, TownHud& out) {
    const auto circleAt = [](float fromRight, float fromBottom, float diameter) {
        return RectLayout::at({1.f, 0.f}, {-(fromRight - diameter * 0.5f), fromBottom - diameter * 0.5f},
                              {diameter, diameter});
    };
    out.fire = &roundControl(always, "Fire", circleAt(215.f, 400.f, 250.f), hudicons::reticle(), "FIRE", kFirePlate).object();
    out.reload = &roundButton(always, "Reload", circleAt(450.f, 290.f, 150.f), hudicons::reload(), "RELOAD");
    out.switchWeapon = &roundButton(aimHidden, "Switch Weapon", circleAt(450.f, 480.f, 150.f), hudicons::swap(), "SWITCH");
    out.scope = &roundButton(always, "Scope", circleAt(215.f, 640.f, 150.f), hudicons::reticle(), "SCOPE");
    out.tombolsnipe = &out.scope->object();
    out.tombolsnipe->setActive(false);
    out.fireKey = &keyBadge(*out.fire, kRimBadge);
    out.reloadKey = &keyBadge(out.reload->object(), kRimBadge);
    out.switchKey = &keyBadge(out.switchWeapon->object(), kRimBadge);
    out.scopeKey = &keyBadge(*out.tombolsnipe, kRimBadge);

    const RectLayout actionSpot = RectLayout::at({1.f, 0.f}, {-545.f, 350.f}, {200.f, 140.f});
    Image& takePlate = createImage(aimHidden, "Take", actionSpot, kHudButton);
    out.take = &takePlate.object().addComponent<PressBindings>();
    out.take->targetVisual = &takePlate;
    label(takePlate.object(), "Text", RectLayout::at({0.5f, 1.f}, {0.f, -18.f}, {190.f, 60.f}), "OPEN", 46.f).bold = true;
    label(takePlate.object(), "Hint", RectLayout::at({0.5f, 0.f}, {0.f, 14.f}, {190.f, 40.f}), "hold", 30.f,
          TextAnchor::MiddleCenter, kDim);
    out.tblsupply = &takePlate.object();
    out.tblsupply->setActive(false);

    out.interact = &panelButton(aimHidden, "Interact", actionSpot, "INTERACT", kAccent);
    out.interact->object().findInSubtree<Text>()->bold = true;
    out.interact->object().findInSubtree<Text>()->fontSize = 34.f;
    out.tblinteract = &out.interact->object();
    out.tblinteract->setActive(false);
    out.takeKey = &keyBadge(*out.tblsupply, kTopBadge);
    out.interactKey = &keyBadge(*out.tblinteract, kTopBadge);
}

void buildScopeOverlay(SceneObject& parent, TownHud& out) {
    SceneObject& overlay = createUiObject(parent, "Scope View", RectLayout::stretch());
    overlay.addComponent<LayoutOverlay>();
    constexpr float lens = 940.f; // fits the lowest canvas
    constexpr float half = lens * 0.5f;
    constexpr Color black{0.f, 0.f, 0.f, 1.f};
    picture(overlay, "Lens", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {lens, lens}), hudicons::scopeView(), black);
    const RectLayout bars[] = {
        {{0.f, 0.f}, {0.5f, 1.f}, {0.f, 0.f}, {-half, 0.f}, {0.f, 0.5f}},         // left of the lens
        {{0.5f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {-half, 0.f}, {1.f, 0.5f}},         // right
        {{0.5f, 0.5f}, {0.5f, 1.f}, {0.f, 0.f}, {lens, -half}, {0.5f, 1.f}},      // above
        {{0.5f, 0.f}, {0.5f, 0.5f}, {0.f, 0.f}, {lens, -half}, {0.5f, 0.f}},      // below
    };
    for (const RectLayout& bar : bars) createImage(overlay, "Mask", bar, black).catchesPointer = false;
    overlay.setActive(false);
    out.scopeOverlay = &overlay;
}

void buildGameDisplay(SceneObject& root, TownHud& out) {
    SceneObject& game = createUiObject(root, "Game Display", RectLayout::stretch());
    game.addComponent<WidgetGroup>();
    out.canvasgame = &game;

    // Behind every control: looking is what a press on the right half does unless it hits one.
    out.paneltouch = &createImage(game, "Look Area", {{0.3f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}}, kClear)
                          .object();
    buildScopeOverlay(game, out);
    buildStick(game, out);
    // The compass strip (560 wide) with the distance at its right, its middle over the screen's.
    out.compassPlace = &createUiObject(game, "Compass", RectLayout::at({0.5f, 1.f}, {59.f, -96.f}, {678.f, 52.f}));
    out.hintPlace = &createUiObject(game, "Hint", RectLayout::at({0.5f, 1.f}, {0.f, -256.f}, {980.f, 64.f}));
    out.hintPlace->setActive(false);

    SceneObject& aimHidden = createUiObject(game, "Hidden While Aiming", RectLayout::stretch());
    out.aimHidden = &aimHidden;
    buildHealth(aimHidden, out);
    buildSelectors(aimHidden, out);
    out.castmedkit = &progressBar(aimHidden, "Heal Progress", 190.f, "Using a medkit", kHealthGreen);
    out.castloot = &progressBar(aimHidden, "Loot Progress", 270.f, "Opening the box", kAccent);

    // Above the stick, for the left thumb: healing is done standing still.
    Image& heal = roundControl(aimHidden, "Heal", RectLayout::at({0.f, 0.f}, {56.f, 500.f}, {160.f, 160.f}),
                               hudicons::cross(), "HEAL");
    heal.object().findChild("Icon")->getComponent<Image>()->color = kMedkitRed;
    Image& badge = picture(heal.object(), "Count Badge", RectLayout::at({1.f, 1.f}, {6.f, 6.f}, {64.f, 64.f}),
                           hudicons::disc(), kAccent);
    out.medkit = &label(badge.object(), "Count", RectLayout::stretch(), "", 36.f);
    out.medkit->bold = true;
    out.heal = &heal.object();
    out.healKey = &keyBadge(heal.object(), kRimBadge);

    buildRightThumb(game, aimHidden, out);
    buildNotices(game, out);
}

void buildResults(SceneObject& root, TownHud& out) {
    SceneObject& panel = createUiObject(root, "Results", RectLayout::stretch());
    panel.addComponent<LayoutOverlay>();
    createShade(panel, "Shade", Color{0.f, 0.f, 0.f, 0.72f});
    // From the top, because the day text above it (the panel's heading) keeps its HUD place.
    SceneObject& box = createUiObject(panel, "Box", RectLayout::at({0.5f, 1.f}, {0.f, -8.f}, {1140.f, 600.f}));
    createImage(box, "Plate", RectLayout::stretch(), Color{0.06f, 0.07f, 0.08f, 0.94f});
    createImage(box, "Rule", RectLayout::at({0.5f, 1.f}, {0.f, -96.f}, {1000.f, 4.f}), kAccent);
    const auto line = [&](const char* name, float fromTop) {
        return &label(box, name, RectLayout::at({0.5f, 1.f}, {0.f, -fromTop}, {1040.f, 62.f}), "", 44.f);
    };
    out.point = line("Point", 116.f);
    out.point->bold = true;
    out.boxlooted = line("Boxes Looted", 190.f);
    out.pointkillzombie = line("Zombies Killed", 264.f);
    out.statusmakanan = line("Food", 338.f);
    out.resultsContinue = &panelButton(box, "Continue", RectLayout::at({0.5f, 0.f}, {0.f, 40.f}, {440.f, 130.f}),
                                       "Continue", kAccent);
    panel.setActive(false);
    out.canvaspause = &panel;
}

void buildGameOver(SceneObject& root, TownHud& out) {
    SceneObject& panel = createUiObject(root, "Game Over", RectLayout::stretch());
    panel.addComponent<LayoutOverlay>();
    createShade(panel, "Shade", Color{0.09f, 0.01f, 0.01f, 0.86f});
    SceneObject& box = createUiObject(panel, "Box", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {1100.f, 620.f}));
    createImage(box, "Plate", RectLayout::stretch(), Color{0.07f, 0.05f, 0.05f, 0.96f});
    Text& head = label(box, "Heading", RectLayout::at({0.5f, 1.f}, {0.f, -44.f}, {1000.f, 110.f}), "GAME OVER", 90.f);
    head.bold = true;
    head.color = kAccent;
    out.result = &label(box, "Summary", RectLayout::at({0.5f, 0.5f}, {0.f, 30.f}, {1000.f, 150.f}), "", 50.f);
    out.restart = &panelButton(box, "Restart", RectLayout::at({0.5f, 0.f}, {-240.f, 46.f}, {420.f, 130.f}), "Restart", kAccent);
    out.backToMenu =
        &panelButton(box, "Main Menu", RectLayout::at({0.5f, 0.f}, {240.f, 46.f}, {420.f, 130.f}), "Main menu", kButton);
    panel.setActive(false);
    out.uilose = &panel;
}

} // namespace

TownHud buildTownHud(Engine& engine) {
    TownHud out;
    SceneObject& root = createCanvas(engine, "Town UI", kReference);
    out.mainui = &root;
    // Sized for the display (thumb-sized controls, legible texts), kept in the safe area, and
    // every shown control clear of the others, whatever the screen's shape.
    root.addComponent<ScreenFit>();

    // Drawn in this order: the vignette under everything, the play display, the results panel,
    // the day text (over the results panel, whose heading it is), the game-over panel on top.
    SceneObject& eye = createUiObject(root, "Eye", RectLayout::stretch());
    eye.addComponent<LayoutOverlay>();
    eye.getComponent<WidgetRect>()->coversScreen = true; // to the screen's edges, past any inset
    out.vignette = &picture(eye, "Vignette", RectLayout::stretch(), hudicons::vignette(), kVignetteRest);
    out.uimata = &eye;
    buildGameDisplay(root, out);
    buildResults(root, out);
    // As wide as "DAY : 999" at its size, so a control beside it stays where it was put.
    out.daysurvive = &label(root, "Day", RectLayout::at({0.5f, 1.f}, {0.f, -24.f}, {400.f, 64.f}), "", 48.f);
    out.daysurvive->bold = true;
    buildGameOver(root, out);

    root.addComponent<AnimationPlayer>(dieAnimation());
    return out;
}

std::vector<HudBinding> hudWiring(const TownHud& hud) {
    using T = HudTarget;
    using E = HudEvent;
    const auto object = [](SceneObject* o) { return MessageArg(ObjectRef(*o)); };
    return {
        {"tblsupply", hud.take, E::Press, T::TownController, "ubahtekanambil", true},
        {"tblsupply", hud.take, E::Release, T::TownController, "ubahtekanambil", false},
        {"tblinteract", hud.interact, E::Click, T::TownController, "interaksi", {}},
        {"mainWeaponButton", hud.mainWeaponButton, E::Click, T::WeaponSystem, "SetActiveWeapon", 0},
        {"mainWeaponButton", hud.mainWeaponButton, E::Click, T::TownController, "ubahtombol", object(hud.chomain)},
        {"mainWeaponButton", hud.mainWeaponButton, E::Click, T::TownController, "aktifkansnipe", true},
        {"pistolButton", hud.pistolButton, E::Click, T::WeaponSystem, "SetActiveWeapon", 3},
        {"pistolButton", hud.pistolButton, E::Click, T::TownController, "ubahtombol", object(hud.chopistol)},
        {"pistolButton", hud.pistolButton, E::Click, T::TownController, "aktifkansnipe", false},
        {"medkitButton", hud.medkitButton, E::Click, T::TownController, "ubahtombol", object(hud.chomedkit)},
        {"medkitButton", hud.medkitButton, E::Click, T::TownController, "aktifkansnipe", false},
        {"reload", hud.reload, E::Click, T::WeaponSystem, "reload", {}},
        {"switchWeapon", hud.switchWeapon, E::Click, T::WeaponSystem, "NextWeapon", {}},
        {"tombolsnipe", hud.scope, E::Click, T::Scope, "bidik", {}},
        {"resultsContinue", hud.resultsContinue, E::Click, T::TownController, "resulting", false},
        {"restart", hud.restart, E::Click, T::TownController, "rescene", {}},
        {"backToMenu", hud.backToMenu, E::Click, T::TownController, "kemenu", {}},
    };
}

void applyHudWiring(const TownHud& hud, const HudTargets& targets) {
    for (const HudBinding& b : hudWiring(hud)) {
        Component* target = b.target == HudTarget::TownController ? targets.controller
                             : b.target == HudTarget::WeaponSystem ? targets.weapons
                                                                   : targets.scope;
        if (!target) continue;
        UiEvent* event = nullptr;
        if (b.event == HudEvent::Click) {
            if (auto* button = dynamic_cast<Button*>(b.widget)) event = &button->onClick;
        } else if (auto* hold = dynamic_cast<PressBindings*>(b.widget)) {
            event = b.event == HudEvent::Press ? &hold->onPress : &hold->onRelease;
        }
        if (event) event->add(*target, b.operation, b.argument);
    }
}

} // namespace holdout
