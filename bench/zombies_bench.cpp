// One frame of fixed length (one physics step) of a town with N of the game's own zombies
// chasing the player: their components, navigation agents, kinematic bodies with body-part
// colliders, sight checks, animation and 3D sound, on a 200 x 200 town of houses.
// BM_ZombiesUnderFire is the same with the player holding the rifle's trigger on full auto at the
// nearest of them (the town's own weapon system, rounds topped up so it never reloads); the fallen
// are handed out again at the edge of the crowd, so N stay on the street.
// Every run times the same thousand steps (twenty seconds of the chase from when the crowd woke):
// the crowd closes in round the player as it goes, the first to arrive at the front and the rest
// waiting behind them, so runs of different lengths would compare different parts of the chase.
//   taskset -c 3 ./zombies_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "TownLayout.h"

#include "content/Firearms.h"
#include "content/PlayerWeapons.h"
#include "content/ZombieFigures.h"
#include "content/sounds/GameSounds.h"
#include "enemies/EnemyLayers.h"
#include "enemies/ObjectPooler.h"
#include "enemies/Zombie.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/scenedata/AssetFolder.h"
#include "platform/scenedata/SceneData.h"
#include "platform/services/PlatformServices.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/geometric.hpp>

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

// Where the i-th of n zombies is placed: round the player, 15 to 90 units away, on the mesh.
vec3 ringSpot(const NavigationWorld& nav, const vec3& middle, int i, int n) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    const float r = 15.f + 75.f * static_cast<float>((i * 37) % 100) / 100.f;
    const vec3 want = middle + vec3(std::cos(angle) * r, 0.f, std::sin(angle) * r);
    const std::optional<NavHit> at = nav.samplePosition(want, 10.f);
    return at ? at->position : want;
}

// The town with n chasing zombies, after 3.5 s in which they woke and set off; the player's eye
// looks down the street, and with `armed` the player holds the rifle, whose rounds leave from it.
struct ChasedTown {
    ChasedTown(int count, bool armed) : n(count) {
        Random::seed(5);
        resetNilaiPlayer();
        nilaiplayer.areadengarzombie = 20.f;
        registerPlatformServices(engine);
        if (armed) engine.registerService<GameSounds>();
        engine.time().setStepLength(kStep);
        buildTown(engine);
        nav = &engine.service<NavigationWorld>();
        NavMeshSettings settings = nav->settings();
        settings.crowdCapacity = std::max(512, (armed ? 2 * n : n) + 16);
        nav->setSettings(settings);
        nav->build();

        SceneObject& registry = engine.createObject("Registry");
        Item& item = registry.addComponent<Item>();
        player = &engine.createObject("Player");
        player->setTag("Player");
        player->addComponent<CapsuleCollider>(0.4f, 1.8f, vec3(0.f, 0.9f, 0.f));
        const std::optional<NavHit> middle = nav->samplePosition(vec3(0.f), 30.f);
        player->transform().setPosition(middle ? middle->position : vec3(0.f));
        item.player = ObjectRef(*player);
        item.folderzombie = ObjectRef(engine.createObject("folderzombie"));
        // The player's eye at head height, with the game's camera: what it sees is posed.
        eye = &engine.createObject("Eye", player);
        eye->transform().setLocalPosition(vec3(0.f, 1.6f, 0.f));
        eye->addComponent<Camera>().fieldOfView = 60.f;
        if (armed) arm();
        ZombiePoolSizes sizes;
        sizes.walkers = 0;
        sizes.runners = 0;
        sizes.pln = 0;
        sizes.mob = armed ? 2 * n : n; // they chase as soon as they wake; the spares replace the fallen
        addZombiePools(engine, player, sizes);
        engine.runFrames(1, kStep);
        pool = ObjectPooler::instance.get();
        for (SceneObject* z : pool->pooled("mob")) mob.emplace_back(z, z->getComponent<Zombie>());
        for (int i = 0; i < n; ++i) pool->SpawnFromPool("mob", ringSpot(*nav, player->transform().position(), i, n), identityQuat());
        engine.runFrames(static_cast<int>(3.5f / kStep), kStep); // awake and chasing
    }

