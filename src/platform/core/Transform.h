#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.
#include "platform/core/Math.h"

#include <cstdint>

namespace holdout {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    const vec3& localPosition() const { return localPosition_; }
    const quat& localRotation() const { return localRotation_; }
    const vec3& localScale() const { return localScale_; }
    vec3 localAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(const vec3& p);
    void setLocalRotation(const quat& q);
    void setLocalScale(const vec3& s);
    void setLocalAngles(const vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

    vec3 position() const;
    quat rotation() const;
    vec3 angles() const { return eulerFromQuat(rotation()); }
    vec3 worldScale() const;
    void setPosition(const vec3& p);
    void setRotation(const quat& q);
    void setAngles(const vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    void setPlacement(const vec3& p, const quat& q);

    vec3 forward() const { return rotation() * axis::forward; }
    vec3 right() const { return rotation() * axis::right; }
    vec3 up() const { return rotation() * axis::up; }

    const mat4& localToWorld() const;
    mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    vec3 transformPoint(const vec3& p) const { return vec3(localToWorld() * vec4(p, 1.f)); }
    vec3 inverseTransformPoint(const vec3& p) const { return vec3(worldToLocal() * vec4(p, 1.f)); }
    vec3 transformDirection(const vec3& d) const { return rotation() * d; }
    vec3 inverseTransformDirection(const vec3& d) const { return glm::inverse(rotation()) * d; }

    void translate(const vec3& delta, bool worldSpace = false);
    void rotate(const vec3& eulerDegrees, bool worldSpace = false);
    void lookAt(const vec3& target, const vec3& worldUp = axis::up);

    // Rises whenever this transform's world placement may have changed (its own writes or any
    // ancestor's); services compare it to notice objects moved by code. Writes made while no
    // stamp is looked at share one (an animated figure's joints), so the moves of a whole
    // figure mark its parts once.
    uint64_t changeStamp() const {
        if (!subtreeRead_) noteRead();
        stampSeen_ = true;
        return changeStamp_;
    }
    // The newest stamp handed out to any transform: while it stays the same, nothing has moved.
    static uint64_t latestStamp();

    SceneObject& object() const { return *owner_; }

private:
    friend class SceneObject;
    friend class Engine;
    void markDirty();
    void markSubtree(uint64_t stamp);
    void noteRead() const; // flags this transform and its ancestors as read
    const Transform* parentTransform() const;
    void refreshWorld() const; // the world matrix, rotation and scale, from the parent's
    void refreshFromParent() const; // the same, from a parent that is clean

    SceneObject* owner_;
    vec3 localPosition_{0.f};
    quat localRotation_ = identityQuat();
    vec3 localScale_{1.f};
    mutable mat4 world_{1.f};
    // Kept with the matrix: a body part's colliders and bones read them every step.
    mutable quat worldRotation_ = identityQuat();
    mutable vec3 worldScale_{1.f};
    mutable bool worldDirty_ = true;
    uint64_t changeStamp_ = 1;
    // This transform's stamp or one below it was read since it was last marked. A flagged
    // transform's parent is flagged too, so a read stops climbing at the first flagged one; a new
    // transform starts unread, so the first read of its stamp flags the parents it was made under.
    mutable bool subtreeRead_ = false;
    // Some transform below this one was read or had its world placement worked out since this
    // one was last marked. While not, everything below is dirty and unread, and a mark needs to
    // go no further than this one.
    mutable bool belowTouched_ = true;
    static inline bool stampSeen_ = true; // a stamp was read since the newest was handed out
};

} // namespace holdout
