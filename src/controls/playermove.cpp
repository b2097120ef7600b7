/*
 * Turns the stick's two axes into two moves of the body's character mover each frame.
 */
#include "controls/playermove.h"

#include "controls/virtualjoystick.h"
#include "platform/core/ReferenceList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterMover.h"

namespace holdout {

void playermove::onCreate() {
    if (CharacterMover* mover = object().getComponent<CharacterMover>()) controller = Ref<CharacterMover>(*mover);
}

void playermove::onTick() {
    CharacterMover* mover = controller.get();
    const virtualjoystick* stick = joystick.get();
    if (!mover || !stick) return;
    const float h = stick->Horizontal();
    const float v = stick->Vertical();
    // simpleMove is given a speed, so no frame time is multiplied in: h 0.6 and v 0.8 at walkspeed
    // 7 ask for 4.2 sideways, then 5.6 forwards.
    mover->simpleMove(transform().right() * h * walkspeed);
    mover->simpleMove(transform().forward() * v * walkspeed);
}

void playermove::declareReferences(ReferenceList& refs) const {
    refs.require("controller", controller);
    refs.require("joystick", joystick);
}

} // namespace holdout
