#pragma once
// A body moved by the physics world. Colliders on its object and on descendants (up to the next
// body) make up its shape. A dynamic body falls, collides and takes forces, and its object's
// transform is written back after every physics step; a kinematic body follows its transform,
// pushes dynamic bodies and ignores forces. Forces added between two steps act on the next one.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace holdout {

namespace physics_internal {
struct BodyState;
class WorldImpl;
} // namespace physics_internal

enum class ForceMode {
    Force,          // newtons, acting for one physics step
    Acceleration,   // like Force, whatever the mass
    Impulse,        // newton seconds, a change of momentum at once
    VelocityChange, // a change of velocity at once, whatever the mass
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;
    // Configuration only: velocities and forces of the template stay behind.
    Rigidbody(const Rigidbody& other);
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<Rigidbody>(*this); }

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

    vec3 velocity() const;
    void setVelocity(const vec3& v);
    // Radians per second about each world axis.
    vec3 angularVelocity() const;
    void setAngularVelocity(const vec3& w);
    vec3 worldCenterOfMass() const;
    bool isSleeping() const;
    void wakeUp();

    void addForce(const vec3& force, ForceMode mode = ForceMode::Force);
    // The force given in the object's own axes.
    void addRelativeForce(const vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const vec3& torque, ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;

private:
    friend class physics_internal::WorldImpl;
    void settingsChanged(bool massToo);

    float mass_ = 1.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;

    // Velocities before the body is in the world, and what waits for the next step.
    vec3 velocity_{0.f};
    vec3 angularVelocity_{0.f};
    vec3 pendingForce_{0.f};
    vec3 pendingImpulse_{0.f};
    vec3 pendingTorque_{0.f};
    vec3 pendingTorqueImpulse_{0.f};
    vec3 pendingSpinChange_{0.f};
    vec3 pendingSpinAcceleration_{0.f};
    physics_internal::BodyState* state_ = nullptr;
};

} // namespace holdout
