/*
 * Builds scene and UI pieces in code: a dusk street with its own camera, a recoloured button, a
 * loading screen and a save notice. The street, button and loading screen are handed back as
 * references or plain pointers, while the notice leaves its parts with a component on its canvas.
 * The loading canvas and the notice panel are left switched off, so something else has to switch
 * them on. Both canvases are made with kReference, so read their offsets and sizes against 1920 by
 * 1080.
 */
#include "content/MenuPieces.h"

#include "content/Props.h"
#include "menus/SaveProblemNotice.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Atmosphere.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace holdout::menupieces {

SceneObject& streetBackdrop(Engine& engine, SceneObject* cameraParent, bool walkable) {
    // The atmosphere is an engine service held by reference, so these writes change the engine's
    // own fog and sky and stay in force after this function returns.
    Atmosphere& look = engine.service<Atmosphere>();
    look.fog = true;
    look.fogColor = Color::rgba8(58, 52, 66);
    look.fogDensity = 0.022f;
    look.skybox = Material::skyGradient(
        {Color::rgba8(28, 30, 58), Color::rgba8(196, 112, 78), Color::rgba8(40, 36, 40), 0.8f}, "Dusk sky");

    props::sun(engine, {18.f, -40.f, 0.f}, Color::rgba8(255, 170, 120), 0.85f);

    SceneObject& ground = props::ground(engine, {120.f, 120.f}, Color::rgba8(70, 74, 62));
    if (walkable) ground.addComponent<NavMeshSource>().setPlane({120.f, 120.f});
    // Every house, car and fence goes through this, so the walkable flag is tested in one place.
    // Without a walkable street there is no navigation source here, and nothing needs blocking.
    const auto solid = [walkable](SceneObject& prop) {
        if (walkable) props::blockNavigation(prop);
    };
    props::road(engine, {0.f, 0.01f, 10.f}, {7.f, 80.f}, Color::rgba8(48, 48, 52));

    const Color walls[] = {Color::rgba8(168, 150, 120), Color::rgba8(132, 140, 150), Color::rgba8(150, 112, 96),
                           Color::rgba8(176, 168, 140)};
    const Color roofs[] = {Color::rgba8(110, 52, 44), Color::rgba8(64, 66, 76)};
    // Six houses a side, 9 apart along z, with the right row shifted by 3. For i = 1 the left
    // house is at z 13, 4.6 high, with walls[1] and roofs[1]; the right one is at z 16, 3.4 high,
    // with walls[3] and roofs[0]. The offsets in the indices keep a facing pair from sharing
    // colours or height.
    for (int i = 0; i < 6; ++i) {
        const float z = 4.f + static_cast<float>(i) * 9.f;
        solid(props::house(engine, {-10.f, 0.f, z}, 90.f, {7.f, 3.6f + static_cast<float>(i % 2), 6.5f},
                           walls[i % 4], roofs[i % 2]));
        solid(props::house(engine, {10.f, 0.f, z + 3.f}, -90.f, {7.f, 3.4f + static_cast<float>((i + 1) % 2), 6.5f},
                           walls[(i + 2) % 4], roofs[(i + 1) % 2]));
    }
    // Lamps stand at z 2, 16, 30 and 44 and trees at 8, 22, 36 and 50, so the two alternate down
    // the street on opposite sides.
    for (int i = 0; i < 4; ++i) {
        props::streetLamp(engine, {-4.4f, 0.f, 2.f + 14.f * static_cast<float>(i)}, true)
            .transform()
            .setAngles({0.f, 90.f, 0.f});
        props::tree(engine, {5.5f, 0.f, 8.f + 14.f * static_cast<float>(i)}, 5.f);
    }
    solid(props::car(engine, {2.2f, 0.f, 14.f}, 8.f, Color::rgba8(120, 36, 32)));
    solid(props::car(engine, {-2.0f, 0.f, 30.f}, 175.f, Color::rgba8(60, 80, 110)));
    solid(props::fence(engine, {-6.f, 0.f, -2.f}, {-6.f, 0.f, 50.f}, 1.1f));

    // The position and angles below are local, so with a cameraParent the view moves and turns
    // with that object.
    SceneObject& camera = engine.createObject("Camera", cameraParent);
    camera.setTag("MainCamera");
    camera.transform().setLocalPosition({0.f, 2.2f, -7.f});
    camera.transform().setLocalAngles({6.f, 0.f, 0.f});
    auto& cam = camera.addComponent<Camera>();
    cam.fieldOfView = 55.f;
    cam.farClip = 200.f;
    return camera;
}

Button& button(SceneObject& parent, const char* name, const RectLayout& layout, const char* label, float fontSize) {
    Button& b = createButton(parent, name, layout, label, fontSize);
    // The colours go on after createButton has made the parts. Both lookups are tested, so a
    // button without a plate or a label simply keeps what it has.
    if (auto* plate = b.object().getComponent<Image>()) plate->color = kButton;
    if (auto* text = b.object().findInSubtree<Text>()) text->color = kTextColor;
    return b;
}

LoadingScreen loadingScreen(Engine& engine) {
    LoadingScreen screen;
    SceneObject& canvas = createCanvas(engine, "Loading Canvas", kReference);
    createShade(canvas, "Shade", Color{0.03f, 0.03f, 0.04f, 0.92f});
    Text& title = createText(canvas, "Title", RectLayout::at({0.5f, 0.5f}, {0.f, 150.f}, {1200.f, 120.f}),
                             "LOADING", 72.f);
    title.bold = true;
    title.color = kTextColor;
    // The tip starts empty and is returned in the struct, so the caller can fill it for each load.
    screen.tip = &createText(canvas, "Tip", RectLayout::at({0.5f, 0.5f}, {0.f, 10.f}, {1400.f, 150.f}), "", 40.f);
    screen.tip->color = kTextColor;
    screen.bar = &createSlider(canvas, "Progress", RectLayout::at({0.5f, 0.5f}, {0.f, -140.f}, {1100.f, 36.f}), false);
    screen.bar->setValueWithoutNotify(0.f);
    // The fill is reached by its path under the slider, so renaming either part in the slider's
    // builder would leave the bar in its default colour without any error.
    if (SceneObject* fill = screen.bar->object().findChild("Fill Area/Fill"))
        if (auto* img = fill->getComponent<Image>()) img->color = kAccent;
    canvas.setActive(false);
    screen.canvas = &canvas;
    return screen;
}

void saveProblemNotice(Engine& engine) {
    SceneObject& canvas = createCanvas(engine, "Save Notice Canvas", kReference);
    // Above the menus, the loading screen and every panel, so it is read whatever is shown.
    canvas.getComponent<Canvas>()->sortingOrder = 1000;
    SceneObject& panel = createUiObject(canvas, "Notice", RectLayout::at({0.5f, 1.f}, {0.f, -20.f}, {1760.f, 120.f}));
    // Nothing here takes a press: the controls under it keep working.
    createImage(panel, "Plate", RectLayout::stretch(), Color{0.45f, 0.05f, 0.03f, 0.92f}).catchesPointer = false;
    Text& message = createText(panel, "Message", RectLayout::stretch(20.f), "", 36.f);
    message.color = kTextColor;
    panel.setActive(false);
    // The component sits on the canvas, which stays active, and not on the panel, which starts
    // inactive. Showing or hiding the panel therefore never switches off the object that carries
    // the component.
    auto& notice = canvas.addComponent<SaveProblemNotice>();
    notice.panel = panel;
    notice.message = message;
}

} // namespace holdout::menupieces
