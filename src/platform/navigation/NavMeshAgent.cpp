/*
 * Hands movement orders and path queries to the crowd that the navigation service owns, while
 * speeds, sizes and the stopping distance are stored here. Enabling the component adds it to the
 * crowd and disabling removes it. Each call looks the service up afresh, and a missing one yields
 * false, zero or no action.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/core/Engine.h"
#include "platform/navigation/AgentCrowd.h"
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>

namespace holdout {

// Neither the destination nor anything else about the current path is carried over, so a copy
// begins without a goal.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other), speed_(other.speed_), acceleration_(other.acceleration_), angularSpeed_(other.angularSpeed_),
      stoppingDistance_(other.stoppingDistance_), radius_(other.radius_), height_(other.height_), stopped_(other.stopped_) {}

// Out of range input is clamped, not refused: a speed of -2 is stored as 0, a radius of 0 as 0.01.
void NavMeshAgent::setSpeed(float v) { speed_ = std::max(0.f, v); }
void NavMeshAgent::setAcceleration(float a) { acceleration_ = std::max(0.f, a); }
void NavMeshAgent::setAngularSpeed(float d) { angularSpeed_ = std::max(0.f, d); }
void NavMeshAgent::setStoppingDistance(float d) { stoppingDistance_ = std::max(0.f, d); }
void NavMeshAgent::setRadius(float r) { radius_ = std::max(0.01f, r); }
void NavMeshAgent::setHeight(float h) { height_ = std::max(0.01f, h); }

NavigationWorld* NavMeshAgent::world() const { return engine().findService<NavigationWorld>(); }

// Queries first bring the agent up to date with its object (moved by code, say); that is
// bookkeeping, not a change of what the agent is.
NavMeshAgent& NavMeshAgent::self() const { return const_cast<NavMeshAgent&>(*this); }

void NavMeshAgent::onEnable() { engine().service<NavigationWorld>().crowd().add(*this); }

// The service may already be gone here, so it is checked before use; the destination is dropped
// either way.
void NavMeshAgent::onDisable() {
    if (NavigationWorld* w = world()) w->crowd().remove(*this);
    hasDestination_ = false;
}

bool NavMeshAgent::setDestination(const vec3& target) {
    NavigationWorld* w = world();
    return w && w->crowd().setDestination(*this, target);
}

void NavMeshAgent::resetPath() {
    if (NavigationWorld* w = world()) w->crowd().resetPath(*this);
    hasDestination_ = false;
}

// The transform must be written before the crowd is called, as the new position reaches it through
// the object.
bool NavMeshAgent::warp(const vec3& position) {
    transform().setPosition(position);
    NavigationWorld* w = world();
    return w && w->crowd().warp(*this);
}

// Zero can also mean that there is no service, so it does not prove arrival by itself.
float NavMeshAgent::remainingDistance() const {
    NavigationWorld* w = world();
    return w ? w->crowd().remainingDistance(self()) : 0.f;
}

bool NavMeshAgent::hasPath() const {
    NavigationWorld* w = world();
    return w && w->crowd().hasPath(self());
}

bool NavMeshAgent::pathPending() const {
    NavigationWorld* w = world();
    return w && w->crowd().pathPending(self());
}

bool NavMeshAgent::isOnNavMesh() const {
    NavigationWorld* w = world();
    return w && w->crowd().isOnMesh(self());
}

vec3 NavMeshAgent::velocity() const {
    NavigationWorld* w = world();
    return w ? w->crowd().velocity(self()) : vec3(0.f);
}

} // namespace holdout
