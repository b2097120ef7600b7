#pragma once
// What a ray cast met. Handles, not pointers: a hit kept past the frame reads as none once its
// collider or body is gone; the material is held for identity comparisons.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <memory>

namespace holdout {

class SceneObject;
class Transform;

struct RayHit {
    vec3 point{0.f};
    vec3 normal{0.f}; // unit length, facing the ray's origin
    float distance = 0.f;
    Ref<Collider> collider;
    Ref<RigidBody> rigidbody; // none for static colliders
    std::shared_ptr<SurfaceMaterial> material;
    int triangleIndex = -1; // mesh colliders

    // The collider's object, or none once it is gone.
    SceneObject* object() const;
    Transform* transform() const;
};

} // namespace holdout
