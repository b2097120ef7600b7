/*
 * Turns each physics step, while firing is set, into one RemoteFire message.
 */
#include "weapons/RemoteTrigger.h"

#include "platform/core/SceneObject.h"

namespace holdout {

void RemoteTrigger::onPhysicsStep() {
    if (SceneObject* gun = weapon.get(); gun && firing) gun->sendMessage("RemoteFire");
}

} // namespace holdout
