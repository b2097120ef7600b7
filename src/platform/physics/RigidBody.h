#pragma once
// A body moved by the physics world. Colliders on its object and on descendants (up to the next
// body) make up its shape. A dynamic body falls, collides and takes forces, and its object's
// transform is written back after every physics step; a kinematic body follows its transform,
// pushes dynamic bodies and ignores forces. Forces added between two steps act on the next one.
// The world never reaches into a body: the body hands its pending forces over and takes each
// step's placement through its own methods below, which only the world holds the key to call.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace holdout {

namespace physics_internal {
struct BodyState;
class WorldKey;
} // namespace physics_internal

enum class PushKind {
    Steady,         // newtons, acting for one physics step
    SteadyIgnoringMass,  // like Steady, whatever the mass
    Kick,       // newton seconds, a change of momentum at once
    KickIgnoringMass, // a change of velocity at once, whatever the mass
};

// What a body has been given since the last step, handed to the world as the next step begins.
struct PendingForces {
    vec3 force{0.f};            // newtons (accelerations already times the mass)
    vec3 impulse{0.f};          // newton seconds (velocity changes already times the mass)
    vec3 torque{0.f};           // newton metres
    vec3 torqueImpulse{0.f};    // newton metre seconds
    vec3 spinChange{0.f};       // radians per second, whatever the inertia
    vec3 spinAcceleration{0.f}; // radians per second squared, whatever the inertia

    // Something is waiting to act.
    bool any() const {
        const vec3 zero(0.f);
        return force != zero || impulse != zero || torque != zero || torqueImpulse != zero || spinChange != zero ||
               spinAcceleration != zero;
    }
};

class RigidBody : public Component {
public:
    RigidBody() = default;
    ~RigidBody() override;
    // Configuration only: velocities and forces of the template stay behind.
    RigidBody(const RigidBody& other);
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<RigidBody>(*this); }

    float mass() const { return mass_; }
    void setMass(float kilograms);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool on);
    // Drag slows the body down in proportion to its speed (per second); 0 is none.
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    // Keeps the body upright: collisions and torques do not turn it.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    // How far from `center` (in the object's own axes, at unit scale) the parts on objects below
    // it can ever reach, in any pose (0: not known). A kinematic body that knows it places those
    // parts only when something asks: a ray or sphere query, a character sweep or a dynamic body
    // whose box meets that sphere. Until then its parts ride along as they were last placed.
    float partsReach() const { return partsReach_; }
    const vec3& partsReachCenter() const { return partsReachCenter_; }
    void setPartsReach(float radius, const vec3& center = vec3(0.f));

    vec3 velocity() const;
    void setVelocity(const vec3& v);
    // Radians per second about each world axis.
    vec3 angularVelocity() const;
    void setAngularVelocity(const vec3& w);
    vec3 worldCenterOfMass() const;
    bool isSleeping() const;
    void wakeUp();

    void push(const vec3& force, PushKind mode = PushKind::Steady);
    // The force given in the object's own axes.
    void pushLocal(const vec3& force, PushKind mode = PushKind::Steady);
    void twist(const vec3& torque, PushKind mode = PushKind::Steady);
    void twistLocal(const vec3& torque, PushKind mode = PushKind::Steady);

    void onActivate() override;
    void onDeactivate() override;

    // The world's record of this body while it is in the world, else none (opaque outside the
    // physics service).
    physics_internal::BodyState* physicsState() const { return state_; }
    // Forces wait for the next step (asked every step of every body, so cheap to ask).
    bool hasPendingForces() const { return pending_.any(); }
    // Hands the forces added since the last step to the world, and forgets them.
    PendingForces takePendingForces(physics_internal::WorldKey);
    // Takes the placement a step gave the body.
    void syncFromSimulation(const vec3& position, const quat& rotation, physics_internal::WorldKey);
    // The physics world is closing with this body still in it: its record is gone.
    void worldClosed(physics_internal::WorldKey);

private:
    void settingsChanged(bool massToo);
    void leaveWorld();

    float mass_ = 1.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    float partsReach_ = 0.f;
    vec3 partsReachCenter_{0.f};

    // Velocities before the body is in the world, and what waits for the next step.
    vec3 velocity_{0.f};
    vec3 angularVelocity_{0.f};
    PendingForces pending_;
    physics_internal::BodyState* state_ = nullptr;
};

} // namespace holdout
