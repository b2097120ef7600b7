#include "platform/physics/CharacterMover.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/WorldImpl.h"
#include "platform/physics/internal/WorldQueries.h"

#include <algorithm>
#include <cmath>

namespace holdout {

using namespace physics_internal;

namespace {

// Below this cosine between a surface's normal and a move's direction, the move runs along the
// surface (about 0.06 degrees into it).
constexpr float kGrazing = 1e-3f;

struct SweepHit {
    bool hit = false;
    float distance = 0.f;
    vec3 normal{0.f};
    vec3 point{0.f};
};

// Sweeps and contact tests of one capsule against everything solid except the mover itself
// and what it carries (its object's children).
class Mover {
public:
    Mover(WorldQueries& world, ColliderState& self, float skin, float slopeLimitDegrees)
        : world_(world), self_(self), selfObject_(self.collider->object()),
          shape_(static_cast<const btConvexShape&>(*self.shape)), skin_(skin),
          cosSlope_(std::cos(glm::radians(slopeLimitDegrees))) {}

    float skin() const { return skin_; }
    void setHighestFoothold(float y) { highestFoothold_ = y; }
    bool walkable(const vec3& n) const { return n.y >= cosSlope_ - 1e-4f; }

    bool blocks(const ColliderState& c) const {
        if (c.kind == Kind::Trigger || &c == &self_) return false;
        const SceneObject& o = c.collider->object();
        return &o != &selfObject_ && !o.isChildOf(selfObject_);
    }

    bool blocksObject(const btCollisionObject* object) const {
        if (object == self_.object.get()) return false;
        const Entry* e = entryOf(object);
        if (!e) return false;
        if (e->kind == Kind::Kinematic || e->kind == Kind::Dynamic) return true; // children are checked one by one
        return blocks(static_cast<const ColliderState&>(*e));
    }

    SweepHit sweep(const vec3& from, const vec3& delta) const {
        SweepHit h;
        const float length = glm::length(delta);
        if (length < 1e-6f) return h;
        struct Callback : btCollisionWorld::ConvexResultCallback {
            const Mover* mover = nullptr;
            btVector3 direction;
            btVector3 normal{0, 0, 0};
            btVector3 point{0, 0, 0};
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return mover->blocksObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
                const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
                const ColliderState* c = colliderAt(r.m_hitCollisionObject, child);
                if (!c || !mover->blocks(*c)) return m_closestHitFraction;
                const btVector3 n = normalInWorldSpace
                                        ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                // A surface we touch but move away from, or along, does not stop us. "Along" has
                // a margin: a push out of a door is level only to within rounding, and the ground
                // under the feet must not stop it because the push leans a millionth downwards
                // (the sign of that millionth differs from CPU to CPU).
                if (n.dot(direction) > -kGrazing) return m_closestHitFraction;
                m_closestHitFraction = r.m_hitFraction;
                normal = n;
                point = r.m_hitPointLocal;
                return r.m_hitFraction;
            }
        } cb;
        cb.mover = this;
        cb.direction = toBt(delta / length);
        const btTransform a(btQuaternion::getIdentity(), toBt(from));
        const btTransform b(btQuaternion::getIdentity(), toBt(from + delta));
        world_.collisionWorld().convexSweepTest(&shape_, a, b, cb);
        if (cb.hasHit() && cb.normal.length2() > 1e-12f) {
            h.hit = true;
            h.distance = cb.m_closestHitFraction * length;
            h.normal = glm::normalize(toGlm(cb.normal));
            h.point = toGlm(cb.point);
        }
        return h;
    }

