#include "enemies/passdamage.h"

#include "enemies/Zombie.h"

namespace holdout {

void passdamage::pass(float damageterima) {
    if (Zombie* z = scriptzombie.get()) z->takedamage(pengalidamage * damageterima);
}

void passdamage::declareReferences(ReferenceList& refs) const { refs.require("scriptzombie", scriptzombie); }

} // namespace holdout
