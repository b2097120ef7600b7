#pragma once
// What a shot hands its damage to: a part of something that can be hurt (a zombie's body part,
// through its relay passdamage), which scales the damage and passes it on to its owner. A hitscan
// pellet looks for this face on the very object its ray hit, and nowhere else; an object without
// it takes no damage, but the rest of the hit (push, effects, bullet hole) still happens.
//
// The combat folder holds the faces that the weapons and the enemies share: the enemies show this
// face, the weapons call it, neither includes the other.
#include "platform/core/Math.h"

namespace holdout {

// What one pellet did, for what the shooter sees and hears; it changes nothing of the damage.
struct HitOutcome {
    bool flesh = false; // it met a body: blood instead of dust
    bool alive = false; // the body was alive when it was hit (a falling one is not marked)
    bool head = false;  // the head
    bool kill = false;  // this pellet killed it
};

class DamageTarget {
public:
    // Takes the damage of one pellet (before the part's own scaling).
    virtual void pass(float damage) = 0;
    // The same damage, with the direction the pellet travelled (unit length), telling what it
    // did. A target that shows nothing of a hit only takes the damage.
    virtual HitOutcome struck(float damage, const vec3& /*travel*/) {
        pass(damage);
        return {};
    }

protected:
    ~DamageTarget() = default;
};

} // namespace holdout
