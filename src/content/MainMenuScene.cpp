// The main menu scene: a street at dusk behind the menu, credits as a second camera view, the
// warning panel, the light-effect switch and the loading screen.
#include "content/MenuPieces.h"
#include "content/PausePanel.h"
#include "content/SettingsPanel.h"
#include "menus/SettingsMenu.h"
#include "content/SceneBuilders.h"
#include "menus/mainmenu.h"
#include "menus/QuitPrompt.h"
#include "menus/peringatan.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/animation/AnimationGraph.h"
#include "platform/core/Engine.h"
#include "platform/render/ScreenEffects.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetFactory.h"
#include "state/storagefunction.h"

namespace holdout {
namespace {

using namespace menupieces;

constexpr const char* kCredits =
    "HOLDOUT\n\n"
    "Game design, code, sound and pictures\n"
    "The Holdout team\n\n"
    "Every mesh and every sound is made by the game itself.\n"
    "Text set in DejaVu Sans.\n\n"
    "Thank you for playing.";

// A phone leaves the game by its own back gesture; only a desktop has a Quit button.
#if defined(__ANDROID__)
constexpr bool kPhone = true;
#else
constexpr bool kPhone = false;
#endif

constexpr const char* kWarning =
    "This game shows violence against zombies and may frighten some players.\n\n"
    "Play in a well-lit room and take a break when your eyes or hands get tired.";

// Two camera views: the street (menu) and a turn toward the lamps (credits). The bool "credit"
// switches between them; the clips also swap the button column for the credits panel.
std::shared_ptr<AnimationGraph> cameraController() {
    auto menu = std::make_shared<AnimationClip>("Menu", 1.f);
    menu->animatePosition("Camera", {{0.f, {0.f, 2.2f, -7.f}}});
    menu->animateAngles("Camera", {{0.f, {6.f, 0.f, 0.f}}});
    menu->animateProperty("Menu Canvas/Buttons", "active", KeyCurve({{0.f, 1.f}}));
    menu->animateProperty("Menu Canvas/Credits", "active", KeyCurve({{0.f, 0.f}}));
    auto credits = std::make_shared<AnimationClip>("Credits", 1.f);
    credits->animatePosition("Camera", {{0.f, {3.5f, 3.4f, -3.f}}});
    credits->animateAngles("Camera", {{0.f, {14.f, -38.f, 0.f}}});
    credits->animateProperty("Menu Canvas/Buttons", "active", KeyCurve({{0.f, 0.f}}));
    credits->animateProperty("Menu Canvas/Credits", "active", KeyCurve({{0.f, 1.f}}));

    auto controller = std::make_shared<AnimationGraph>();
    controller->addBool("credit");
    GraphLayer& layer = controller->addLayer("Base");
    layer.addState("Menu", menu, 1.f, true);
    layer.addState("Credits", credits, 1.f, true);
    layer.setDefaultState("Menu");
    layer.addTransition("Menu", "Credits").when("credit", GraphConditionMode::IsTrue).withDuration(0.8f);
    layer.addTransition("Credits", "Menu").when("credit", GraphConditionMode::IsFalse).withDuration(0.8f);
    return controller;
}

Text& label(SceneObject& parent, const char* name, const RectLayout& layout, const char* text, float size,
            TextAnchor align = TextAnchor::MiddleLeft) {
    Text& t = createText(parent, name, layout, text, size, align);
    t.color = kTextColor;
    return t;
}

void buildMainMenu(Engine& engine) {
    SceneObject& bridge = engine.createObject("Storage");
    bridge.addComponent<storagefunction>();
    saveProblemNotice(engine);

    SceneObject& rig = engine.createObject("Menu Rig");
    streetBackdrop(engine, &rig);

    SceneObject& effects = engine.createObject("Post Processing");
    effects.addComponent<ScreenEffects>();
    effects.setActive(false);

    // The menu screen, inside the rig so the camera clips can reach its panels.
    SceneObject& canvas = createCanvas(engine, "Menu Canvas", kReference);
    canvas.setParent(&rig, false);
    // Title, subtitle and buttons stack down from the top, so a wide phone (20:9 and wider,
    // the canvas only about 950 units high) still has room for all of them.
    Text& title = label(canvas, "Title", RectLayout::at({0.f, 1.f}, {110.f, -60.f}, {900.f, 150.f}), "HOLDOUT", 120.f);
    title.bold = true;
    label(canvas, "Subtitle", RectLayout::at({0.f, 1.f}, {116.f, -205.f}, {900.f, 60.f}),
          "Loot by day. Hold out by night.", 40.f)
        .color = Color{0.9f, 0.75f, 0.6f, 1.f};

    SceneObject& buttons = createUiObject(canvas, "Buttons", RectLayout::at({0.f, 1.f}, {110.f, -305.f}, {620.f, 600.f}));
    const vec2 size{600.f, 104.f};
    Button& cont = button(buttons, "Continue", RectLayout::at({0.f, 1.f}, {0.f, 0.f}, size), "Continue");
    Button& fresh = button(buttons, "New Game", RectLayout::at({0.f, 1.f}, {0.f, -128.f}, size), "New Game");
    // Credits and Settings share a row, so the column still fits the lowest screens.
    const vec2 half{288.f, size.y};
    Button& creditsButton = button(buttons, "Credits", RectLayout::at({0.f, 1.f}, {0.f, -256.f}, half), "Credits");
    Button& settingsButton = button(buttons, "Settings", RectLayout::at({0.f, 1.f}, {312.f, -256.f}, half), "Settings");
    Toggle& light = createToggle(buttons, "Light Effect", RectLayout::at({0.f, 1.f}, {0.f, -384.f}, size),
                                 "Light effect", 44.f);
    if (auto* t = light.object().findChild("Label")) {
        Text& words = *t->getComponent<Text>();
        words.color = kTextColor;
        words.catchesPointer = true; // players tap the words, not only the box
    }
    // On a desktop the last row holds the privacy policy and Quit side by side.
    const vec2 lastRow = kPhone ? vec2{600.f, 84.f} : vec2{288.f, 84.f};
    Button& privacy =
        button(buttons, "Privacy Policy", RectLayout::at({0.f, 1.f}, {0.f, -512.f}, lastRow), "Privacy policy", 36.f);
    Button* quit = kPhone ? nullptr
                          : &button(buttons, "Quit", RectLayout::at({0.f, 1.f}, {312.f, -512.f}, lastRow), "Quit", 36.f);
    cont.object().setActive(false);

    SceneObject& credits = createUiObject(canvas, "Credits", RectLayout::at({1.f, 0.5f}, {-110.f, 0.f}, {900.f, 760.f}));
    createImage(credits, "Panel", RectLayout::stretch(), kPanel);
    label(credits, "Text", RectLayout::stretch(50.f), kCredits, 42.f, TextAnchor::UpperLeft);
    Button& back = button(credits, "Back", RectLayout::at({0.5f, 0.f}, {0.f, 40.f}, {420.f, 104.f}), "Back");
    // On the panel a dark plate would read as one more line of text.
    if (auto* plate = back.object().getComponent<Image>()) plate->color = kAccent;
    credits.setActive(false);

    // The warning panel covers everything until it is closed.
    SceneObject& warning = createUiObject(canvas, "Warning", RectLayout::stretch());
    createShade(warning, "Shade", Color{0.f, 0.f, 0.f, 0.7f});
    SceneObject& box = createUiObject(warning, "Box", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {1240.f, 620.f}));
    createImage(box, "Panel", RectLayout::stretch(), Color{0.1f, 0.08f, 0.07f, 0.97f});
    Text& head = label(box, "Heading", RectLayout::at({0.5f, 1.f}, {0.f, -50.f}, {1100.f, 90.f}), "WARNING", 64.f,
                       TextAnchor::MiddleCenter);
    head.bold = true;
    head.color = kAccent;
    label(box, "Message", RectLayout::at({0.5f, 0.5f}, {0.f, 20.f}, {1100.f, 280.f}), kWarning, 40.f,
          TextAnchor::MiddleCenter);
    Button& close = button(box, "Close", RectLayout::at({0.5f, 0.f}, {0.f, 50.f}, {420.f, 110.f}), "I understand");
    auto& closer = close.object().addComponent<peringatan>();
    closer.objperingatn = warning;
    close.onClick.add(closer, "matikanperingatan");
    warning.setActive(false);

