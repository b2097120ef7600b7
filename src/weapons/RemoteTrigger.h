#pragma once
// Pulls a weapon's trigger from outside its fire control: every physics step it asks the weapon
// object for "RemoteFire", which is what a beam needs to stay on. The sample range drives its
// beam with it.
//
// Failure: with no weapon set (a warning at set-up) or one that is gone, it does nothing.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class RemoteTrigger : public ComponentOf<RemoteTrigger> {
public:
    ObjectRef weapon; // the object whose Weapon is fired
    bool firing = true;

    void declareReferences(ReferenceList& refs) const override { refs.require("weapon", weapon); }
    // One remote pull a step while firing.
    void onPhysicsStep() override;
};

} // namespace holdout
