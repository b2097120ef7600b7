/*
 * Alternates between walking and pausing on the physics steps, with iswandering telling which of
 * the two is under way. During a leg it only checks for arrival; during a pause it adds up step
 * lengths, then draws one point and hands it to the agent. The "walk" bool follows iswandering at
 * both changes.
 */
#include "enemies/WanderingAI.h"

#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"

namespace holdout {

void WanderingAI::onActivate() {
    agent = Ref<NavAgent>(object().getComponent<NavAgent>());
    timer = wanderTimer; // the first leg starts at once
}

void WanderingAI::onPhysicsStep() {
    NavAgent* a = agent.get();
    if (!a || !a->enabled()) return;
    if (iswandering) {
        if (a->remainingDistance() <= a->stoppingDistance()) {
            iswandering = false;
            if (AnimationPlayer* anim = animasi.get()) anim->setBool("walk", false);
        }
        // The timer stands still during a leg, so the pause counts in full from arrival.
        return;
    }
    timer += engine().time().stepLength();
    if (timer < wanderTimer) return;
    timer = 0.f;
    // With wanderRadius 15 this draws from 5 to 15; with 3 the range closes to 5 alone.
    const float d = Random::range(5.f, std::max(5.f, wanderRadius));
    const std::optional<vec3> to = RandomNavSphere(transform().position(), d, allNavAreas);
    if (!to || !a->setDestination(*to)) return; // nowhere to go this time: wait and try again
    iswandering = true;
    newPos = *to;
    if (AnimationPlayer* anim = animasi.get()) anim->setBool("walk", true);
}

std::optional<vec3> WanderingAI::RandomNavSphere(const vec3& origin, float dist, int layermask) {
    const Engine* e = Engine::current();
    const NavigationWorld* nav = e ? e->findService<NavigationWorld>() : nullptr;
    if (!nav) return std::nullopt;
    // The search goes up to dist from p, so with dist 10 the result can lie nearly 20 from origin.
    const vec3 p = origin + dist * Random::insideUnitSphere();
    const std::optional<NavHit> hit = nav->samplePosition(p, dist, layermask);
    if (!hit) return std::nullopt;
    return hit->position;
}

} // namespace holdout
