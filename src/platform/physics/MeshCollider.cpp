/*
 * Stores a shared triangle mesh and hands it on inside a ColliderShape, calling shapeChanged()
 * after a swap.
 */
#include "platform/physics/MeshCollider.h"

namespace holdout {

void MeshCollider::setMesh(std::shared_ptr<const CollisionMesh> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = mesh_;
    return s;
}

} // namespace holdout
