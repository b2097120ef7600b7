#pragma once
// Roaming: an idle zombie walks to a random reachable point nearby, waits wanderTimer seconds
// and walks again. The first leg starts at once when it is switched on. A leg whose sampling
// finds no point of the navigation mesh is skipped, and the next is tried after the pause.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <optional>

namespace holdout {

class AnimationPlayer;
class NavAgent;

struct WanderingAI : ComponentOf<WanderingAI> { // wandering
    float wanderRadius = 15.f;     // upper bound of a leg's radius (the lower is 5)
    float wanderTimer = 4.f;       // pause between legs, seconds
    Ref<AnimationPlayer> animasi;  // the zombie's animator; bool "walk"

    void onActivate() override;
    // One roaming step.
    void onPhysicsStep() override;

    // A point of the navigation mesh near a random point within `dist` of `origin`, or none when
    // the mesh has nothing there (areas of `layermask`, -1 for all).
    static std::optional<vec3> RandomNavSphere(const vec3& origin, float dist, int layermask);

    bool wandering() const { return iswandering; }
    const vec3& destination() const { return newPos; }

private:
    Ref<NavAgent> agent;
    float timer = 0.f;
    bool iswandering = false;
    vec3 newPos{0.f};
};

} // namespace holdout
