#pragma once
// The base of every collider component. A collider is static when neither its object nor any
// ancestor carries a RigidBody; otherwise it moves with the nearest such body (several colliders
// of one body form one compound shape). A trigger reports overlaps instead of blocking.
// Enabling, disabling, activating and deactivating add colliders to the world and take them out;
// the collider keeps the record the world gives it, and the world never writes into the collider.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Aabb.h"
#include "platform/physics/SurfaceMaterial.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace holdout {

class RigidBody;
struct CollisionMesh;

namespace physics_internal {
struct ColliderState;
class WorldKey;
} // namespace physics_internal

// What a collider is, in its object's local space before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    vec3 center{0.f};
    vec3 size{1.f};      // box
    float radius = 0.5f; // sphere, capsule
    float height = 2.f;  // capsule, both caps included
    int axis = 1;        // capsule: 0 X, 1 Y, 2 Z
    std::shared_ptr<const CollisionMesh> mesh;
    bool upright = false; // keeps the world's up axis whatever the object's rotation
};

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    // Compared by identity: two colliders are of one kind of surface when they hold the same object.
    const std::shared_ptr<SurfaceMaterial>& commonMaterial() const { return material_; }
    void setCommonMaterial(std::shared_ptr<SurfaceMaterial> material);

    // The body this collider moves with (on its object or the nearest ancestor), or none.
    RigidBody* attachedRigidbody() const;
    // The world box around the shape; also answers while the collider is disabled.
    Aabb bounds() const;
    int layer() const;

    virtual ColliderShape shape() const = 0;
    // The shape's surface as world triangles, appended (round shapes coarsely).
    void appendTriangles(std::vector<vec3>& vertices, std::vector<uint32_t>& indices) const;

    void onActivate() override;
    void onDeactivate() override;

    // The world's record of this collider while it is in the world, else none (opaque outside
    // the physics service).
    physics_internal::ColliderState* physicsState() const { return state_; }
    // The physics world is closing with this collider still in it: its record is gone.
    void worldClosed(physics_internal::WorldKey);

protected:
    Collider() = default;
    // Configuration only: a clone gets its own place in the world when it is enabled.
    Collider(const Collider& other);
    // Subclasses call this when their shape's configuration changes.
    void shapeChanged();

private:
    void leaveWorld();

    bool isTrigger_ = false;
    std::shared_ptr<SurfaceMaterial> material_;
    physics_internal::ColliderState* state_ = nullptr;
};

} // namespace holdout
