#pragma once
// What the drawing benchmarks share: a hidden 1280x720 window without vsync, the renderer on
// it, and the timed frame loop with its frames-per-second, triangle and draw-call counters.
#include "content/GameScenes.h"
#include "content/sounds/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Window.h"
#include "platform/render/Renderer.h"
#include "platform/services/PlatformServices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <time.h>

namespace holdout::bench {

inline bool openBenchWindow(benchmark::State& state, Window& window) {
    const WindowOptions options = WindowOptions::offscreen(1280, 720);
    if (window.open(options)) return true;
    state.SkipWithError(("no window (run under xvfb-run): " + window.error()).c_str());
    return false;
}

inline bool attachRenderer(benchmark::State& state, Renderer& renderer, Window& window) {
    if (renderer.attach({[&window] { return window.drawableSize(); }, [&window] { window.present(); }})) return true;
    state.SkipWithError(renderer.error().c_str());
    return false;
}

// The game's engine as the program makes it (the platform's services, the game's sounds, its
// scenes), drawing into `window`; false (and the benchmark skipped) when it cannot draw.
inline bool startDrawnGame(benchmark::State& state, Engine& engine, Window& window) {
    registerPlatformServices(engine);
    engine.registerService<GameSounds>();
    if (!attachRenderer(state, engine.service<Renderer>(), window)) return false;
    registerGameScenes(engine);
    return true;
}

// Untimed frames first: uploads, glyph atlases and the batching of still scenery happen there,
// not in the timed loop.
// The process's CPU time over all its threads (the GL driver's rasteriser threads among them), in
// milliseconds: the work a frame costs, which a busy machine changes less than the wall clock.
inline double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

inline void timeFrames(benchmark::State& state, Engine& engine, Window& window, Renderer& renderer) {
    Input& input = engine.service<Input>();
    engine.runFrames(20, 1.f / 60.f);
    const double cpuStart = processCpuMs();
    for (auto _ : state) {
        window.pumpEvents(input);
        engine.frame(1.f / 60.f);
    }
    state.counters["all-thread cpu ms"] = (processCpuMs() - cpuStart) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    state.counters["draws"] = renderer.stats().drawCalls;
    // The pixels shaded, each pass's area once over (the scene's hidden surfaces not counted): the
    // image the cameras draw into, the effects' passes or the stretch, the overlay's quads.
    state.counters["scene px"] = static_cast<double>(renderer.stats().scenePixels);
    state.counters["post px"] = static_cast<double>(renderer.stats().postPixels);
    state.counters["overlay px"] = static_cast<double>(renderer.stats().overlayPixels);
    state.counters["overlay draws"] = static_cast<double>(renderer.stats().overlayDraws);
}

} // namespace holdout::bench
