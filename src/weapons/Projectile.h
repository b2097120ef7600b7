#pragma once
// A shot that flies: what a projectile weapon clones per pellet. Each physics step it moves along
// its velocity, sweeping a ray over the stretch it covers, and the first collider in its way (not
// its own) is its hit: the damage goes to a DamageTarget on the hit object or up its parents, or,
// with none there, as "ChangeHealth" with minus the damage upward from the hit object; a hit
// rigid body is pushed, a hit effect is left, and the shot is gone. Unspent, it goes at lifetime.
//
// Ownership: a clone owns nothing; its hit effect lives as its template says. The weapon that
// launched it keeps no hold on it. A template never runs, so it never flies.
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/LayerBits.h"

#include <span>

namespace holdout {

struct RayHit;

class Projectile : public ComponentOf<Projectile> {
public:
    float damage = 10.f;          // handed to what it hits
    float initialForce = 40.f;    // the push at launch: world units per second along its forward axis
    bool useGravity = false;      // falls with the physics world's gravity
    float lifetime = 5.f;         // seconds of flight before an unspent shot is gone
    float impactForce = 0.f;      // impulse given to a hit rigid body along the flight
    ObjectRef hitEffect;          // template cloned where it hits, its up axis along the surface
    LayerBits mask = LayerBits::defaultRaycast(); // the layers it can hit

    // One step of flight: launch on the first, then move, sweep, and hit or age.
    void onPhysicsStep() override;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<Projectile>> operations();

    // Scales the damage (a charged shot).
    void MultiplyDamage(float factor) { damage *= factor; }
    // Scales the push at launch; after the launch it scales the speed as well.
    void MultiplyInitialForce(float factor);

    // ---- read-outs ----
    vec3 currentVelocity() const { return velocity; }
    bool hasHit() const { return spent; }

private:
    void strike(const RayHit& hit, const vec3& direction);
    bool isOwnPart(const SceneObject* other) const;

    vec3 velocity{0.f};
    float age = 0.f;
    bool launched = false;
    bool spent = false;
};

} // namespace holdout
