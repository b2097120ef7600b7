#include "weapons/Spawner.h"

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace holdout {

void Spawner::onSetUp() {
    if (spawnOnStart) Spawn();
}

// The timer restarts at 0 rather than keeping the time beyond the interval, so clones come a
// little later than every spawnFrequency seconds when frames do not divide it.
void Spawner::onTick() {
    spawnTimer += engine().time().delta();
    if (spawnTimer >= spawnFrequency) {
        spawnTimer = 0.f;
        Spawn();
    }
    transform().translate({0.f, 0.f, moveAmount});
    transform().rotate({0.f, turnAmount, 0.f});
}

void Spawner::Spawn() {
    if (const SceneObject* original = templateToSpawn.get())
        engine().cloneObject(*original, transform().position(), identityQuat());
}

} // namespace holdout