    void arm() {
        const AssetFolder::Found file = engine.service<AssetFolder>().file(kFirearmFile);
        SceneData::Result firearms = SceneData::load(file.path, *firearmTemplates());
        if (!firearms.ok()) std::abort();
        Log::setEnabled(false); // every hit names the part it struck
        SceneObject& holder = engine.createObject("Weapon Holder", eye);
        nilaiplayer.weaponnow = 0;
        nilaiplayer.dapatrifle = true;
        addPlayerWeapons(engine, holder, eye, *firearms.data);
        engine.runFrames(1, kStep);
        rifle = static_cast<Weapon*>(WeaponSystem::sgtweaponsystem->weaponAt(0));
        if (!rifle || !rifle->object().activeInTree()) std::abort();
    }

    // Turns the eye to the chest of the nearest zombie still up, keeps the magazine full and holds
    // the trigger; a zombie that has gone back to the pool is handed out again at the ring. (The
    // player's aim is the bench's own work, but it is timed with the rest: it walks a list of the
    // mob made once rather than asking the pool and each object for its zombie every step.)
    void aimAndFire() {
        const vec3 from = eye->transform().position();
        float best = 1e30f;
        vec3 target = from + player->transform().forward();
        int up = 0;
        for (const auto& [z, zombie] : mob) {
            if (!z->activeFlag()) continue;
            ++up;
            if (zombie->dead) continue;
            const vec3 chest = z->transform().position() + vec3(0.f, 1.2f, 0.f);
            const float d = glm::distance(chest, from);
            if (d < best) best = d, target = chest;
        }
        for (; up < n; ++up) respawn();
        shots += rifle->ammoCapacity - rifle->currentAmmo;
        eye->transform().setRotation(quatLookRotation(glm::normalize(target - from)));
        rifle->currentAmmo = rifle->ammoCapacity;
        nilaiplayer.lagitembak = true;
    }
    void respawn() {
        std::deque<ObjectRef>& queue = pool->poolDictionary.find("mob")->second;
        const auto idle = std::find_if(queue.begin(), queue.end(), [](const ObjectRef& o) { return o.get() && !o->activeFlag(); });
        if (idle == queue.end()) return;
        std::rotate(queue.begin(), idle, idle + 1); // the pool hands out its front
        pool->SpawnFromPool("mob", ringSpot(*nav, player->transform().position(), respawned++ * 7, n), identityQuat());
    }

    // How the crowd stands at the end (outside the timing): how many still up are within 2.5 units of the
    // player, and the mean distance from each to the nearest other. Figures 0.8 units wide that
    // press onto one spot show in both.
    void countSpread(benchmark::State& state) const {
        const vec3 at = player->transform().position();
        std::vector<vec3> spots;
        for (SceneObject* z : pool->pooled("mob"))
            if (z->activeFlag() && !z->getComponent<Zombie>()->dead) spots.push_back(z->transform().position());
        int near = 0;
        double gaps = 0.0;
        for (size_t i = 0; i < spots.size(); ++i) {
            if (glm::distance(vec2(spots[i].x, spots[i].z), vec2(at.x, at.z)) < 2.5f) ++near;
            float nearest = 1e30f;
            for (size_t j = 0; j < spots.size(); ++j)
                if (j != i) nearest = std::min(nearest, glm::distance(spots[i], spots[j]));
            gaps += nearest;
        }
        state.counters["within 2.5"] = near;
        state.counters["mean gap"] = spots.size() > 1 ? gaps / static_cast<double>(spots.size()) : 0.0;
    }

    ~ChasedTown() { Log::setEnabled(true); }

    int n;
    Engine engine;
    NavigationWorld* nav = nullptr;
    SceneObject* player = nullptr;
    SceneObject* eye = nullptr;
    ObjectPooler* pool = nullptr;
    std::vector<std::pair<SceneObject*, const Zombie*>> mob; // the pool's zombies, each with its component
    Weapon* rifle = nullptr;
    int respawned = 0;
    long shots = 0; // rounds fired so far
};

void BM_ZombiesChasing(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ChasedTown town(n, false);
    for (auto _ : state) town.engine.frame(kStep);
    state.SetItemsProcessed(state.iterations() * n);
    town.countSpread(state);
}

void BM_ZombiesUnderFire(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    ChasedTown town(n, true);
    for (auto _ : state) {
        town.aimAndFire();
        town.engine.frame(kStep);
    }
    state.counters["shots per step"] = static_cast<double>(town.shots) / static_cast<double>(state.iterations());
    state.counters["respawned per step"] = static_cast<double>(town.respawned) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
    town.countSpread(state);
}

constexpr int kTimedSteps = 1000;
BENCHMARK(BM_ZombiesChasing)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(kTimedSteps);
BENCHMARK(BM_ZombiesUnderFire)->Arg(10)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(kTimedSteps);

} // namespace

BENCHMARK_MAIN();
