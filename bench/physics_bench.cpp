// The physics world at the size of the town: a 200 x 200 ground, about 300 static boxes
// (houses, cars, fences), 40 trigger zones and 200 kinematic capsules walking about.
//   physics_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/PlatformServices.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace holdout;

namespace {

constexpr float stepLength = 0.02f;

struct Walker {
    SceneObject* object;
    vec3 center;
    float radius;
    float phase;
};

class Town {
public:
    Town() {
        Random::seed(7);
        engine.time().setStepLength(stepLength);
        registerPlatformServices(engine, ServiceSelection::only({PlatformService::PhysicsWorld}));
        world = &engine.service<PhysicsWorld>();
        SceneObject& ground = engine.createObject("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>(vec3(200, 1, 200));
        // Houses on a grid of plots, with cars and fences between them.
        for (int i = 0; i < 100; ++i) place("house", plot(i), {8, 6, 8});
        for (int i = 0; i < 100; ++i) place("car", plot(i) + vec3(6, 0, 0), {2, 1.5f, 4});
        for (int i = 0; i < 100; ++i) place("fence", plot(i) + vec3(0, 0, 6), {10, 1, 0.2f});
        for (int i = 0; i < 40; ++i) {
            SceneObject& zone = place("zone", plot(i * 2 + 1) + vec3(-6, 0, -6), {4, 3, 4});
            zone.getComponent<BoxCollider>()->setTrigger(true);
        }
        for (int i = 0; i < 200; ++i) {
            SceneObject& z = engine.createObject("zombie");
            z.setLayer(8);
            z.addComponent<RigidBody>().setKinematic(true);
            z.addComponent<CapsuleCollider>(0.4f, 1.8f, vec3(0, 0.9f, 0));
            walkers.push_back({&z, vec3(Random::range(-90.f, 90.f), 0, Random::range(-90.f, 90.f)),
                               Random::range(2.f, 8.f), Random::range(0.f, 6.28f)});
        }
        for (int i = 0; i < 200; ++i) {
            const vec3 from(Random::range(-95.f, 95.f), 1.5f, Random::range(-95.f, 95.f));
            const float heading = Random::range(0.f, 6.28f);
            rays.push_back({from, vec3(std::sin(heading), Random::range(-0.2f, 0.05f), std::cos(heading))});
        }
        for (int i = 0; i < 10; ++i) { // the scene runs for a moment before it is measured
            walk();
            world->physicsStep(stepLength);
        }
    }

    // Every walker moves along its circle, as the crowd moves them each step.
    void walk() {
        time += stepLength;
        for (const Walker& w : walkers) {
            const float a = w.phase + time * 1.5f / w.radius;
            w.object->transform().setPlacement(w.center + vec3(std::cos(a), 0, std::sin(a)) * w.radius,
                                                         quatFromEuler({0, glm::degrees(-a), 0}));
        }
    }

    Engine engine;
    PhysicsWorld* world = nullptr;
    std::vector<Walker> walkers;
    struct Ray {
        vec3 from, direction;
    };
    std::vector<Ray> rays;
    float time = 0.f;

private:
    static vec3 plot(int i) { return vec3(-85.f + 17.f * static_cast<float>(i % 10), 0, -85.f + 17.f * static_cast<float>(i / 10)); }

    SceneObject& place(const char* name, const vec3& at, const vec3& size) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at + vec3(0, size.y * 0.5f, 0));
        o.transform().setRotation(quatFromEuler({0, Random::range(-10.f, 10.f), 0}));
        o.addComponent<BoxCollider>(size);
        return o;
    }
};

void PhysicsStepTown(benchmark::State& state) {
    Town town;
    for (auto _ : state) {
        town.walk();
        town.world->physicsStep(stepLength);
    }
}
BENCHMARK(PhysicsStepTown)->Unit(benchmark::kMicrosecond);

void Raycasts200(benchmark::State& state) {
    Town town;
    int hits = 0;
    for (auto _ : state) {
        for (const Town::Ray& r : town.rays) hits += town.world->raycast(r.from, r.direction, 100.f).has_value();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hit share"] = static_cast<double>(hits) / (static_cast<double>(state.iterations()) * 200.0);
}
BENCHMARK(Raycasts200)->Unit(benchmark::kMicrosecond);

void SingleRaycast(benchmark::State& state) {
    Town town;
    size_t i = 0;
    for (auto _ : state) {
        const Town::Ray& r = town.rays[i++ % town.rays.size()];
        benchmark::DoNotOptimize(town.world->raycast(r.from, r.direction, 100.f));
    }
}
BENCHMARK(SingleRaycast)->Unit(benchmark::kNanosecond);

// A zombie's sight check: the colliders on the player's layer within its view radius.
void SightOverlap(benchmark::State& state) {
    Town town;
    SceneObject& player = town.engine.createObject("player");
    player.setLayer(9);
    player.transform().setPosition({-77, 0, -77});
    player.addComponent<CharacterMover>(0.4f, 1.8f, vec3(0, 0.9f, 0));
    size_t i = 0;
    for (auto _ : state) {
        const Walker& w = town.walkers[i++ % town.walkers.size()];
        benchmark::DoNotOptimize(town.world->overlapSphere(w.object->transform().position(), 15.f, LayerBits::of(9)));
    }
}
BENCHMARK(SightOverlap)->Unit(benchmark::kMicrosecond);

// The same sphere around each walker, finding the other walkers (many hits).
void CrowdOverlap(benchmark::State& state) {
    Town town;
    size_t i = 0;
    for (auto _ : state) {
        const Walker& w = town.walkers[i++ % town.walkers.size()];
        benchmark::DoNotOptimize(town.world->overlapSphere(w.object->transform().position(), 15.f, LayerBits::of(8)));
    }
}
BENCHMARK(CrowdOverlap)->Unit(benchmark::kMicrosecond);

// The player's frame at 60 frames a second: two moves (sideways, then forwards) at walking
// speed with a little gravity, as the walking component makes them.
void CharacterFrame(benchmark::State& state) {
    Town town;
    SceneObject& player = town.engine.createObject("player");
    player.transform().setPosition({-70, 0, -77});
    CharacterMover& mover = player.addComponent<CharacterMover>(0.4f, 1.8f, vec3(0, 0.9f, 0));
    const float frame = 1.f / 60.f;
    float heading = 0.f;
    for (auto _ : state) {
        heading += 0.01f; // a circle of about 12 units among the houses
        mover.move(vec3(-std::sin(heading) * 7.f * frame, -0.003f, 0));
        mover.move(vec3(0, -0.003f, std::cos(heading) * 7.f * frame));
    }
    state.counters["grounded"] = mover.isGrounded() ? 1 : 0;
}
BENCHMARK(CharacterFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
