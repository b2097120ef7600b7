// One game step of the town as the zombies make it: 200 agents chasing one target on the crowd
// (each sets its destination and reads the way left, as a chasing zombie does every physics
// step), 200 line-of-sight ray casts toward the target (up to 30 units), one physics step of the town-sized
// static world with the zombies' kinematic bodies, and the crowd update that moves them.
//   world_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "TownLayout.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/PlatformServices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace holdout;
using namespace holdout::bench;

namespace {

constexpr float stepLength = 0.02f;
constexpr int zombieLayer = 8;
constexpr float viewRadius = 30.f;

class TownWorld {
public:
    TownWorld() {
        engine.time().setStepLength(stepLength);
        registerPlatformServices(
            engine, ServiceSelection::only({PlatformService::PhysicsWorld, PlatformService::NavigationWorld}));
        physics = &engine.service<PhysicsWorld>();
        navigation = &engine.service<NavigationWorld>();
        SceneObject& ground = engine.createObject("ground");
        ground.transform().setPosition(vec3(0.f, -0.5f, 0.f));
        ground.addComponent<BoxCollider>(vec3(townSize, 1.f, townSize));
        ground.addComponent<NavMeshSource>(NavMeshSource::Kind::Walkable).setPlane(vec2(townSize), vec3(0.f, 0.5f, 0.f));
        for (const TownBox& b : townBoxes()) {
            SceneObject& o = engine.createObject("box");
            o.transform().setPlacement(b.foot, quatFromEuler(vec3(0.f, b.yawDegrees, 0.f)));
            const vec3 middle(0.f, b.size.y * 0.5f, 0.f);
            o.addComponent<BoxCollider>(b.size, middle);
            o.addComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle).setBox(b.size, middle);
        }
        navigation->build();

        for (int i = 0; i < 200; ++i) {
            const float along = -90.f + static_cast<float>((i * 37) % 180);
            const float street = streetLine(1 + i % 7) + static_cast<float>(i % 3) - 1.f;
            const vec3 wanted = i % 2 ? vec3(street, 0.f, along) : vec3(along, 0.f, street);
            const auto spot = navigation->samplePosition(wanted, 5.f);
            SceneObject& z = engine.createObject("zombie");
            z.setLayer(zombieLayer);
            z.transform().setPosition(spot ? spot->position : wanted);
            z.addComponent<RigidBody>().setKinematic(true);
            z.addComponent<CapsuleCollider>(0.4f, 1.8f, vec3(0.f, 0.9f, 0.f));
            auto& agent = z.addComponent<NavAgent>();
            agent.setSpeed(i % 3 == 0 ? 5.5f + static_cast<float>(i % 5) * 0.5f : 1.25f);
            agent.setStoppingDistance(2.f);
            zombies.push_back(&agent);
        }
        for (int i = 0; i < 100; ++i) step(); // two seconds in: every zombie is under way
    }

    // The player walks up and down the middle street.
    vec3 target() const { return vec3(0.f, 1.f, 50.f * std::sin(static_cast<float>(steps) * stepLength * 0.08f)); }

    float chase() {
        const vec3 t = target();
        float left = 0.f;
        for (NavAgent* z : zombies) {
            z->setDestination(t);
            left += z->remainingDistance();
        }
        return left;
    }

    // Each zombie looks toward the player past the buildings, as far as it can see (its own
    // layer left out).
    int look() {
        const vec3 t = target();
        int blocked = 0;
        for (NavAgent* z : zombies) {
            const vec3 eye = z->transform().position() + vec3(0.f, 1.6f, 0.f);
            const float d = glm::distance(eye, t);
            if (d > 1e-3f)
                blocked += physics->raycast(eye, (t - eye) / d, std::min(d, viewRadius), ~LayerBits::of(zombieLayer)).has_value();
        }
        return blocked;
    }

    void step() {
        benchmark::DoNotOptimize(chase());
        benchmark::DoNotOptimize(look());
        physics->physicsStep(stepLength);
        navigation->frameTick(stepLength);
        ++steps;
    }

    Engine engine;
    PhysicsWorld* physics = nullptr;
    NavigationWorld* navigation = nullptr;
    std::vector<NavAgent*> zombies;
    long steps = 0;
};

using Clock = std::chrono::steady_clock;
double microseconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::micro>(b - a).count(); }

void BM_TownStep200Zombies(benchmark::State& state) {
    TownWorld world;
    double chaseUs = 0, raysUs = 0, physicsUs = 0, crowdUs = 0;
    int blocked = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(world.chase());
        const auto t1 = Clock::now();
        blocked += world.look();
        const auto t2 = Clock::now();
        world.physics->physicsStep(stepLength);
        const auto t3 = Clock::now();
        world.navigation->frameTick(stepLength);
        const auto t4 = Clock::now();
        ++world.steps;
        chaseUs += microseconds(t0, t1);
        raysUs += microseconds(t1, t2);
        physicsUs += microseconds(t2, t3);
        crowdUs += microseconds(t3, t4);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["chase_us"] = chaseUs / n;
    state.counters["rays_us"] = raysUs / n;
    state.counters["physics_us"] = physicsUs / n;
    state.counters["crowd_us"] = crowdUs / n;
    state.counters["sight_blocked"] = blocked / (n * 200.0);
}
BENCHMARK(BM_TownStep200Zombies)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