    // Pushes the capsule out of whatever it has come to overlap (something moved into it).
    vec3 depenetrate(vec3 pos) const {
        for (int i = 0; i < 4; ++i) {
            self_.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(pos)));
            struct Callback : btCollisionWorld::ContactResultCallback {
                const Mover* mover = nullptr;
                float deepest = 0.f;
                btVector3 push{0, 0, 0};
                bool needsCollision(btBroadphaseProxy* proxy) const override {
                    return mover->blocksObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
                }
                btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                         const btCollisionObjectWrapper* w1, int, int) override {
                    const bool selfIsA = w0->getCollisionObject() == mover->self_.object.get();
                    const ColliderState* c = colliderOf(selfIsA ? w1 : w0);
                    if (!c || !mover->blocks(*c)) return 0;
                    if (cp.getDistance() < deepest) {
                        deepest = cp.getDistance();
                        // The normal points from B to A.
                        push = selfIsA ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
                    }
                    return 0;
                }
            } cb;
            cb.mover = this;
            world_.collisionWorld().contactTest(self_.object.get(), cb);
            if (cb.deepest > -1e-4f) break;
            // The push is swept like a move: what shoves the capsule cannot shove it through a
            // wall behind it (the sweep ignores the overlap it moves out of). Squeezed between
            // the two, it stays on its side and overlaps what moves on.
            const vec3 push = toGlm(cb.push) * (-cb.deepest + skin_ * 0.5f);
            const SweepHit blocked = sweep(pos, push);
            if (!blocked.hit) {
                pos += push;
                continue;
            }
            pos += glm::normalize(push) * std::max(0.f, blocked.distance - skin_);
            break;
        }
        return pos;
    }

    // A sweep from above meets the edges of steps and kerbs with a slanted normal; what counts
    // is the face just beyond the edge, and that the edge is no higher than a step up from
    // where the move began, so a ledge cannot be climbed in two goes.
    bool standsOnEdge(const vec3& contact, const vec3& center) const {
        if (contact.y > highestFoothold_) return false;
        vec3 out(contact.x - center.x, 0.f, contact.z - center.z);
        const float l = glm::length(out);
        if (l < 1e-4f) return false;
        const vec3 start = contact + out / l * 0.02f + vec3(0.f, 0.05f, 0.f);
        std::vector<QueryHit> found;
        world_.rayTest(toBt(start), toBt(start - vec3(0.f, 0.1f, 0.f)), LayerBits::everything(), false, false,
                       [this](const ColliderState& c) { return blocks(c); }, found);
        return !found.empty() && walkable(glm::normalize(toGlm(found.front().normal)));
    }

    struct Slide {
        vec3 position{0.f};
        bool hitWall = false;
        bool hitCeiling = false;
        bool landed = false;
    };

    // Moves along `delta`, sliding along what it meets. Across: steep surfaces act as upright
    // walls so they cannot be climbed. Down: stops on walkable ground, slides down steep ground.
    Slide slide(vec3 pos, vec3 delta, bool across) const {
        Slide r;
        const vec3 wanted = delta;
        vec3 firstPlane(0.f);
        bool havePlane = false;
        for (int i = 0; i < 4; ++i) {
            const float length = glm::length(delta);
            if (length < 1e-6f) break;
            const SweepHit h = sweep(pos, delta);
            if (!h.hit) {
                pos += delta;
                break;
            }
            const vec3 dir = delta / length;
            const float travel = std::max(h.distance - skin_, 0.f);
            pos += dir * travel;
            vec3 n = h.normal;
            const bool ground = walkable(n) || (!across && standsOnEdge(h.point, pos));
            if (!across && ground) {
                r.landed = true;
                break;
            }
            if (n.y < -0.1f) r.hitCeiling = true;
            if (across && !ground) {
                r.hitWall = true;
                const vec3 flat(n.x, 0.f, n.z);
                if (glm::length(flat) > 1e-4f) n = glm::normalize(flat);
            }
            vec3 rest = dir * (length - travel);
            rest -= n * glm::dot(rest, n);
            if (havePlane && glm::dot(rest, firstPlane) < 0.f) {
                // In a crease between two surfaces: only along their common line.
                const vec3 crease = glm::cross(firstPlane, n);
                const float cl = glm::length(crease);
                rest = cl > 1e-4f ? crease / cl * glm::dot(rest, crease / cl) : vec3(0.f);
            }
            if (!havePlane) {
                firstPlane = n;
                havePlane = true;
            }
            if (glm::dot(rest, wanted) <= 1e-7f) break; // never back against the motion asked for
            delta = rest;
        }
        r.position = pos;
        return r;
    }

    struct Move {
        vec3 position{0.f};
        CollisionFlags flags = CollisionFlags::None;
        bool grounded = false;
    };

    // One move from `pos`: up (the rise asked for plus `stepUp`), across, then down (the fall,
    // the step taken back, and up to `snap` more to keep to the ground on the way down).
    Move move(vec3 pos, const vec3& motion, float stepUp, float snap) const {
        Move m;
        const vec3 across(motion.x, 0.f, motion.z);
        const float rise = std::max(motion.y, 0.f);
        const float fall = std::max(-motion.y, 0.f);

        const float up = rise + stepUp;
        float climbed = 0.f;
        if (up > 0.f) {
            const SweepHit h = sweep(pos, vec3(0.f, up, 0.f));
            climbed = h.hit ? std::max(h.distance - skin_, 0.f) : up;
            if (h.hit && climbed < rise) m.flags = m.flags | CollisionFlags::Above;
            pos.y += climbed;
        }

        const Slide side = slide(pos, across, true);
        pos = side.position;
        if (side.hitWall) m.flags = m.flags | CollisionFlags::Sides;
        if (side.hitCeiling) m.flags = m.flags | CollisionFlags::Above;

        const float down = std::max(climbed - rise, 0.f) + fall;
        const float reach = down + (motion.y <= 0.f ? snap : 0.f) + skin_;
        const SweepHit g = sweep(pos, vec3(0.f, -reach, 0.f));
        if (g.hit && (walkable(g.normal) || standsOnEdge(g.point, pos))) {
            pos.y -= std::max(g.distance - skin_, 0.f);
            m.grounded = true;
        } else if (g.hit && g.distance <= down + skin_) {
            const Slide slope = slide(pos, vec3(0.f, -down, 0.f), false); // too steep to stand on
            pos = slope.position;
            m.grounded = slope.landed;
        } else {
            pos.y -= down;
        }
        if (m.grounded) m.flags = m.flags | CollisionFlags::Below;
        m.position = pos;
        return m;
    }

