// Frames per second of the main menu as the player sees it: the street backdrop under fog and
// lamps behind the title and buttons, drawn at 1280x720 into a hidden window and presented.
// Run under a display, e.g.:
//   xvfb-run -a -s "-screen 0 2560x1440x24" ./menu_bench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
// Argument 0 draws with the light effect off, 1 with it on (the screen-effects layer).
#include "content/GameScenes.h"
#include "content/sounds/GameSounds.h"
#include "state/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/input/Input.h"
#include "platform/input/Window.h"
#include "platform/render/Renderer.h"
#include "FrameBench.h"
#include "ScratchDataDir.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Toggle.h"
#include "state/nilaiplayer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace holdout;
using namespace holdout::bench;

void mainMenu(benchmark::State& state) {
    Window window;
    if (!openBenchWindow(state, window)) return;
    {
        const ScratchDataDir data("menu-bench"); // the scene saves as it starts
        resetNilaiPlayer();
        nilaiplayer.sudahperingatan = true; // the warning was closed earlier in this launch
        Engine engine;
        if (!startDrawnGame(state, engine, window)) return;
        Input& input = engine.service<Input>();
        Renderer& renderer = engine.service<Renderer>();
        engine.scenes().loadScene(kMainMenuScene);
        window.pumpEvents(input);
        engine.frame(1.f / 60.f);
        if (state.range(0) != 0)
            if (SceneObject* light = engine.findObject("Light Effect")) light->getComponent<Toggle>()->setIsOn(true);
        timeFrames(state, engine, window, renderer);
        state.counters["post"] = renderer.stats().postProcessed ? 1 : 0;
        renderer.detach();
    }
    resetNilaiPlayer();
    window.close();
}
BENCHMARK(mainMenu)->ArgName("lighteffect")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
