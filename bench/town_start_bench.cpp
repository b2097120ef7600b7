// The wait a player has from pressing New Game in the main menu to the first frame of play in
// the town, drawn at 1280x720 in a hidden window with the frames following real time. The
// loading screen holds its tip for a fixed second before it loads; "after_wait_ms" is the rest,
// the part the game's own work makes (the town's layout read and built, the navigation mesh,
// the first frames drawn). Run under a display, e.g.:
//   xvfb-run -a -s "-screen 0 2560x1440x24" ./town_start_bench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include "FrameBench.h"
#include "ScratchDataDir.h"
#include "app/BotFingers.h"
#include "content/GameScenes.h"
#include "content/sounds/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/services/PlatformServices.h"
#include "state/SceneIndex.h"
#include "state/nilaiplayer.h"
#include "town/manager.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace holdout;
using namespace holdout::bench;
using Clock = std::chrono::steady_clock;

constexpr double kLoadingScreenWait = 1000.0; // ms the tip is held before the load starts

void newGameToPlay(benchmark::State& state) {
    Window window;
    if (!openBenchWindow(state, window)) return;
    double totalMs = 0.0, firstFrameMs = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const ScratchDataDir data("town-start-bench");
        resetNilaiPlayer();
        nilaiplayer.sudahperingatan = true; // the warning was closed earlier in this launch
        Engine engine;
        if (!startDrawnGame(state, engine, window)) return;
        Input& input = engine.service<Input>();
        Renderer& renderer = engine.service<Renderer>();
        engine.scenes().loadScene(kMainMenuScene);
        for (int i = 0; i < 10; ++i) {
            window.pumpEvents(input);
            engine.frame(1.f / 60.f);
        }
        BotFingers finger(engine);
        SceneObject* button = engine.findObject("New Game");
        if (!button || !finger.tap(*button)) {
            state.SkipWithError("the New Game button cannot be pressed");
            return;
        }
        const Clock::time_point pressed = Clock::now();
        Clock::time_point last = pressed;
        // The press is seen by the next frame; play has begun with the first frame drawn after
        // the town became the active scene with its controller in place.
        while (true) {
            window.pumpEvents(input);
            const Clock::time_point now = Clock::now();
            engine.frame(std::chrono::duration<float>(now - last).count());
            last = now;
            if (engine.scenes().activeSceneIndex() == kTownScene && manager::sgtmanager.get()) {
                window.pumpEvents(input);
                const Clock::time_point before = Clock::now();
                engine.frame(std::chrono::duration<float>(before - last).count());
                firstFrameMs += std::chrono::duration<double, std::milli>(Clock::now() - before).count();
                break;
            }
            if (std::chrono::duration<double>(now - pressed).count() > 30.0) {
                state.SkipWithError("the town did not start within 30 s");
                return;
            }
        }
        totalMs += std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
        ++runs;
        renderer.detach();
    }
    resetNilaiPlayer();
    window.close();
    const double mean = runs ? totalMs / runs : 0.0;
    state.counters["total_ms"] = mean;
    state.counters["after_wait_ms"] = mean - kLoadingScreenWait;
    state.counters["first_frame_ms"] = runs ? firstFrameMs / runs : 0.0; // the first frame of play alone
}
BENCHMARK(newGameToPlay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
