#pragma once
// A ring of bullet-hole decals for one kind of surface. Hits do not make decals: the pool moves
// the next decal of its ring to the hit, so a scene holds a fixed number of them and a long fight
// allocates nothing. Pools are scene objects of their own, found by name by every weapon at its
// set-up and shared by all of them.
//
// Failure: a ring without slots places nothing. A slot whose decal is gone (its surface was
// destroyed, or its attach ray missed) is refilled from replacementBulletHole when the ring comes
// round to it; with no replacement set, set-up warns and refills make empty objects.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <vector>

namespace holdout {

class BulletHolePool : public ComponentOf<BulletHolePool> {
public:
    std::vector<ObjectRef> bulletHoles; // the ring of decal objects
    ObjectRef replacementBulletHole;    // template cloned to refill a slot whose decal is gone

    // Warns about a missing replacement and stands an empty template in for it.
    void onSetUp() override;
    // Puts the next decal of the ring at a world position and rotation (its up axis out of the
    // surface), sticks it to what lies behind it, and moves on to the next slot.
    void PlaceBulletHole(const vec3& position, const quat& rotation);
    // The slot the next hit uses.
    int nextIndex() const { return currentIndex; }

private:
    void VerifyBulletHole(); // refills the current slot when its decal is gone
    void IncrementIndex();   // the next slot, wrapping to 0

    int currentIndex = 0;
};

} // namespace holdout
