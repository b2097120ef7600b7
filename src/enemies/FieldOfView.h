#pragma once
// A zombie's sight: five times a second it looks for targets (the player's layer) within
// viewRadius and inside the cone of viewAngle in front of it, and a target with a clear line
// (nothing of obstacleMask in between) starts the chase. Seeing switches the component off, yet
// the looking goes on while the object is active, so a player who stays in sight keeps the chase
// going. The looking starts whenever the zombie is switched on or handed out again.
#include "enemies/EnemyLayers.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/physics/LayerBits.h"

#include <vector>

namespace holdout {

struct FieldOfView : ComponentOf<FieldOfView> { // field of view
    float viewRadius = 25.f;                // sight range
    float viewAngle = 120.f;                // full opening of the cone, degrees
    LayerBits targetMask = kSightTargets;   // what can be seen
    LayerBits obstacleMask = kSightObstacles; // what blocks the line of sight
    // The line of sight runs at this height above the zombie's and the target's pivots, so it
    // passes over the kerb and not along the ground.
    float eyeHeight = 1.5f;
    std::vector<ObjectRef> visibleTargets; // seen by the last check

    void onActivate() override;
    // (Re)starts the looking: one check every 0.2 s from now on.
    void mulailihat(); // mulai lihat: start looking
    // One sight check.
    void FindVisibleTargets();

private:
    Routine FindTargetsWithDelay(float delay);
};

} // namespace holdout
