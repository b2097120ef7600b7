// An ambush point: the music starts here; the zombies of the point come with the object pool.
#include "town/manager.h"

#include "platform/audio/SoundSource.h"
#include "town/Item.h"

namespace holdout {

// The release of batasmobspawn zombies from the "mob" pool at `point` belongs to the pool, which
// the town does not have yet: until it comes, an ambush plays its music and places nobody.
void manager::spawnmob(SceneObject* /*point*/) {
    if (Item* it = registry())
        if (SoundSource* music = it->mobtheme.get()) music->play();
}

} // namespace holdout
