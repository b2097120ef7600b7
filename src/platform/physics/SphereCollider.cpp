/*
 * Stores a sphere's centre and radius in the object's own frame and hands them out unscaled; both
 * setters store first, then call shapeChanged().
 */
#include "platform/physics/SphereCollider.h"

namespace holdout {

void SphereCollider::setCenter(const vec3& c) {
    center_ = c;
    shapeChanged();
}

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

} // namespace holdout