private:
    WorldQueries& world_;
    ColliderState& self_;
    const SceneObject& selfObject_;
    const btConvexShape& shape_;
    float skin_;
    float cosSlope_;
    float highestFoothold_ = 0.f;
};

} // namespace

CharacterMover::CharacterMover(const CharacterMover& other)
    : Collider(other), center_(other.center_), radius_(other.radius_), height_(other.height_),
      stepOffset_(other.stepOffset_), slopeLimit_(other.slopeLimit_), skinWidth_(other.skinWidth_) {}

void CharacterMover::setCenter(const vec3& c) {
    center_ = c;
    shapeChanged();
}

void CharacterMover::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

void CharacterMover::setHeight(float h) {
    height_ = h;
    shapeChanged();
}

ColliderShape CharacterMover::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.axis = 1;
    s.upright = true;
    return s;
}

void CharacterMover::onDeactivate() {
    grounded_ = false;
    fallSpeed_ = 0.f;
    velocity_ = vec3(0.f);
    flags_ = CollisionFlags::None;
    Collider::onDeactivate();
}

CollisionFlags CharacterMover::move(const vec3& motion) {
    if (!isLive()) return CollisionFlags::None;
    PhysicsWorld* physics = engine().findService<PhysicsWorld>();
    if (!physics) return CollisionFlags::None;
    WorldImpl& world = physics->impl();
    world.sync();
    ColliderState* self = physicsState();
    if (!self || !self->object) return CollisionFlags::None;

    Transform& t = transform();
    const WorldShape capsule = worldShape(shape(), t);
    const vec3 start = capsule.center;
    // Figures near enough to meet the capsule in this move stand in their present pose.
    const float sweepReach = capsule.halfHeight + capsule.radius + glm::length(motion) + stepOffset_ + 2.f * skinWidth_;
    world.placePartsIn(btDbvtVolume::FromCR(toBt(start), sweepReach));
    const vec3 pivotOffset = start - t.position();
    Mover mover(physics->queries(), *self, skinWidth_, slopeLimit_);
    const vec3 from = mover.depenetrate(start);
    const float bottom = from.y - (capsule.halfHeight + capsule.radius);
    mover.setHighestFoothold(bottom + std::max(motion.y, 0.f) + stepOffset_ + skinWidth_);
    const vec3 across(motion.x, 0.f, motion.z);
    const bool walking = grounded_ && glm::length(across) > 1e-6f && stepOffset_ > 0.f;
    const float snap = grounded_ ? stepOffset_ : 0.f;
    Mover::Move result = mover.move(from, motion, 0.f, snap);
    if (walking && any(result.flags, CollisionFlags::Sides)) {
        // Blocked: try it stepped up, and keep that if it finds footing and gets further.
        const Mover::Move stepped = mover.move(from, motion, stepOffset_, snap);
        auto progress = [&](const Mover::Move& m) { return glm::dot(m.position - from, across); };
        if (stepped.grounded && progress(stepped) > progress(result) + 1e-6f) result = stepped;
    }
    const vec3 pos = result.position;

    t.setPosition(pos - pivotOffset);
    world.characterMoved(*self, pos);

    const float dt = engine().time().delta();
    velocity_ = dt > 0.f ? (pos - start) / dt : vec3(0.f);
    grounded_ = result.grounded;
    flags_ = result.flags;
    return flags_;
}

bool CharacterMover::simpleMove(const vec3& velocity) {
    if (!isLive()) return grounded_;
    const Time& time = engine().time();
    const MoveFrame now{time.frameCount(), time.inFixedStep() ? time.fixedStepCount() : -1};
    const float dt = time.delta();
    const vec3 walk(velocity.x * dt, 0.f, velocity.z * dt);
    if (now != lastSimpleMove_) {
        lastSimpleMove_ = now;
        simpleMoveStart_ = transform().position();
        PhysicsWorld* physics = engine().findService<PhysicsWorld>();
        const float g = physics ? physics->gravity().y : -9.81f;
        if (grounded_) fallSpeed_ = 0.f;
        fallSpeed_ += g * dt;
        move(walk + vec3(0.f, fallSpeed_ * dt, 0.f));
    } else {
        // Another move of the same frame walks on from where the first left off; the fall was
        // paid for once already.
        move(walk);
    }
    velocity_ = dt > 0.f ? (transform().position() - simpleMoveStart_) / dt : vec3(0.f);
    if (grounded_) fallSpeed_ = 0.f;
    return grounded_;
}

} // namespace holdout
