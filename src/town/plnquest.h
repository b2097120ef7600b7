#pragma once
// A spawner of the street-light quest, on each spawn point inside Item.folderspawnpln. While the
// quest runs (the folder shown) it lets a zombie of the pool "pln" out at its own place on its
// first physics step and then every `interval` seconds. The zone around it switches it off while
// the player stands there; off or hidden it neither counts nor spawns and keeps the time it had.
//
// The first spawner created registers as `instance`; every later one warns "more than one
// instance found" and works just the same (nothing reads `instance`). Failure: with no pool in the
// scene, or none tagged "pln", it spawns nothing and the quest goes on.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

struct plnquest : ComponentOf<plnquest> { // street-light quest (pln: the power company)
    // The first spawner of the scene; none once it is gone.
    static inline Ref<plnquest> instance;

    float interval = 40.f; // seconds between two zombies
    float timer = 40.f;    // seconds counted since the last one; starts full, so the first comes at once

    // Registers as instance unless a live spawner is registered.
    void onCreate() override;
    // Counts the step's time; lets a zombie out once more than `interval` has passed.
    void onPhysicsStep() override;
};

} // namespace holdout
