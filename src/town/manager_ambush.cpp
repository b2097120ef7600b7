// An ambush point: the music starts again and the point's zombies come out of the "mob" pool,
// all on the point, facing the world's forward direction.
#include "town/manager.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/TownLinks.h"

namespace holdout {

void manager::spawnmob(SceneObject* point) {
    if (Item* it = registry())
        if (SoundSource* music = it->mobtheme.get()) music->play();
    if (!point) return;
    PoolSpawner* pool = faceOf<PoolSpawner>(PoolSpawner::current);
    if (!pool) {
        Log::warning("no zombie pool in the town; the ambush at " + point->name() + " releases nobody");
        return;
    }
    const vec3 at = point->transform().position();
    for (int i = 0; i < nilaiplayer.batasmobspawn; ++i) // re-read each time, as the spawns may change it
        if (!pool->SpawnFromPool("mob", at, identityQuat())) return; // the pool has warned
}

} // namespace holdout
