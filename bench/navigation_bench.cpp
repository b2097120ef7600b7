// Navigation: building the mesh of a 200 x 200 town (on the main thread, and on a worker with
// only the gathering left on the main thread), and crowd steps with 200 agents chasing one target.
#include "TownLayout.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/services/PlatformServices.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace holdout;
using namespace holdout::bench;

namespace {

void buildTown(Engine& engine) {
    SceneObject& ground = engine.createObject("ground");
    ground.addComponent<NavMeshSource>(NavMeshSource::Kind::Walkable).setPlane(vec2(townSize));
    for (const TownBox& b : townBoxes()) {
        SceneObject& o = engine.createObject("box");
        o.transform().setPlacement(b.foot, quatFromEuler(vec3(0.f, b.yawDegrees, 0.f)));
        o.addComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle).setBox(b.size, vec3(0.f, b.size.y * 0.5f, 0.f));
    }
}

// The town with the build spread over state.range(0) threads.
NavigationWorld& townWorld(Engine& engine, const benchmark::State& state) {
    buildTown(engine);
    NavigationWorld& world = engine.service<NavigationWorld>();
    NavMeshSettings settings = world.settings();
    settings.buildThreads = static_cast<int>(state.range(0));
    world.setSettings(settings);
    return world;
}

void reportMesh(benchmark::State& state, const NavigationWorld& world) {
    const NavigationWorld::Stats s = world.stats();
    state.counters["tiles"] = s.tiles;
    state.counters["polygons"] = s.polygons;
    state.counters["gather_ms"] = s.gatherMilliseconds;
    state.counters["recast_ms"] = s.buildMilliseconds;
    state.counters["install_ms"] = s.installMilliseconds;
}

void BM_NavMeshBuildTown(benchmark::State& state) {
    Engine engine;
    registerPlatformServices(engine, ServiceSelection::only({PlatformService::NavigationWorld}));
    NavigationWorld& world = townWorld(engine, state);
    for (auto _ : state) world.build();
    reportMesh(state, world);
}
BENCHMARK(BM_NavMeshBuildTown)->Arg(1)->Arg(2)->Arg(4)->ArgName("threads")->Unit(benchmark::kMillisecond);

// What a background build costs the main thread when it starts: gathering the sources and
// starting the worker. Putting the finished tiles in place, later, is the install_ms counter;
// the worker's own time is recast_ms.
void BM_NavMeshBuildTownBackgroundStart(benchmark::State& state) {
    Engine engine;
    registerPlatformServices(engine, ServiceSelection::only({PlatformService::NavigationWorld}));
    NavigationWorld& world = townWorld(engine, state);
    double installMs = 0.0;
    for (auto _ : state) {
        world.buildInBackground();
        state.PauseTiming();
        world.waitForBuild();
        installMs += world.stats().installMilliseconds;
        state.ResumeTiming();
    }
    reportMesh(state, world);
    state.counters["install_ms"] = installMs / static_cast<double>(state.iterations());
}
// Each timed start is followed by a whole untimed build: a fixed count keeps the run short.
BENCHMARK(BM_NavMeshBuildTownBackgroundStart)->Arg(1)->ArgName("threads")->Iterations(8)->Unit(benchmark::kMillisecond);

// Start to finish of a background build: gather, worker, install.
void BM_NavMeshBuildTownBackgroundTotal(benchmark::State& state) {
    Engine engine;
    registerPlatformServices(engine, ServiceSelection::only({PlatformService::NavigationWorld}));
    NavigationWorld& world = townWorld(engine, state);
    for (auto _ : state) {
        world.buildInBackground();
        world.waitForBuild();
    }
    reportMesh(state, world);
}
BENCHMARK(BM_NavMeshBuildTownBackgroundTotal)->Arg(1)->Arg(2)->Arg(4)->ArgName("threads")->Unit(benchmark::kMillisecond);

// 200 agents spread over the streets, chasing a target that walks up and down the middle street.
class ChaseFixture {
public:
    ChaseFixture() {
        registerPlatformServices(engine, ServiceSelection::only({PlatformService::NavigationWorld}));
        buildTown(engine);
        NavigationWorld& world = engine.service<NavigationWorld>();
        world.build();
        for (int i = 0; i < 200; ++i) {
            const float along = -90.f + static_cast<float>((i * 37) % 180);
            const float street = streetLine(1 + i % 7) + static_cast<float>(i % 3) - 1.f;
            const vec3 wanted = i % 2 ? vec3(street, 0.f, along) : vec3(along, 0.f, street);
            const auto spot = world.samplePosition(wanted, 5.f);
            SceneObject& o = engine.createObject("zombie");
            o.transform().setPosition(spot ? spot->position : wanted);
            auto& agent = o.addComponent<NavAgent>();
            const bool runner = i % 3 == 0;
            agent.setSpeed(runner ? 5.5f + static_cast<float>(i % 5) * 0.5f : 1.25f);
            agent.setStoppingDistance(2.f);
            agents.push_back(&agent);
        }
    }
    vec3 target() const {
        const float z = 50.f * std::sin(static_cast<float>(frames) * dt * 0.08f);
        return vec3(0.f, 1.f, z);
    }
    // One game step as zombies make it: each agent is sent after the target and asked how far it is.
    float chaseStep() {
        const vec3 t = target();
        float sum = 0.f;
        for (NavAgent* a : agents) {
            a->setDestination(t);
            sum += a->remainingDistance();
        }
        return sum;
    }
    void crowdStep() {
        engine.service<NavigationWorld>().frameTick(dt);
        ++frames;
    }

    Engine engine;
    std::vector<NavAgent*> agents;
    long frames = 0;
    static constexpr float dt = 1.f / 60.f;
};

// The crowd update alone (destinations given each step but not timed).
void BM_CrowdUpdate200Chasing(benchmark::State& state) {
    ChaseFixture fixture;
    for (int i = 0; i < 120; ++i) { // two seconds in: everyone has a path and is under way
        fixture.chaseStep();
        fixture.crowdStep();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.chaseStep());
        const auto started = std::chrono::steady_clock::now();
        fixture.crowdStep();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
}
BENCHMARK(BM_CrowdUpdate200Chasing)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole step: 200 destinations, 200 remaining distances and the crowd update.
void BM_CrowdChaseStep200(benchmark::State& state) {
    ChaseFixture fixture;
    for (int i = 0; i < 120; ++i) {
        fixture.chaseStep();
        fixture.crowdStep();
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.chaseStep());
        fixture.crowdStep();
    }
}
BENCHMARK(BM_CrowdChaseStep200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
