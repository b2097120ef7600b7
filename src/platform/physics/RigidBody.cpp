/*
 * Keeps a body's settings, waiting forces and starting velocities on the component, and passes
 * them to the physics world while the body is registered there. Activation obtains the record in
 * state_; that pointer decides whether setters notify the world and whether velocities come from
 * Bullet or from the stored copies. Pushes and twists only add up in pending_ until the world
 * takes them. Deactivation, destruction and the closing of the world clear state_.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/WorldImpl.h"
#include "platform/physics/internal/WorldKey.h"

#include <utility>

namespace holdout {

using physics_internal::toBt;
using physics_internal::toGlm;

namespace {
PhysicsWorld* currentWorld() {
    Engine* e = Engine::current();
    return e ? e->findService<PhysicsWorld>() : nullptr;
}

// A record may have no Bullet body, so both levels are tested and callers fall back to stored
// values.
btRigidBody* builtBody(physics_internal::BodyState* s) { return s && s->body ? s->body.get() : nullptr; }
} // namespace

// state_ and pending_ keep their defaults, so a clone stays unregistered until its own activation
// and does not share the template's record.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other), mass_(other.mass_), useGravity_(other.useGravity_), isKinematic_(other.isKinematic_),
      drag_(other.drag_), angularDrag_(other.angularDrag_), freezeRotation_(other.freezeRotation_),
      partsReach_(other.partsReach_), partsReachCenter_(other.partsReachCenter_) {}

RigidBody::~RigidBody() {
    // The engine runs onDeactivate first; this only guards a body freed some other way.
    leaveWorld();
}

void RigidBody::settingsChanged(bool massToo) {
    if (state_)
        if (PhysicsWorld* w = currentWorld()) w->impl().bodyChanged(*state_, massToo);
}

void RigidBody::setMass(float kilograms) {
    // Keeps the mass positive: 0, -5 and NaN all fail the comparison and become 0.0001.
    mass_ = kilograms > 1e-4f ? kilograms : 1e-4f;
    settingsChanged(true);
}

void RigidBody::setUseGravity(bool on) {
    useGravity_ = on;
    settingsChanged(false);
}

void RigidBody::setKinematic(bool on) {
    if (on == isKinematic_) return;
    isKinematic_ = on;
    // Forces gathered while dynamic would otherwise still be waiting, because push() refuses only
    // new ones.
    if (on) pending_ = {};
    settingsChanged(true);
}

void RigidBody::setPartsReach(float radius, const vec3& center) {
    // A negative or NaN radius becomes 0, which means the reach is not known.
    partsReach_ = radius > 0.f ? radius : 0.f;
    partsReachCenter_ = center;
    settingsChanged(true);
}

void RigidBody::setDrag(float drag) {
    drag_ = drag > 0.f ? drag : 0.f;
    settingsChanged(false);
}

void RigidBody::setAngularDrag(float drag) {
    angularDrag_ = drag > 0.f ? drag : 0.f;
    settingsChanged(false);
}

void RigidBody::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    settingsChanged(false);
}

vec3 RigidBody::velocity() const {
    if (const btRigidBody* b = builtBody(state_)) return toGlm(b->getLinearVelocity());
    return velocity_;
}

void RigidBody::setVelocity(const vec3& v) {
    velocity_ = v;
    if (btRigidBody* b = builtBody(state_); b && !isKinematic_) {
        b->setLinearVelocity(toBt(v));
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect.
        b->activate(true);
    }
}

vec3 RigidBody::angularVelocity() const {
    if (const btRigidBody* b = builtBody(state_)) return toGlm(b->getAngularVelocity());
    return angularVelocity_;
}

void RigidBody::setAngularVelocity(const vec3& w) {
    angularVelocity_ = w;
    if (btRigidBody* b = builtBody(state_); b && !isKinematic_) {
        b->setAngularVelocity(toBt(w));
        b->activate(true);
    }
}

vec3 RigidBody::worldCenterOfMass() const {
    // The offset is in the object's axes: (0,1,0) on a body turned 90 degrees about z lands at
    // position + (-1,0,0). Without a record the object's position is returned.
    const vec3 com = state_ ? state_->com : vec3(0.f);
    return transform().position() + transform().rotation() * com;
}

bool RigidBody::isSleeping() const {
    const btRigidBody* b = builtBody(state_);
    return b && !isKinematic_ && state_->inWorld && !b->isActive();
}

void RigidBody::wakeUp() {
    if (btRigidBody* b = builtBody(state_)) b->activate(true);
}

void RigidBody::push(const vec3& force, PushKind mode) {
    if (isKinematic_) return; // kinematic bodies go where their transform says
    switch (mode) {
    case PushKind::Steady: pending_.force += force; break;
    // Multiplying by the mass cancels the later division: 3 on a 2 kg body is stored as 6 newtons
    // and accelerates it by 3. The mass is read now, so a later setMass() does not rescale what is
    // waiting.
    case PushKind::SteadyIgnoringMass: pending_.force += force * mass_; break;
    case PushKind::Kick: pending_.impulse += force; break;
    case PushKind::KickIgnoringMass: pending_.impulse += force * mass_; break;
    }
}

void RigidBody::pushLocal(const vec3& force, PushKind mode) { push(transform().rotation() * force, mode); }

void RigidBody::twist(const vec3& torque, PushKind mode) {
    if (isKinematic_) return;
    switch (mode) {
    case PushKind::Steady: pending_.torque += torque; break;
    // Kept apart from torque, unlike in push(), because converting it needs the body's inertia,
    // which this component does not hold.
    case PushKind::SteadyIgnoringMass: pending_.spinAcceleration += torque; break;
    case PushKind::Kick: pending_.torqueImpulse += torque; break;
    case PushKind::KickIgnoringMass: pending_.spinChange += torque; break;
    }
}

void RigidBody::twistLocal(const vec3& torque, PushKind mode) {
    twist(transform().rotation() * torque, mode);
}

void RigidBody::onActivate() {
    if (!state_) state_ = engine().service<PhysicsWorld>().impl().addBody(*this);
}

void RigidBody::onDeactivate() {
    leaveWorld();
    pending_ = {};
}

void RigidBody::leaveWorld() {
    // Makes a second call harmless, as when the destructor follows onDeactivate().
    if (!state_) return;
    if (PhysicsWorld* w = currentWorld()) w->impl().removeBody(*state_);
    state_ = nullptr;
    // A body that comes back starts at rest.
    velocity_ = angularVelocity_ = vec3(0.f);
}

// Reads and resets in one go, so a push is handed over once and cannot act again in the next step.
PendingForces RigidBody::takePendingForces(physics_internal::WorldKey) { return std::exchange(pending_, {}); }

void RigidBody::syncFromSimulation(const vec3& position, const quat& rotation, physics_internal::WorldKey) {
    transform().setPlacement(position, rotation);
}

// The record is already gone, so it is only forgotten; leaveWorld() then returns early instead of
// removing it again.
void RigidBody::worldClosed(physics_internal::WorldKey) { state_ = nullptr; }

} // namespace holdout
