// Frames per second of a small town block: a ground plane and ~10,000 lit triangles under
// fog, a sun and eight street lamps, drawn at 1280x720 into a hidden window and presented.
// Run under a display, e.g.:
//   xvfb-run -a -s "-screen 0 2560x1440x24" ./render_bench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
// Argument 0 draws without the screen-effects layer, 1 with it.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshDrawable.h"
#include "platform/render/ScreenEffects.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Renderer.h"
#include "FrameBench.h"
#include "platform/services/PlatformServices.h"

#include <benchmark/benchmark.h>

namespace {

using namespace holdout;
using namespace holdout::bench;

// Fills an engine with the fixed scene that both benchmark arguments share; post only decides
// whether the ScreenEffects object is added at the end, so the two results differ by that layer
// alone. The Atmosphere service must be registered before this runs.
void buildScene(Engine& engine, bool post) {
    Atmosphere& settings = engine.service<Atmosphere>();
    settings.ambientLight = Color::rgba8(125, 111, 88);
    settings.fog = true;
    settings.fogColor = Color::rgba8(189, 159, 149);
    settings.fogDensity = 0.01f;
    settings.skybox = Material::skyGradient({});

    SceneObject& cam = engine.createObject("Main Camera");
    cam.transform().setPosition({0.f, 6.f, -30.f});
    cam.transform().lookAt({0.f, 0.f, 10.f});
    cam.addComponent<Camera>();

    SceneObject& sun = engine.createObject("Sun");
    sun.transform().setAngles({50.f, 30.f, 0.f});
    Light& sunLight = sun.addComponent<Light>();
    sunLight.type = LightType::Directional;
    sunLight.intensity = 0.8f;

    // 20 divisions a side give 20 x 20 x 2 = 800 triangles, the ground's share of the total below.
    engine.createObject("Ground").addComponent<MeshDrawable>(Mesh::plane({120.f, 120.f}, 20),
                                                           Material::lit(Color::rgba8(90, 95, 80)));
    // 48 low-poly spheres of 192 triangles: 9,216 triangles, 10,016 with the ground.
    const std::shared_ptr<const Mesh> ball = Mesh::sphere(1.5f, 12, 8);
    // One mesh and one material serve all 48 props, so the props differ only in position.
    const auto paint = Material::lit(Color::rgba8(180, 150, 120));
    for (int i = 0; i < 48; ++i) {
        SceneObject& o = engine.createObject("Prop");
        // Eight columns 6 apart (x from -21 to 21) and six rows 8 apart (z from -10 to 30): i = 13
        // is column 5, row 1, at x = 9, z = -2.
        o.transform().setPosition({static_cast<float>(i % 8) * 6.f - 21.f, 1.5f, static_cast<float>(i / 8) * 8.f - 10.f});
        o.addComponent<MeshDrawable>(ball, paint);
    }
    for (int i = 0; i < 8; ++i) {
        SceneObject& lamp = engine.createObject("Street lamp");
        // Lamps stand in facing pairs, four rows 10 apart: i = 5 goes to x = 12, z = 10 and, being
        // odd, is a spot; the even ones at x = -12 are point lights.
        lamp.transform().setPosition({i % 2 ? 12.f : -12.f, 5.f, static_cast<float>(i / 2) * 10.f - 10.f});
        lamp.transform().setAngles({90.f, 0.f, 0.f});
        Light& l = lamp.addComponent<Light>();
        l.type = i % 2 ? LightType::Spot : LightType::Point;
        l.color = Color::rgba8(255, 220, 160);
        l.intensity = 2.f;
        l.range = 14.f;
        l.spotAngle = 70.f;
    }
    if (post) engine.createObject("ScreenEffects").addComponent<ScreenEffects>();
}

void litFoggedScene(benchmark::State& state) {
    Window window;
    if (!openBenchWindow(state, window)) return;
    {
        // The inner scope destroys the engine, and the scene with it, before the window is closed.
        Engine engine;
        registerPlatformServices(engine, ServiceSelection::only({PlatformService::Input, PlatformService::ScreenOverlay,
                                                                 PlatformService::Atmosphere,
                                                                 PlatformService::Renderer}));
        Renderer& renderer = engine.service<Renderer>();
        if (!attachRenderer(state, renderer, window)) return;
        // Built once, after the renderer is attached and ahead of timeFrames, so scene set-up
        // stays out of that call.
        buildScene(engine, state.range(0) != 0);
        timeFrames(state, engine, window, renderer);
        renderer.detach();
    }
    window.close();
}
// Real time counts the waiting done while a frame is drawn and presented, which CPU time would
// miss.
BENCHMARK(litFoggedScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
