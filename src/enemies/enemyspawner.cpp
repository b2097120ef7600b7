#include "enemies/enemyspawner.h"

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/SceneObject.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"

namespace holdout {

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
    // Each roaming zombie is drawn from the "roaming" pool, which comes with the zombies' work.
    Log::debug("no roaming pool yet: " + numberText(nilaiplayer.zombieroaming) + " roaming zombies not placed");
    const Item* it = item.get();
    if (!it) return;
    if (SceneObject* bases = it->folderdasarspawn.get()) bases->setActive(false);
    if (SceneObject* barriers = it->folderpenghalangspawn.get()) barriers->setActive(false);
}

} // namespace holdout
