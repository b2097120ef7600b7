/*
 * Flies a shot step by step and ends it once. onPhysicsStep launches, ages and sweeps; the first
 * foreign collider on the stretch goes to strike(), which deals the damage, pushes the body,
 * leaves the effect and destroys the object. Both endings set `spent`, which makes any later step
 * return at once.
 */
#include "weapons/Projectile.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "combat/DamageTarget.h"

#include <array>
#include <glm/geometric.hpp>

namespace holdout {

std::span<const OperationEntry<Projectile>> Projectile::operations() {
    static constexpr std::array<OperationEntry<Projectile>, 2> table{{
        {"MultiplyDamage", ArgKind::Float, [](Projectile& self, const MessageArg& arg) { self.MultiplyDamage(messageFloat(arg, 1.f)); }},
        {"MultiplyInitialForce", ArgKind::Float, [](Projectile& self, const MessageArg& arg) { self.MultiplyInitialForce(messageFloat(arg, 1.f)); }},
    }};
    return table;
}

void Projectile::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool Projectile::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

void Projectile::MultiplyInitialForce(float factor) {
    initialForce *= factor;
    // initialForce is read only at launch, so a shot in flight needs its velocity scaled directly.
    // Before launch the factor arrives through initialForce: 40 times 1.5 starts at 60.
    if (launched) velocity *= factor;
}

// Launched on its first step rather than at set-up, so that the launcher's multipliers, sent
// right after the clone is made, are in before it moves.
void Projectile::onPhysicsStep() {
    if (spent) return;
    const float dt = engine().time().stepLength();
    if (!launched) {
        velocity = transform().forward() * initialForce;
        launched = true;
    }
    age += dt;
    if (age >= lifetime) {
        spent = true;
        engine().destroy(object());
        return;
    }
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    if (useGravity) velocity += physics.gravity() * dt;
    const vec3 stretch = velocity * dt;
    const float length = glm::length(stretch);
    // A shot without speed has no direction, and the division below would be by zero. It stays put
    // and still ages towards its lifetime.
    if (length <= 0.f) return;
    const vec3 direction = stretch / length;
    const vec3 from = transform().position();
    // The ray is exactly as long as this step's move, so a fast shot can't skip a thin collider.
    // The loop takes the first entry that isn't its own part, and so relies on the hits coming
    // nearest first.
    for (const RayHit& hit : physics.raycastAll(from, direction, length, mask)) {
        if (isOwnPart(hit.object())) continue;
        transform().setPosition(hit.point);
        strike(hit, direction);
        return;
    }
    transform().setPlacement(from + stretch, quatLookRotation(direction));
}

void Projectile::strike(const RayHit& hit, const vec3& direction) {
    spent = true;
    SceneObject* struck = hit.object();
    if (struck) {
        // pass() gets the damage as a positive number; the message carries it negated, because
        // ChangeHealth adds what it is given.
        if (DamageTarget* target = struck->findInAncestors<DamageTarget>()) target->pass(damage);
        else struck->sendUpward("ChangeHealth", -damage);
    }
    if (RigidBody* body = hit.rigidbody.get(); body && impactForce != 0.f)
        body->push(direction * impactForce, PushKind::Kick);
    if (const SceneObject* effect = hitEffect.get())
        engine().cloneObject(*effect, hit.point, rotationFromUpTo(hit.normal));
    engine().destroy(object());
}

bool Projectile::isOwnPart(const SceneObject* other) const {
    return other && (other == &object() || other->isChildOf(object()));
}

} // namespace holdout
