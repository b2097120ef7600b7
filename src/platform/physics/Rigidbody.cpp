/*
 * Connects a body component to its Bullet counterpart through the record in state_, which is set
 * on enable and cleared on disable, destruction or the closing of the world. Setters store their
 * value first and then report it, so settings made before registration are kept for later. Forces
 * and torques are summed in pending_ and handed over in one piece. Velocities are read from Bullet
 * once a body is built there, and from the component's own copies before that.
 */
#include "platform/physics/Rigidbody.h"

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
// Gives null when no engine is current or it has no physics world, so a body that outlives them
// can still be changed and destroyed.
PhysicsWorld* currentWorld() {
    Engine* e = Engine::current();
    return e ? e->findService<PhysicsWorld>() : nullptr;
}

btRigidBody* builtBody(physics_internal::BodyState* s) { return s && s->body ? s->body.get() : nullptr; }
} // namespace

// Velocities, waiting forces and state_ are left at their defaults; sharing state_ would let the
// clone's destructor remove the original's body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), mass_(other.mass_), useGravity_(other.useGravity_), isKinematic_(other.isKinematic_),
      drag_(other.drag_), angularDrag_(other.angularDrag_), freezeRotation_(other.freezeRotation_) {}

Rigidbody::~Rigidbody() {
    // The engine runs onDisable first; this only guards a body freed some other way.
    leaveWorld();
}

void Rigidbody::settingsChanged(bool massToo) {
    // An unregistered body has nobody to tell; addBody() is given the whole component later.
    if (state_)
        if (PhysicsWorld* w = currentWorld()) w->impl().bodyChanged(*state_, massToo);
}

void Rigidbody::setMass(float kilograms) {
    mass_ = kilograms > 1e-4f ? kilograms : 1e-4f;
    settingsChanged(true);
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    settingsChanged(false);
}

void Rigidbody::setKinematic(bool on) {
    // Setting the same value again must not cost the world a mass update.
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (on) pending_ = {};
    settingsChanged(true);
}

void Rigidbody::setDrag(float drag) {
    // Negative and NaN drag both end as 0, so drag cannot speed a body up.
    drag_ = drag > 0.f ? drag : 0.f;
    settingsChanged(false);
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = drag > 0.f ? drag : 0.f;
    settingsChanged(false);
}

void Rigidbody::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    settingsChanged(false);
}

vec3 Rigidbody::velocity() const {
    if (const btRigidBody* b = builtBody(state_)) return toGlm(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(const vec3& v) {
    velocity_ = v;
    // A kinematic body keeps the value only in velocity_; Bullet's own velocity is left alone, and
    // that is what velocity() reports once the body is built.
    if (btRigidBody* b = builtBody(state_); b && !isKinematic_) {
        b->setLinearVelocity(toBt(v));
        b->activate(true);
    }
}

vec3 Rigidbody::angularVelocity() const {
    if (const btRigidBody* b = builtBody(state_)) return toGlm(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const vec3& w) {
    angularVelocity_ = w;
    if (btRigidBody* b = builtBody(state_); b && !isKinematic_) {
        b->setAngularVelocity(toBt(w));
        b->activate(true);
    }
}

vec3 Rigidbody::worldCenterOfMass() const {
    const vec3 com = state_ ? state_->com : vec3(0.f);
    return transform().position() + transform().rotation() * com;
}

bool Rigidbody::isSleeping() const {
    const btRigidBody* b = builtBody(state_);
    // A body that is kinematic, not yet built or outside the world counts as awake, whatever
    // Bullet's activation state says.
    return b && !isKinematic_ && state_->inWorld && !b->isActive();
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = builtBody(state_)) b->activate(true);
}

void Rigidbody::addForce(const vec3& force, ForceMode mode) {
    if (isKinematic_) return; // kinematic bodies go where their transform says
    switch (mode) {
    case ForceMode::Force: pending_.force += force; break;
    case ForceMode::Acceleration: pending_.force += force * mass_; break;
    case ForceMode::Impulse: pending_.impulse += force; break;
    // A velocity change of 4 on a 0.5 kg body is stored as an impulse of 2, so it can share one
    // sum with plain impulses.
    case ForceMode::VelocityChange: pending_.impulse += force * mass_; break;
    }
}

// Only the rotation is applied, so the object's scale does not change the strength of the force.
void Rigidbody::addRelativeForce(const vec3& force, ForceMode mode) { addForce(transform().rotation() * force, mode); }

void Rigidbody::addTorque(const vec3& torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
    case ForceMode::Force: pending_.torque += torque; break;
    case ForceMode::Acceleration: pending_.spinAcceleration += torque; break;
    case ForceMode::Impulse: pending_.torqueImpulse += torque; break;
    // Stored as a plain change of spin; the mass alone could not turn it into a torque impulse,
    // since that depends on the inertia.
    case ForceMode::VelocityChange: pending_.spinChange += torque; break;
    }
}

void Rigidbody::addRelativeTorque(const vec3& torque, ForceMode mode) {
    addTorque(transform().rotation() * torque, mode);
}

void Rigidbody::onEnable() {
    // Guards against registering twice, which would lose the pointer to the first record.
    if (!state_) state_ = engine().service<PhysicsWorld>().impl().addBody(*this);
}

void Rigidbody::onDisable() {
    leaveWorld();
    // Cleared even if the body was not registered, so forces added before disabling do not act
    // after it is enabled again.
    pending_ = {};
}

void Rigidbody::leaveWorld() {
    if (!state_) return;
    if (PhysicsWorld* w = currentWorld()) w->impl().removeBody(*state_);
    // Cleared even when no world was found, since the record must not be used after this point.
    state_ = nullptr;
    // A body that comes back starts at rest.
    velocity_ = angularVelocity_ = vec3(0.f);
}

// The exchange leaves pending_ empty, so forces added from here on belong to the following step.
PendingForces Rigidbody::takePendingForces(physics_internal::WorldKey) { return std::exchange(pending_, {}); }

void Rigidbody::syncFromSimulation(const vec3& position, const quat& rotation, physics_internal::WorldKey) {
    transform().setPositionAndRotation(position, rotation);
}

void Rigidbody::worldClosed(physics_internal::WorldKey) { state_ = nullptr; }

} // namespace holdout
