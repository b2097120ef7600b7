#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace holdout {
namespace {
uint64_t gStamp = 1;
} // namespace

uint64_t Transform::latestStamp() {
    stampSeen_ = true;
    return gStamp;
}

const Transform* Transform::parentTransform() const {
    const SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// A fresh stamp only once someone has read the last one: until then nobody can tell two
// writes apart.
void Transform::markDirty() {
    if (stampSeen_) {
        ++gStamp;
        stampSeen_ = false;
    }
    markSubtree(gStamp);
}

// A transform already dirty under this unread stamp has its whole subtree marked with it too
// (a clean part cleans its parents when it refreshes, and every part added since was marked),
// so the walk stops there.
void Transform::markSubtree(uint64_t stamp) {
    if (worldDirty_ && changeStamp_ == stamp) return;
    worldDirty_ = true;
    changeStamp_ = stamp;
    for (SceneObject* c : owner_->children()) c->transform().markSubtree(stamp);
}

void Transform::setLocalPosition(const vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalScale(const vec3& s) {
    localScale_ = s;
    markDirty();
}

void Transform::refreshWorld() const {
    const mat4 local = glm::translate(mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(mat4(1.f), localScale_);
    if (const Transform* parent = parentTransform()) {
        world_ = parent->localToWorld() * local; // refreshes the parent first
        worldRotation_ = parent->worldRotation_ * localRotation_;
        worldScale_ = parent->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

const mat4& Transform::localToWorld() const {
    if (worldDirty_) refreshWorld();
    return world_;
}

vec3 Transform::position() const { return vec3(localToWorld()[3]); }

quat Transform::rotation() const {
    if (worldDirty_) refreshWorld();
    return worldRotation_;
}

vec3 Transform::worldScale() const {
    if (worldDirty_) refreshWorld();
    return worldScale_;
}

void Transform::setPosition(const vec3& p) {
    const Transform* parent = parentTransform();
    setLocalPosition(parent ? parent->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const quat& q) {
    const Transform* parent = parentTransform();
    setLocalRotation(parent ? glm::inverse(parent->rotation()) * q : q);
}

// Both from the parent's placement, so the children are marked moved once, not twice.
void Transform::setPlacement(const vec3& p, const quat& q) {
    const Transform* parent = parentTransform();
    localPosition_ = parent ? parent->inverseTransformPoint(p) : p;
    localRotation_ = glm::normalize(parent ? glm::inverse(parent->rotation()) * q : q);
    markDirty();
}

void Transform::translate(const vec3& delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::rotate(const vec3& eulerDegrees, bool worldSpace) {
    const quat r = quatFromEuler(eulerDegrees);
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(localRotation_ * r);
}

void Transform::lookAt(const vec3& target, const vec3& worldUp) {
    const vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(quatLookRotation(dir, worldUp));
}

} // namespace holdout
