#pragma once
// A spawner of the street-light quest. For now only its enabled flag exists: the zone around it
// switches it off while the player stands there and on again when the player leaves. Its
// periodic spawning comes with the quest.
#include "platform/core/Component.h"

namespace holdout {

struct plnquest : ComponentOf<plnquest> { // street-light quest (pln: the power company)
};

} // namespace holdout
