/*
 * Adds up physics-step time and, once past the interval, asks the current pool for one zombie at
 * this object's place.
 */
#include "town/plnquest.h"

#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"
#include "town/TownLinks.h"

namespace holdout {

void plnquest::onCreate() { registerSingleInstance(instance, *this); }

void plnquest::onPhysicsStep() {
    timer += engine().time().delta();
    if (timer <= interval) return;
    // Restarts even when no pool is found.
    timer = 0.f;
    if (PoolSpawner* pool = faceOf<PoolSpawner>(PoolSpawner::current))
        pool->SpawnFromPool("pln", transform().position(), identityQuat());
}

} // namespace holdout
