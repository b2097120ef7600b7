#pragma once
// Static triangle geometry (ground, walls, roofs). A mesh collider under a RigidBody does not
// join the body's shape: it stays a static surface that only follows its object.
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMesh.h"

namespace holdout {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const CollisionMesh> mesh) : mesh_(std::move(mesh)) {}
    MeshCollider(const MeshCollider&) = default;
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<MeshCollider>(*this); }

    const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const CollisionMesh> mesh);

    ColliderShape shape() const override;

private:
    std::shared_ptr<const CollisionMesh> mesh_;
};

} // namespace holdout
