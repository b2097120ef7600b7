// Without a window the renderer draws nothing, and the rest of the frame goes on as usual.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshDrawable.h"
#include "platform/render/ScreenEffects.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenOverlay.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

// Adds one untextured quad in each GUI pass its object takes part in, so the length of the
// overlay's list shows how many passes it holds.
struct Crosshair : ComponentOf<Crosshair> {
    void onGuiPass() override { engine().service<ScreenOverlay>().draw().drawTexture({10.f, 20.f, 4.f, 10.f}, nullptr); }
};

TEST(RendererHeadless, DrawsNothingButTheOverlayListIsCollected) {
    Engine engine;
    engine.registerService<ScreenOverlay>();
    Renderer& renderer = engine.registerService<Renderer>();
    // With a camera, a mesh and screen effects in place, the zero counts below come from the
    // missing window and not from an empty scene.
    engine.createObject("Camera").addComponent<Camera>();
    engine.createObject("Box").addComponent<MeshDrawable>(Mesh::box(vec3(1.f)), Material::lit({}));
    engine.createObject("ScreenEffects").addComponent<ScreenEffects>();
    SceneObject& hud = engine.createObject("Hud");
    hud.addComponent<Crosshair>();

    // A list that was not emptied between frames would hold three quads here, one from each pass.
    engine.runFrames(3, 1.f / 60.f);
    EXPECT_FALSE(renderer.attached());
    EXPECT_EQ(renderer.stats().cameras, 0);
    EXPECT_EQ(renderer.stats().drawCalls, 0);
    const auto& quads = engine.service<ScreenOverlay>().draw().quads();
    ASSERT_EQ(quads.size(), 1u) << "one frame's quads, not three";
    EXPECT_EQ(quads[0].screen, (Rect{10.f, 20.f, 4.f, 10.f}));

    // The list keeps the last frame's quad until another frame runs, and in that one the inactive
    // object adds nothing.
    hud.setActive(false);
    engine.frame(1.f / 60.f);
    EXPECT_TRUE(engine.service<ScreenOverlay>().draw().quads().empty());

    // Set up before the calls below so that it catches the warning they log.
    LogCapture log;
    EXPECT_EQ(renderer.captureFrame().width, 0);
    EXPECT_FALSE(renderer.saveScreenshot("never-written.png"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "screenshot: nothing to capture without a window"));
}

TEST(Atmosphere, EachSceneStartsFromTheDefaults) {
    Engine engine;
    Atmosphere& settings = engine.registerService<Atmosphere>();
    // A separate instance, not the registered service, so what a scene sets leaves it untouched as
    // the reference.
    const Atmosphere defaults(engine);
    engine.scenes().registerScene(0, {"foggy", [](Engine& e) {
        Atmosphere& s = e.service<Atmosphere>();
        s.fog = true;
        s.fogDensity = 0.03f;
        s.ambientLight = Color::rgba8(166, 166, 143);
        s.skybox = Material::skyGradient({});
    }});
    // Sets nothing, so whatever holds after it loads was not chosen by this scene.
    engine.scenes().registerScene(1, {"plain", [](Engine&) {}});
    engine.scenes().loadScene(0);
    // Without proof that the first scene's values took hold, the comparisons after the second load
    // could pass trivially.
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.ambientLight, Color::rgba8(166, 166, 143));
    engine.scenes().loadScene(1);
    EXPECT_EQ(settings.fog, defaults.fog);
    EXPECT_EQ(settings.fogDensity, defaults.fogDensity);
    EXPECT_EQ(settings.ambientLight, defaults.ambientLight);
    EXPECT_EQ(settings.skybox, nullptr);
}

} // namespace
} // namespace holdout
