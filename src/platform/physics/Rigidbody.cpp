#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/WorldImpl.h"

namespace holdout {

using physics_internal::toBt;
using physics_internal::toGlm;

namespace {
PhysicsWorld* currentWorld() {
    Engine* e = Engine::current();
    return e ? e->findService<PhysicsWorld>() : nullptr;
}

btRigidBody* builtBody(physics_internal::BodyState* s) { return s && s->body ? s->body.get() : nullptr; }
} // namespace

Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), mass_(other.mass_), useGravity_(other.useGravity_), isKinematic_(other.isKinematic_),
      drag_(other.drag_), angularDrag_(other.angularDrag_), freezeRotation_(other.freezeRotation_) {}

Rigidbody::~Rigidbody() {
    // The engine runs onDisable first; this only guards a body freed some other way.
    if (state_)
        if (PhysicsWorld* w = currentWorld()) w->impl().removeBody(*this);
}

void Rigidbody::settingsChanged(bool massToo) {
    if (state_)
        if (PhysicsWorld* w = currentWorld()) w->impl().bodyChanged(*this, massToo);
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
    if (on == isKinematic_) return;
    isKinematic_ = on;
    if (on) {
        pendingForce_ = pendingImpulse_ = pendingTorque_ = vec3(0.f);
        pendingTorqueImpulse_ = pendingSpinChange_ = pendingSpinAcceleration_ = vec3(0.f);
    }
    settingsChanged(true);
}

void Rigidbody::setDrag(float drag) {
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
    return b && !isKinematic_ && state_->inWorld && !b->isActive();
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = builtBody(state_)) b->activate(true);
}

void Rigidbody::addForce(const vec3& force, ForceMode mode) {
    if (isKinematic_) return; // kinematic bodies go where their transform says
    switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingImpulse_ += force * mass_; break;
    }
}

void Rigidbody::addRelativeForce(const vec3& force, ForceMode mode) { addForce(transform().rotation() * force, mode); }

void Rigidbody::addTorque(const vec3& torque, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque; break;
    case ForceMode::Acceleration: pendingSpinAcceleration_ += torque; break;
    case ForceMode::Impulse: pendingTorqueImpulse_ += torque; break;
    case ForceMode::VelocityChange: pendingSpinChange_ += torque; break;
    }
}

void Rigidbody::addRelativeTorque(const vec3& torque, ForceMode mode) {
    addTorque(transform().rotation() * torque, mode);
}

void Rigidbody::onEnable() { engine().service<PhysicsWorld>().impl().addBody(*this); }

void Rigidbody::onDisable() {
    if (state_)
        if (PhysicsWorld* w = currentWorld()) w->impl().removeBody(*this);
    pendingForce_ = pendingImpulse_ = pendingTorque_ = vec3(0.f);
    pendingTorqueImpulse_ = pendingSpinChange_ = pendingSpinAcceleration_ = vec3(0.f);
}

} // namespace holdout
