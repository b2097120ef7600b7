/*
 * Keeps a box in local space; setters store the new value before calling shapeChanged(), and
 * shape() copies both fields out.
 */
#include "platform/physics/BoxCollider.h"

namespace holdout {

void BoxCollider::setCenter(const vec3& c) {
    center_ = c;
    shapeChanged();
}

void BoxCollider::setSize(const vec3& s) {
    size_ = s;
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

} // namespace holdout
