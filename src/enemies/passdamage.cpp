/*
 * Scales a hit by the part's factor, passes it to the zombie and compares the zombie's dead flag
 * before and after to report the outcome.
 */
#include "enemies/passdamage.h"

#include "enemies/HitFlinch.h"
#include "enemies/Zombie.h"
#include "platform/core/SceneObject.h"

namespace holdout {

void passdamage::pass(float damageterima) {
    if (Zombie* z = scriptzombie.get()) z->takedamage(pengalidamage * damageterima);
}

HitOutcome passdamage::struck(float damageterima, const vec3& travel) {
    Zombie* z = scriptzombie.get();
    if (!z) return {};
    // Read before pass, which may kill: a body already dead reports no living hit, head shot or
    // kill.
    const bool alive = !z->dead;
    pass(damageterima);
    if (HitFlinch* flinch = z->object().getComponent<HitFlinch>()) flinch->flinch(object(), travel);
    return {true, alive, alive && kepala, alive && z->dead};
}

void passdamage::declareReferences(ReferenceList& refs) const { refs.require("scriptzombie", scriptzombie); }

} // namespace holdout
