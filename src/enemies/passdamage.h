#pragma once
// A body part's damage relay: a shot that meets this part's collider calls pass with its damage,
// which is scaled by the part's factor (a head counts far more than a limb) and handed to the
// zombie. A clone's relay points at the clone's own zombie.
#include "combat/DamageTarget.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

struct Zombie;

struct passdamage : ComponentOf<passdamage>, DamageTarget { // pass damage
    float pengalidamage = 1.f; // damage factor of this part (pengali: multiplier)
    Ref<Zombie> scriptzombie;  // the zombie the part belongs to

    // Hands pengalidamage x damageterima to the zombie (damage terima: damage received).
    void pass(float damageterima) override;
    void declareReferences(ReferenceList& refs) const override;
};

} // namespace holdout
