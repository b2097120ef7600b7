/*
 * Passes an agent's orders and queries on to the crowd of the navigation service, and keeps the
 * agent's own settings within usable ranges. Activation enters the agent in that crowd and
 * deactivation takes it out. When no service is found, orders return false or do nothing in the
 * crowd, and queries answer false or zero.
 */
#include "platform/navigation/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/navigation/AgentCrowd.h"
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>

namespace holdout {

// The crowd record and the destination keep their defaults: a copied handle would name the
// original's entry.
NavAgent::NavAgent(const NavAgent& other)
    : ComponentOf(other), speed_(other.speed_), acceleration_(other.acceleration_), angularSpeed_(other.angularSpeed_),
      stoppingDistance_(other.stoppingDistance_), radius_(other.radius_), height_(other.height_), stopped_(other.stopped_) {}

// Negative values become 0, and so does NaN, because std::max keeps its first argument when the
// comparison fails.
void NavAgent::setSpeed(float v) { speed_ = std::max(0.f, v); }
void NavAgent::setAcceleration(float a) { acceleration_ = std::max(0.f, a); }
void NavAgent::setAngularSpeed(float d) { angularSpeed_ = std::max(0.f, d); }
void NavAgent::setStoppingDistance(float d) { stoppingDistance_ = std::max(0.f, d); }
void NavAgent::setRadius(float r) { radius_ = std::max(0.01f, r); }
void NavAgent::setHeight(float h) { height_ = std::max(0.01f, h); }

// A failed lookup is not remembered: the next call searches again.
NavigationWorld* NavAgent::world() const {
    if (!world_) world_ = engine().findService<NavigationWorld>();
    return world_;
}

// Queries first bring the agent up to date with its object (moved by code, say); that is
// bookkeeping, not a change of what the agent is.
NavAgent& NavAgent::self() const { return const_cast<NavAgent&>(*this); }

void NavAgent::onActivate() { engine().service<NavigationWorld>().crowd().add(*this); }

// The destination is forgotten even without a service, so a reactivated agent does not start with
// an old goal.
void NavAgent::onDeactivate() {
    if (NavigationWorld* w = world()) w->crowd().remove(*this);
    hasDestination_ = false;
}

bool NavAgent::setDestination(const vec3& target) {
    NavigationWorld* w = world();
    return w && w->crowd().setDestination(*this, target);
}

void NavAgent::resetPath() {
    if (NavigationWorld* w = world()) w->crowd().resetPath(*this);
    hasDestination_ = false;
}

// The object moves first, because the crowd receives the agent and no position. It stays moved
// even when this returns false.
bool NavAgent::warp(const vec3& position) {
    transform().setPosition(position);
    NavigationWorld* w = world();
    return w && w->crowd().warp(*this);
}

float NavAgent::remainingDistance() const {
    NavigationWorld* w = world();
    return w ? w->crowd().remainingDistance(self()) : 0.f;
}

bool NavAgent::hasPath() const {
    NavigationWorld* w = world();
    return w && w->crowd().hasPath(self());
}

bool NavAgent::pathPending() const {
    NavigationWorld* w = world();
    return w && w->crowd().pathPending(self());
}

bool NavAgent::isOnNavMesh() const {
    NavigationWorld* w = world();
    return w && w->crowd().isOnMesh(self());
}

vec3 NavAgent::velocity() const {
    NavigationWorld* w = world();
    return w ? w->crowd().velocity(self()) : vec3(0.f);
}

bool NavAgent::isWaiting() const {
    NavigationWorld* w = world();
    return w && w->crowd().isWaiting(*this);
}

} // namespace holdout