    // The same Settings panel as the pause panel's, over the whole menu; its light-effect row
    // flips the menu's own switch.
    const SettingsPanel settings = buildSettingsPanel(canvas, &light);
    settingsButton.onClick.add(*settings.menu, "open");
    settings.back->onClick.add(*settings.menu, "close");
    frameRateDisplay(canvas, "Frame Rate", {1.f, 1.f}, {-30.f, -30.f});

    // Escape on the menu asks before the program ends.
    SceneObject& asking = createUiObject(canvas, "Quit Panel", RectLayout::stretch());
    createShade(asking, "Shade", Color{0.f, 0.f, 0.f, 0.6f});
    SceneObject& quitBox = createUiObject(asking, "Box", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {900.f, 360.f}));
    createImage(quitBox, "Panel", RectLayout::stretch(), Color{0.1f, 0.08f, 0.07f, 0.97f});
    label(quitBox, "Question", RectLayout::at({0.5f, 1.f}, {0.f, -50.f}, {800.f, 110.f}), "Quit Holdout?", 56.f,
          TextAnchor::MiddleCenter)
        .bold = true;
    Button& quitYes = button(quitBox, "Quit", RectLayout::at({0.5f, 0.f}, {-200.f, 50.f}, {360.f, 104.f}), "Quit");
    Button& quitNo = button(quitBox, "Stay", RectLayout::at({0.5f, 0.f}, {200.f, 50.f}, {360.f, 104.f}), "Stay");
    if (auto* plate = quitYes.object().getComponent<Image>()) plate->color = kAccent;
    asking.setActive(false);

