#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

using namespace holdout;

namespace {

struct Spin : ComponentOf<Spin> {
    void onTick() override { transform().setLocalScale(vec3(1.f)); }
};

// A steady fire of clones, each destroyed after its own delay: state.range(0) wait at any time.
void BM_FrameWithShellsWaitingToGo(benchmark::State& state) {
    Engine engine;
    SceneObject& shell = engine.createTemplate("shell");
    shell.addComponent<Spin>();
    engine.createObject("body", &shell);
    const int waiting = static_cast<int>(state.range(0));
    constexpr float kFrame = 1.f / 60.f;
    const double life = kFrame * 60.0; // each stays one second
    const int perFrame = waiting / 60;
    for (int i = 0; i < waiting; ++i) engine.destroy(engine.cloneObject(shell), life * (i + 1) / waiting);
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) engine.destroy(engine.cloneObject(shell), life);
        engine.frame(kFrame);
    }
    state.counters["objects"] = static_cast<double>(engine.rootObjects().size());
}
BENCHMARK(BM_FrameWithShellsWaitingToGo)->Arg(300)->Arg(1200)->Unit(benchmark::kMicrosecond);

} // namespace
