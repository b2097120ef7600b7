/*
 * Places roaming zombies from the pool at random points on the town's spawn bases. onSetUp gathers
 * the bases; trigger then places the day's number in one go, while addzombie places a single one.
 * Both go through basesReady and then RandomPos, which draws a base and a point on it, tests the
 * point with a downward ray and asks the pool for a zombie. The bases must still be active for
 * this, so trigger puts them away only after its loop.
 */
#include "enemies/enemyspawner.h"

#include "enemies/ObjectPooler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Drawable.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"

#include <algorithm>

namespace holdout {
namespace {

// A random coordinate between two edges drawn in by `inset`; a base narrower than twice the
// inset gives its middle.
float inside(float lo, float hi, float inset) {
    // With an inset of 0.5, edges 0 and 10 give a draw from 0.5 to 9.5, while edges 0 and 0.8 give
    // 0.4.
    if (hi - lo <= 2.f * inset) return (lo + hi) * 0.5f;
    return Random::range(lo + inset, hi - inset);
}

} // namespace

void enemyspawner::onSetUp() {
    item = Ref<Item>(object().getComponent<Item>());
    offset = 0.5f;
    dasar.clear();
    const Item* it = item.get();
    const SceneObject* folder = it ? it->folderdasarspawn.get() : nullptr;
    if (!folder) return;
    for (SceneObject* base : folder->children()) dasar.emplace_back(base);
    jumlahdasar = static_cast<int>(dasar.size());
}

void enemyspawner::trigger() {
    if (!ObjectPooler::instance.get())
        Log::warning("no zombie pool in the town: " + numberText(nilaiplayer.zombieroaming) + " roaming zombies not placed");
    else if (basesReady())
        for (int i = 0; i < nilaiplayer.zombieroaming; ++i) // re-read each time, as the game does
            if (RandomPos() == Placement::Stop) break; // without a pool, saying so once is enough
    const Item* it = item.get();
    if (!it) return;
    // Put away even when nothing was placed; from here on basesReady turns addzombie down until
    // the folder is active again.
    if (SceneObject* bases = it->folderdasarspawn.get()) bases->setActive(false);
    if (SceneObject* barriers = it->folderpenghalangspawn.get()) barriers->setActive(false);
}

void enemyspawner::addzombie() {
    if (basesReady()) RandomPos();
}

bool enemyspawner::basesReady() const {
    const Item* it = item.get();
    const SceneObject* folder = it ? it->folderdasarspawn.get() : nullptr;
    if (!folder || jumlahdasar == 0) {
        Log::warning("no spawn bases in the town; no roaming zombie placed");
        return false;
    }
    // The downward rays can only meet a base that is there.
    if (!folder->activeInTree()) {
        Log::warning("the spawn bases are put away for today; no roaming zombie placed");
        return false;
    }
    return true;
}

// Callers check basesReady first, so there is at least one base to draw from. Stop ends trigger's
// loop, while Missed costs only the one zombie.
enemyspawner::Placement enemyspawner::RandomPos() {
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        angka = Random::range(0, jumlahdasar);
        SceneObject* base = dasar[static_cast<size_t>(angka)].get();
        Drawable* renderer = base ? base->getComponent<Drawable>() : nullptr;
        r = renderer ? Ref<Drawable>(*renderer) : Ref<Drawable>();
        // A base that is gone, switched off or without a Drawable uses up one of the kMaxDraws
        // tries.
        if (!renderer || !base->activeInTree()) continue;
        const Bounds box = renderer->bounds();
        const float x = inside(box.min.x, box.max.x, offset);
        const float z = inside(box.min.z, box.max.z, offset);
        // Cast straight down from height 30, so a barrier standing over a base is met first and
        // hides that point.
        const std::optional<RayHit> hit = physics.raycast({x, 30.f, z}, {0.f, -1.f, 0.f});
        if (!hit) return Placement::Missed; // nothing under the point: one zombie fewer today
        const SceneObject* under = hit->object();
        if (!under || !under->hasTag("dasar")) continue; // a barrier, a roof: draw again
        // The height is the pivot of the object struck, not the point where the ray met it.
        curPos = {x, under->transform().position().y, z};
        ObjectPooler* pool = ObjectPooler::instance.get();
        if (!pool) {
            Log::warning("no zombie pool in the town; no roaming zombie placed");
            return Placement::Stop;
        }
        SceneObject* placed = pool->SpawnFromPool("roaming", curPos, identityQuat());
        if (!placed) return Placement::Stop; // the pool has said why
        zombie = ObjectRef(*placed);
        // Turned after the hand-out, so the zombie's own spawn step has already run with the
        // identity rotation.
        placed->transform().setRotation(quatFromEuler({0.f, Random::range(0.f, 360.f), 0.f}));
        if (SceneObject* folder = item.get() ? item->folderzombie.get() : nullptr) placed->setParent(folder);
        return Placement::Placed;
    }
    Log::warning("no free point on the spawn bases after " + numberText(kMaxDraws) + " tries; one zombie fewer today");
    return Placement::Missed;
}

} // namespace holdout
