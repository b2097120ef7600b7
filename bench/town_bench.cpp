// Loading the town as a day starts, headless: the layout file read and checked, the scene's
// objects built (the first frame's set-up included), and the navigation mesh, built on its worker
// while frames go on, in place. The counters split the time: "load_ms" is the main thread's load
// (the part a loading screen would stall on), "mesh_wait_ms" the rest until the mesh is ready.
//   town_bench --benchmark_repetitions=7 --benchmark_report_aggregates_only=true
#include "content/GameScenes.h"
#include "content/sounds/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/services/PlatformServices.h"
#include "state/SceneIndex.h"
#include "state/storagefunction.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

using namespace holdout;
using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void BM_TownLoad(benchmark::State& state) {
    // The town's storage bridge saves as it starts; keep that away from the player's own save.
    const auto data = std::filesystem::temp_directory_path() / ("holdout-town-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    Files::setDataDirectory(data);
    double loadMs = 0.0, waitMs = 0.0;
    {
        Engine engine;
        registerPlatformServices(engine);
        engine.registerService<GameSounds>();
        registerGameScenes(engine);
        NavigationWorld& nav = engine.service<NavigationWorld>();
        for (auto _ : state) {
            const auto start = Clock::now();
            engine.scenes().loadScene(kTownScene);
            engine.frame(1.f / 60.f);
            const auto loaded = Clock::now();
            // Frames go on while the mesh is built, as the loading screen's would.
            while (!nav.hasMesh()) engine.frame(1.f / 60.f);
            const auto ready = Clock::now();
            loadMs += millisecondsBetween(start, loaded);
            waitMs += millisecondsBetween(loaded, ready);
            if (engine.scenes().activeSceneIndex() != kTownScene) state.SkipWithError("the town did not load");
        }
        const NavigationWorld::Stats s = nav.stats();
        state.counters["tiles"] = s.tiles;
        state.counters["mesh_build_ms"] = s.buildMilliseconds;
        storagefunction::sgtstorage = {};
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadMs / n;
    state.counters["mesh_wait_ms"] = waitMs / n;
    Files::setDataDirectory({});
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_TownLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
