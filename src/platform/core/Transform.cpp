#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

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
// so the walk stops there. It also stops at a dirty transform whose subtree nobody has read
// since it was marked: every part below is dirty still, and its stamp, unread, already differs
// from any a reader kept. So a figure moved and then posed is walked once, not twice.
// The walk keeps its own list, so no depth of tree can use up the stack.
void Transform::markSubtree(uint64_t stamp) {
    thread_local std::vector<Transform*> open;
    const size_t base = open.size();
    open.push_back(this);
    while (open.size() > base) {
        Transform* t = open.back();
        open.pop_back();
        if (t->worldDirty_ && (t->changeStamp_ == stamp || !t->subtreeRead_)) continue;
        t->worldDirty_ = true;
        t->changeStamp_ = stamp;
        t->subtreeRead_ = false;
        if (!t->belowTouched_) continue; // all below is dirty and unread already
        t->belowTouched_ = false;
        for (SceneObject* c : t->owner_->children()) open.push_back(&c->transform());
    }
}

void Transform::noteRead() const {
    for (const Transform* t = this; t && !t->subtreeRead_;) {
        t->subtreeRead_ = true;
        t = t->parentTransform();
        if (t) t->belowTouched_ = true;
    }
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

namespace {
// translate(p) * mat4_cast(q) * scale(s) written out: the rotation's columns scaled, the place as
// the last column.
mat4 localMatrix(const vec3& p, const quat& q, const vec3& s) {
    const glm::mat3 r = glm::mat3_cast(q);
    return mat4(vec4(r[0] * s.x, 0.f), vec4(r[1] * s.y, 0.f), vec4(r[2] * s.z, 0.f), vec4(p, 1.f));
}

// parent * local for two matrices whose last rows are (0, 0, 0, 1), as every placement's is: a
// quarter of the multiplications of a full product.
mat4 composeAffine(const mat4& parent, const mat4& local) {
    const vec3 a(parent[0]), b(parent[1]), c(parent[2]), d(parent[3]);
    const auto apply = [&](const vec4& col) { return a * col.x + b * col.y + c * col.z; };
    return mat4(vec4(apply(local[0]), 0.f), vec4(apply(local[1]), 0.f), vec4(apply(local[2]), 0.f),
                vec4(apply(local[3]) + d, 1.f));
}
} // namespace

// Dirty parents are refreshed first, from the top down, with a list of their own rather than by
// recursion: no depth of tree can use up the stack.
void Transform::refreshWorld() const {
    const Transform* parent = parentTransform();
    if (parent && parent->worldDirty_) {
        thread_local std::vector<const Transform*> line;
        const size_t base = line.size();
        for (const Transform* t = parent; t && t->worldDirty_; t = t->parentTransform()) line.push_back(t);
        while (line.size() > base) {
            const Transform* t = line.back();
            line.pop_back();
            t->refreshFromParent();
        }
    }
    refreshFromParent();
}

void Transform::refreshFromParent() const {
    const mat4 local = localMatrix(localPosition_, localRotation_, localScale_);
    if (const Transform* parent = parentTransform()) {
        parent->belowTouched_ = true;
        world_ = composeAffine(parent->world_, local); // clean: refreshWorld saw to it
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
