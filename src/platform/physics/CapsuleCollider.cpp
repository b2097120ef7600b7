/*
 * Keeps a capsule in local space; setters store the new value before calling shapeChanged(), and
 * shape() describes it afresh on each call.
 */
#include "platform/physics/CapsuleCollider.h"

namespace holdout {

void CapsuleCollider::setCenter(const vec3& c) {
    center_ = c;
    shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(Direction d) {
    direction_ = d;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    // The enum values double as axis indices: X is 0, Y 1, Z 2.
    s.axis = static_cast<int>(direction_);
    return s;
}

} // namespace holdout
