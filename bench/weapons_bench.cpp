// The cost of shots in the real town, headless. BM_ShotgunBlast times one physics frame in which
// the shotgun fires all eight pellets into a wall (rays, hit puffs, holes from the ring, flash,
// shell) against the same frame without a shot (argument 0), so the blast's own cost is the
// difference. BM_FrameWithFullRings times a frame once every decal of both rings is placed.
//   ./weapons_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "content/GameScenes.h"
#include "content/GunModels.h"
#include "content/sounds/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/PlatformServices.h"
#include "state/SceneIndex.h"
#include "state/nilaiplayer.h"
#include "state/storagefunction.h"
#include "weapons/BulletHolePool.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <memory>
#include <unistd.h>

namespace {

using namespace holdout;

// The town loaded headless with the shotgun shown and a wall three metres ahead of the eye.
struct ArmedTown {
    ArmedTown() {
        Files::setDataDirectory(data);
        std::filesystem::create_directories(data);
        Log::setEnabled(false);
        resetNilaiPlayer();
        registerPlatformServices(engine);
        engine.registerService<GameSounds>();
        registerGameScenes(engine);
        engine.scenes().loadScene(kTownScene);
        engine.runFrames(2, engine.time().stepLength());
        nilaiplayer.weaponnow = 1;
        nilaiplayer.dapatshotgun = true;
        WeaponSystem::sgtweaponsystem->SetActiveWeapon(1);
        engine.runFrames(2, engine.time().stepLength());
        shotgun = static_cast<Weapon*>(WeaponSystem::sgtweaponsystem->weaponAt(1));
        SceneObject* eye = engine.findObject("Player")->findChild("Head/Main Camera");
        vec3 ahead = eye->transform().forward();
        ahead.y = 0.f;
        ahead = glm::normalize(ahead);
        SceneObject& wall = engine.createObject("Bench Wall");
        wall.transform().setPlacement(eye->transform().position() + ahead * 3.f, quatLookRotation(ahead));
        wall.addComponent<BoxCollider>(vec3(8.f, 8.f, 0.2f));
        engine.runFrames(1, engine.time().stepLength());
    }
    ~ArmedTown() {
        storagefunction::sgtstorage = {};
        Log::setEnabled(true);
        Files::setDataDirectory({});
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    void step() { engine.runFrames(1, engine.time().stepLength()); }
    // Trigger let go until the gate opens again, with a full magazine.
    void rearm() {
        nilaiplayer.lagitembak = false;
        const int wait = static_cast<int>(shotgun->shotInterval() / engine.time().stepLength()) + 2;
        for (int k = 0; k < wait; ++k) step();
        shotgun->currentAmmo = shotgun->ammoCapacity;
    }

    std::filesystem::path data = std::filesystem::temp_directory_path() / ("holdout-weapons-bench-" + std::to_string(::getpid()));
    Engine engine;
    Weapon* shotgun = nullptr;
};

void BM_ShotgunBlast(benchmark::State& state) {
    ArmedTown town;
    const bool fire = state.range(0) == 1;
    long holes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        town.rearm();
        const int loaded = town.shotgun->currentAmmo;
        nilaiplayer.lagitembak = fire;
        state.ResumeTiming();
        town.step();
        state.PauseTiming();
        holes += loaded - town.shotgun->currentAmmo;
        state.ResumeTiming();
    }
    state.counters["shots"] = static_cast<double>(holes) / static_cast<double>(state.iterations());
}
// Each timed frame waits out the pump between shots untimed, so the count is kept small.
BENCHMARK(BM_ShotgunBlast)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_FrameWithFullRings(benchmark::State& state) {
    ArmedTown town;
    const bool full = state.range(0) == 1;
    if (full) {
        // Blasts until both rings have gone round once on the wall (metal holes are placed by hand).
        auto* plaster = town.engine.findObject(kBulletHolePool)->getComponent<BulletHolePool>();
        auto* metal = town.engine.findObject(kMetalBulletHolePool)->getComponent<BulletHolePool>();
        for (int shot = 0; shot < 8; ++shot) {
            town.rearm();
            nilaiplayer.lagitembak = true;
            town.step();
        }
        SceneObject* wall = town.engine.findObject("Bench Wall");
        const vec3 face = wall->transform().position() - wall->transform().forward() * 0.1f;
        for (size_t k = 0; k < metal->bulletHoles.size(); ++k)
            metal->PlaceBulletHole(face + wall->transform().right() * (0.1f * static_cast<float>(k) - 2.4f),
                                   rotationFromUpTo(-wall->transform().forward()));
        nilaiplayer.lagitembak = false;
        town.step();
        state.counters["plaster ring next"] = plaster->nextIndex();
    }
    for (auto _ : state) town.step();
}
BENCHMARK(BM_FrameWithFullRings)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
