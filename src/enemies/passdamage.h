#pragma once
// A body part's damage relay: a shot that meets this part's collider calls pass with its damage,
// which is scaled by the part's factor (a head counts far more than a limb) and handed to the
// zombie. A clone's relay points at the clone's own zombie. A hitscan round also makes the part
// flinch (HitFlinch on the zombie, when it has one) and tells the gun what it did.
#include "combat/DamageTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

struct Zombie;

struct passdamage : ComponentOf<passdamage>, DamageTarget { // pass damage
    float pengalidamage = 1.f; // damage factor of this part (pengali: multiplier)
    Ref<Zombie> scriptzombie;  // the zombie the part belongs to
    bool kepala = false;       // this part is the head (kepala: head), for the head-shot marker

    // Hands pengalidamage x damageterima to the zombie (damage terima: damage received).
    void pass(float damageterima) override;
    // pass, then the part's flinch along `travel`; says whether it met a living body, its head,
    // and whether it killed.
    HitOutcome struck(float damageterima, const vec3& travel) override;
    void declareReferences(ReferenceList& refs) const override;
};

} // namespace holdout
