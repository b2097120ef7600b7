/*
 * Reuses a fixed ring of decals, one per hit. PlaceBulletHole refills the current slot if its
 * decal is gone, moves the decal to the hit, lets it attach itself and then steps the index.
 */
#include "weapons/BulletHolePool.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "weapons/BulletHole.h"

namespace holdout {

void BulletHolePool::onSetUp() {
    if (replacementBulletHole.get()) return;
    Log::warning("The Replacement Bullet Hole for " + object().name() +
                 " is null.  Please set this field in the component's settings.");
    replacementBulletHole = ObjectRef(engine().createTemplate(object().name() + " Replacement"));
}

void BulletHolePool::VerifyBulletHole() {
    ObjectRef& slot = bulletHoles[static_cast<size_t>(currentIndex)];
    // A decal already marked for destruction counts as gone, or the hit would be given one about
    // to vanish.
    if (slot.get() && !slot->isDestroying()) return;
    SceneObject* replacement = replacementBulletHole.get();
    if (!replacement) replacement = &engine().createTemplate(object().name() + " Replacement");
    slot = ObjectRef(engine().cloneObject(*replacement, transform().position(), transform().rotation()));
}

void BulletHolePool::IncrementIndex() {
    currentIndex += 1;
    if (currentIndex >= static_cast<int>(bulletHoles.size())) currentIndex = 0;
}

void BulletHolePool::PlaceBulletHole(const vec3& position, const quat& rotation) {
    if (bulletHoles.empty()) return;
    // The ring is public and may have been shortened since the last hit.
    if (currentIndex >= static_cast<int>(bulletHoles.size())) currentIndex = 0;
    VerifyBulletHole();
    SceneObject& decal = *bulletHoles[static_cast<size_t>(currentIndex)].get();
    // Lets go of the last hit's surface before the decal is moved.
    decal.setParent(nullptr, true);
    decal.transform().setPlacement(position, rotation);
    BulletHole* hole = decal.getComponent<BulletHole>();
    if (!hole) {
        hole = &decal.addComponent<BulletHole>();
        hole->bulletHoleMesh = ObjectRef(decal);
    }
    // This may destroy the decal; the index still moves on.
    hole->AttachToParent();
    IncrementIndex();
}

} // namespace holdout
