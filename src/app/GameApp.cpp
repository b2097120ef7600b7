#include "app/GameApp.h"

#include "content/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace holdout {
namespace {

std::atomic<bool> gQuit{false};

void onSignal(int) { gQuit = true; }

// A headless run keeps the whole world and logic and leaves out the window, the renderer and
// the sound device. With a frame count it runs as fast as it can with a fixed frame time, so
// runs repeat exactly; without one it keeps real time until it is stopped.
int runHeadless(Engine& engine, const CommandLine& options) {
    constexpr float kFrame = 1.f / 60.f;
    if (options.frames) {
        for (long i = 0; i < *options.frames && !gQuit; ++i) engine.frame(kFrame);
        return 0;
    }
    auto next = std::chrono::steady_clock::now();
    while (!gQuit) {
        engine.frame(kFrame);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

} // namespace

int runGame(const CommandLine& options) {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    if (options.dataDir) Files::setPersistentDataPath(*options.dataDir);
    if (options.seed) Random::seed(*options.seed);

    Engine engine;
    registerGameScenes(engine);
    if (!engine.scenes().hasScene(options.scene)) {
        std::fprintf(stderr, "holdout: there is no scene %d (0 menu, 1 town, 2 shop)\n", options.scene);
        return 2;
    }
    engine.scenes().loadScene(options.scene);
    return runHeadless(engine, options);
}

} // namespace holdout
