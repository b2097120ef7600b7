// One frame of fixed length (one physics step) of a town with N of the game's own zombies
// chasing the player: their components, navigation agents, kinematic bodies with body-part
// colliders, sight checks, animation and 3D sound, on a 200 x 200 town of houses.
#include "TownLayout.h"

#include "content/ZombieFigures.h"
#include "enemies/EnemyLayers.h"
#include "enemies/ObjectPooler.h"
#include "enemies/Zombie.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/services/PlatformServices.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace holdout;
using namespace holdout::bench;

namespace {

constexpr float kStep = 0.02f;

void buildTown(Engine& engine) {
    SceneObject& ground = engine.createObject("ground");
    ground.addComponent<NavMeshSource>(NavMeshSource::Kind::Walkable).setPlane(vec2(townSize));
    ground.addComponent<BoxCollider>(vec3(townSize, 0.2f, townSize), vec3(0.f, -0.1f, 0.f));
    for (const TownBox& b : townBoxes()) {
        SceneObject& o = engine.createObject("house");
        o.transform().setPlacement(b.foot, quatFromEuler(vec3(0.f, b.yawDegrees, 0.f)));
        o.addComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle).setBox(b.size, vec3(0.f, b.size.y * 0.5f, 0.f));
        o.addComponent<BoxCollider>(b.size, vec3(0.f, b.size.y * 0.5f, 0.f));
    }
}

void BM_ZombiesChasing(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Random::seed(5);
    nilaiplayer.areadengarzombie = 20.f;
    Engine engine;
    registerPlatformServices(engine);
    engine.time().setFixedDeltaTime(kStep);
    buildTown(engine);
    NavigationWorld& nav = engine.service<NavigationWorld>();
    NavMeshSettings settings = nav.settings();
    settings.crowdCapacity = std::max(512, n + 16);
    nav.setSettings(settings);
    nav.build();

    SceneObject& registry = engine.createObject("Registry");
    Item& item = registry.addComponent<Item>();
    SceneObject& player = engine.createObject("Player");
    player.setTag("Player");
    player.addComponent<CapsuleCollider>(0.4f, 1.8f, vec3(0.f, 0.9f, 0.f));
    const std::optional<NavHit> middle = nav.samplePosition(vec3(0.f), 30.f);
    player.transform().setPosition(middle ? middle->position : vec3(0.f));
    item.player = ObjectRef(player);
    item.folderzombie = ObjectRef(engine.createObject("folderzombie"));
    ZombiePoolSizes sizes;
    sizes.walkers = 0;
    sizes.runners = 0;
    sizes.pln = 0;
    sizes.mob = n; // they chase as soon as they wake
    addZombiePools(engine, &player, sizes);
    engine.runFrames(1, kStep);
    ObjectPooler* pool = ObjectPooler::instance.get();
    // Spread out on the mesh round the player, up to 90 units away.
    for (int i = 0; i < n; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        const float r = 15.f + 75.f * static_cast<float>((i * 37) % 100) / 100.f;
        const vec3 want = player.transform().position() + vec3(std::cos(angle) * r, 0.f, std::sin(angle) * r);
        const std::optional<NavHit> at = nav.samplePosition(want, 10.f);
        pool->SpawnFromPool("mob", at ? at->position : want, identityQuat());
    }
    engine.runFrames(static_cast<int>(3.5f / kStep), kStep); // awake and chasing
    for (auto _ : state) engine.frame(kStep);
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_ZombiesChasing)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
