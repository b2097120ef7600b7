#pragma once
// What a shot hands its damage to: a part of something that can be hurt (a zombie's body part,
// through its relay passdamage), which scales the damage and passes it on to its owner. A hitscan
// pellet looks for this face on the very object its ray hit, and nowhere else; an object without
// it takes no damage, but the rest of the hit (push, effects, bullet hole) still happens.
//
// The combat folder holds the faces that the weapons and the enemies share: the enemies show this
// face, the weapons call it, neither includes the other.
namespace holdout {

class DamageTarget {
public:
    // Takes the damage of one pellet (before the part's own scaling).
    virtual void pass(float damage) = 0;

protected:
    ~DamageTarget() = default;
};

} // namespace holdout