    const menupieces::LoadingScreen loading = loadingScreen(engine);

    auto& menu = engine.createObject("Main Menu").addComponent<mainmenu>();
    menu.sliderloading = loading.bar;
    menu.canvasloading = loading.canvas;
    menu.canvasmenu = canvas;
    menu.tombolcontinue = cont.object();
    menu.peringatan = warning;
    menu.lighteffect = light.object();
    menu.animasi = rig.addComponent<AnimationPlayer>(cameraController());
    menu.teksloading = loading.tip;
    menu.postprocessing = effects;

    cont.onClick.add(menu, "continuegame");
    fresh.onClick.add(menu, "loadgame", 1);
    creditsButton.onClick.add(menu, "ubahanimasikamera", true);
    back.onClick.add(menu, "ubahanimasikamera", false);
    light.onValueChanged.add(menu, "tekanlighteffect");
    privacy.onClick.add(bridge.getComponent<storagefunction>()->object(), "klikterm");

    // On an object of its own: it listens for Escape while its panel is hidden.
    auto& prompt = engine.createObject("Quit Prompt").addComponent<QuitPrompt>();
    prompt.panel = asking;
    prompt.menuScreen = canvas;
    prompt.warning = warning;
    prompt.camera = menu.animasi;
    prompt.settings = *settings.menu;
    prompt.phone = kPhone;
    if (quit) quit->onClick.add(prompt, "leave");
    quitYes.onClick.add(prompt, "leave");
    quitNo.onClick.add(prompt, "stay");
}

} // namespace

void buildMainMenuScene(Engine& engine) { buildMainMenu(engine); }

} // namespace holdout
