// Frames per second of the town as the player sees it at 1280x720: the player stands at the west
// end of the longest street (216 units) and looks down it, with the HUD over the view. The first
// argument 0 draws with the light effect off, 1 with it on; the second is the render scale in
// percent (the cameras' image, stretched over the window). 0/60 is what the settings' Low quality
// preset draws with (kLowQualityDrawing). Run under a display, e.g.:
//   xvfb-run -a -s "-screen 0 2560x1440x24" ./town_frame_bench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
// HOLDOUT_BENCH_SHOT=FILE writes the last timed frame to a PNG, to see what was measured.
#include "FrameBench.h"
#include "ScratchDataDir.h"
#include "content/GameScenes.h"
#include "content/sounds/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/input/Input.h"
#include "platform/input/Window.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/Renderer.h"
#include "platform/services/PlatformServices.h"
#include "state/SceneIndex.h"
#include "state/nilaiplayer.h"
#include "state/storagefunction.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace holdout;
using namespace holdout::bench;

void townFrame(benchmark::State& state) {
    Window window;
    if (!openBenchWindow(state, window)) return;
    {
        const ScratchDataDir data("town-frame"); // the scene saves as it starts
        resetNilaiPlayer();
        Engine engine;
        if (!startDrawnGame(state, engine, window)) return;
        Input& input = engine.service<Input>();
        Renderer& renderer = engine.service<Renderer>();
        engine.scenes().loadScene(kTownScene);
        NavigationWorld& nav = engine.service<NavigationWorld>();
        for (int i = 0; i < 600 && !nav.hasMesh(); ++i) {
            window.pumpEvents(input);
            engine.frame(1.f / 60.f);
        }
        SceneObject* player = engine.findObject("Player");
        if (!player) {
            state.SkipWithError("the town has no Player");
            return;
        }
        // The street along z = -100 runs from x = -108 to 108.
        player->transform().setPosition(vec3(-104.f, 0.f, -100.f));
        player->transform().lookAt(vec3(108.f, 0.f, -100.f));
        if (state.range(0) != 0)
            if (SceneObject* effect = engine.findObjectAnywhere("postprocessing")) effect->setActive(true);
        RenderOptions options;
        options.renderScale = static_cast<float>(state.range(1)) / 100.f;
        options.screenEffects = state.range(0) != 0;
        renderer.setOptions(options);
        timeFrames(state, engine, window, renderer);
        state.counters["post"] = renderer.stats().postProcessed ? 1 : 0;
        if (const char* shot = std::getenv("HOLDOUT_BENCH_SHOT"))
            renderer.saveScreenshot(std::string(shot) + (state.range(0) ? "-post.png" : ".png"));
        renderer.detach();
        storagefunction::sgtstorage = {};
    }
    resetNilaiPlayer();
    window.close();
}
BENCHMARK(townFrame)
    ->ArgNames({"lighteffect", "scale"})
    ->Args({0, 100})
    ->Args({1, 100})
    ->Args({0, 60})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
