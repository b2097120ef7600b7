/*
 * Runs a zombie's repeated sight check as a routine. Activation starts the loop through
 * mulailihat, and each round FindVisibleTargets narrows the colliders in range by angle and then
 * by a ray. A target that passes both sends the zombie on the same object into its chase.
 */
#include "enemies/FieldOfView.h"

#include "enemies/Zombie.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace holdout {

void FieldOfView::onActivate() { mulailihat(); }

void FieldOfView::mulailihat() {
    if (!object().activeInTree()) return;
    // Ends the earlier loop first; otherwise each further call would add another one checking
    // alongside it.
    stopAllRoutines();
    startRoutine(FindTargetsWithDelay(0.2f));
}

Routine FieldOfView::FindTargetsWithDelay(float delay) {
    for (;;) {
        // The wait comes first, so nothing is seen in the first 0.2 s after a start.
        co_await seconds(delay);
        FindVisibleTargets();
    }
}

void FieldOfView::FindVisibleTargets() {
    visibleTargets.clear();
    PhysicsWorld* physics = engine().findService<PhysicsWorld>();
    if (!physics) return;
    const vec3 from = transform().position();
    const vec3 forward = transform().forward();
    const vec3 eye(0.f, eyeHeight, 0.f);
    const float halfAngle = viewAngle * 0.5f;
    for (const Ref<Collider>& seen : physics->overlapSphere(from, viewRadius, targetMask)) {
        const Collider* c = seen.get();
        if (!c) continue;
        SceneObject& target = c->object();
        const vec3 to = target.transform().position() - from;
        const float d = glm::length(to);
        // A target on the zombie's own pivot gives no direction, and dividing by d would break the
        // angle.
        if (d < 1e-4f) continue;
        const vec3 dir = to / d;
        const float angle = glm::degrees(std::acos(std::clamp(glm::dot(forward, dir), -1.f, 1.f)));
        if (!(angle < halfAngle)) continue;
        if (physics->raycast(from + eye, dir, d, obstacleMask)) continue;
        if (Zombie* zombie = object().getComponent<Zombie>()) zombie->changetochase();
        visibleTargets.emplace_back(target);
        setEnabled(false);
    }
}

} // namespace holdout
