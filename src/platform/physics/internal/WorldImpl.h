#pragma once
// The Bullet side of the physics world. Private to the physics service: only its .cpp files
// include this header.
//
// Every Bullet collision object carries a pointer to an Entry: the state of one collider
// (static, trigger or character mover: an object of its own) or of one body (a rigid body whose
// compound shape holds the shapes of its colliders; each child shape points back at its
// collider's state). States are owned here and are dropped in the components' onDisable, which
// the engine always runs before it frees a component, so Bullet never points at a freed one.
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/ShapeQueries.h"
#include "platform/physics/internal/ShapeMath.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include <cstdint>
#include <memory>
#include <vector>

namespace holdout {
class SceneObject;
}

namespace holdout::physics_internal {

enum class Kind : uint8_t { Static, Trigger, Character, Kinematic, Dynamic };

struct Entry {
    Kind kind = Kind::Static;
    uint64_t seq = 0; // order of registration, for reproducible event and result order
};

struct BodyState;

// How a collider takes part: not at all (yet), as an object of its own, or in a body's compound.
enum class Role : uint8_t { None, Own, Child };

struct ColliderState : Entry {
    Collider* collider = nullptr;
    Transform* transform = nullptr; // its object's, kept to spare a lookup per collider and step
    size_t index = 0; // in WorldImpl::colliders_
    bool isCharacter = false;
    bool isMesh = false;
    // Declared so that each goes before what it points into.
    std::shared_ptr<const CollisionMesh> meshData; // the triangles the mesh shape reads
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // Role::Own
    Role role = Role::None;
    BodyState* owner = nullptr; // nearest body up the hierarchy (triggers keep one too)
    bool ownerKnown = false;
    // The parents walked to find the owner: up to the owner's object, or to the root when there
    // is none. Comparing against live parent pointers tells a re-parenting apart cheaply.
    std::vector<const SceneObject*> chain;
    bool needsRebuild = true;
    bool woken = false; // a sleeper kept awake until the next step is over
    uint64_t stamp = 0;
    vec3 builtScale{-1.f};
    float volume = 0.f;
    btTransform local = btTransform::getIdentity(); // Role::Child: placement in the body's frame
};

struct BodyState : Entry {
    Rigidbody* rb = nullptr;
    Transform* transform = nullptr;
    size_t index = 0; // in WorldImpl::bodies_
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderState*> children; // Role::Child colliders in its compound
    std::vector<ColliderState*> attached; // every collider whose owner this is
    vec3 com{0.f};                        // centre of mass in the object's frame (world units, no scale)
    uint64_t stamp = 0;
    bool inWorld = false;
    bool massDirty = true;     // shape, mass or kinematic flag changed: rebuild mass and re-add
    bool settingsDirty = true; // drag, gravity, rotation lock
};

struct TriggerPair {
    ColliderState* trigger;
    ColliderState* other;
    uint64_t triggerSeq;
    uint64_t otherSeq;
    friend bool operator<(const TriggerPair& a, const TriggerPair& b) {
        return a.triggerSeq != b.triggerSeq ? a.triggerSeq < b.triggerSeq : a.otherSeq < b.otherSeq;
    }
    friend bool operator==(const TriggerPair& a, const TriggerPair& b) {
        return a.triggerSeq == b.triggerSeq && a.otherSeq == b.otherSeq;
    }
};

struct TriggerEvent {
    Ref<Collider> trigger;
    Ref<Collider> other;
    bool enter;
};

// A collider reached by a query, with where and how.
struct QueryHit {
    ColliderState* state = nullptr;
    float fraction = 1.f;
    btVector3 normal{0, 0, 0};
    int triangleIndex = -1;
};

class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }

    // Registration, from the components' hooks and setters.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void colliderChanged(Collider& c, bool triggerFlagChanged);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void bodyChanged(Rigidbody& rb, bool massToo);

    // Builds what is pending and brings transforms moved by code in. Before a step, the boxes of
    // awake bodies are left to the step.
    void sync(bool forStep = false);
    void step(float dt);
    std::vector<TriggerEvent> collectTriggerEvents();

    // The collider behind a Bullet object, for compound bodies the child at `childIndex`.
    ColliderState* colliderAt(const btCollisionObject* object, int childIndex) const;
    // The collider behind a shape reported by a contact query.
    ColliderState* colliderOf(const btCollisionObjectWrapper* wrapper) const;
    static Entry* entryOf(const btCollisionObject* object) {
        return object ? static_cast<Entry*>(object->getUserPointer()) : nullptr;
    }

    // Nearest hit (or all hits) along a segment; `filter` may reject single colliders.
    template <class Filter>
    void rayTest(const btVector3& from, const btVector3& to, LayerMask mask, bool includeTriggers, bool all,
                 Filter&& filter, std::vector<QueryHit>& out);

    // Every collider touching or inside a sphere, each once, in registration order.
    void sphereTest(const btVector3& center, btScalar radius, LayerMask mask, bool includeTriggers,
                    std::vector<ColliderState*>& out);

    const std::vector<std::unique_ptr<ColliderState>>& colliders() const { return colliders_; }
    std::vector<QueryHit>& hitScratch() { return hitScratch_; }
    size_t bodyCount() const { return bodies_.size(); }
    Rigidbody* rigidbodyOf(const ColliderState& c) const { return c.owner ? c.owner->rb : nullptr; }
    // The collision object a character mover moves.
    btCollisionObject* ownObject(ColliderState& c) { return c.object.get(); }
    void refreshAabb(btCollisionObject& object) { world_->updateSingleAabb(&object); }

private:
    friend class PairFilter;

    void updateCollider(ColliderState& c);
    void rebuildShape(ColliderState& c, const ColliderShape& desc, const WorldShape& ws);
    void detach(ColliderState& c);
    void attach(ColliderState& c, const WorldShape& ws);
    void setOwner(ColliderState& c, BodyState* owner);
    BodyState* findOwner(ColliderState& c);
    bool chainChanged(const ColliderState& c) const;
    Kind ownKind(const ColliderState& c) const;
    btTransform bodyFrame(const BodyState& b) const;
    btTransform childLocal(const BodyState& b, const WorldShape& ws) const;
    void buildBody(BodyState& b);
    void rebuildMass(BodyState& b);
    void applySettings(BodyState& b);
    void pushBody(BodyState& b, bool forStep);
    void applyPendingForces(BodyState& b);
    void writeBack(BodyState& b);
    void dropPairs(const ColliderState& c);
    void rebalanceWhenSettled();
    bool restsWhenStill(const ColliderState& c) const;
    void wake(ColliderState& c);
    void sleepWoken();
    void wakeBodiesTouching(const btCollisionObject& object);
    // Visits every object whose broadphase box meets `box`, fixed ones first.
    template <class Visit> void forEachObjectIn(const btDbvtVolume& box, Visit&& visit);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;

    std::vector<std::unique_ptr<ColliderState>> colliders_;
    std::vector<std::unique_ptr<BodyState>> bodies_;
    std::vector<TriggerPair> overlaps_; // sorted
    std::vector<TriggerPair> scratch_;
    std::vector<const btDbvtNode*> rayStack_;
    std::vector<ColliderState*> woken_;
    std::vector<QueryHit> hitScratch_;
    uint64_t nextSeq_ = 1;
    // Objects added one by one leave the broadphase trees lopsided, which slows every ray and
    // every step; after a batch of additions they are rebuilt once things have settled.
    int addedSinceRebalance_ = 0;
    int stepsUntilRebalance_ = -1;
    bool dirty_ = true;
    uint64_t syncedStamp_ = 0;
};

// ---- ray tests --------------------------------------------------------------------------

namespace detail {
bool layerAccepted(const ColliderState& c, LayerMask mask);
}

// Candidates come from the broadphase trees; boxes, spheres and capsules are tested exactly
// here, triangle meshes by Bullet's triangle ray test.
template <class Filter>
void WorldImpl::rayTest(const btVector3& from, const btVector3& to, LayerMask mask, bool includeTriggers, bool all,
                        Filter&& filter, std::vector<QueryHit>& out) {
    struct Caster {
        const WorldImpl* impl;
        LayerMask mask;
        bool includeTriggers;
        bool all;
        Filter* filter;
        std::vector<QueryHit>* out;
        btVector3 from, to, direction;
        btScalar length;
        btScalar closest; // fraction of the nearest hit so far

        bool accepts(const ColliderState& c) const {
            return (c.kind != Kind::Trigger || includeTriggers) && detail::layerAccepted(c, mask) && (*filter)(c);
        }
        void report(ColliderState& c, btScalar fraction, const btVector3& normal, int triangle) {
            if (!all && fraction >= closest) return;
            QueryHit hit{&c, fraction, normal, triangle};
            if (all) {
                out->push_back(hit);
                return;
            }
            closest = fraction;
            if (out->empty()) out->push_back(hit);
            else out->front() = hit;
        }
        void testPrimitive(ColliderState& c, const btCollisionShape& shape, const btTransform& placement) {
            if (const auto h = rayPrimitive(shape, placement, from, direction, length))
                report(c, h->distance / length, h->normal, -1);
        }
        void testMesh(ColliderState& c, const btCollisionObject& object) {
            struct Triangles : btCollisionWorld::RayResultCallback {
                Caster* caster;
                ColliderState* state;
                btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
                    const btVector3 n = normalInWorldSpace
                                            ? r.m_hitNormalLocal
                                            : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                    caster->report(*state, r.m_hitFraction, n.normalized(),
                                   r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
                    if (!caster->all) m_closestHitFraction = r.m_hitFraction;
                    return m_closestHitFraction;
                }
            } triangles;
            triangles.caster = this;
            triangles.state = &c;
            triangles.m_closestHitFraction = all ? btScalar(1) : std::min(closest, btScalar(1));
            btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
            a.setOrigin(from);
            b.setOrigin(to);
            btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(&object), object.getCollisionShape(),
                                            object.getWorldTransform(),
                                            triangles);
        }
        void visit(const btCollisionObject* object) {
            Entry* e = entryOf(object);
            if (!e) return;
            if (e->kind == Kind::Kinematic || e->kind == Kind::Dynamic) {
                const auto& compound = static_cast<const btCompoundShape&>(*object->getCollisionShape());
                for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                    auto* c = static_cast<ColliderState*>(compound.getChildShape(i)->getUserPointer());
                    if (c && accepts(*c))
                        testPrimitive(*c, *compound.getChildShape(i),
                                      object->getWorldTransform() * compound.getChildTransform(i));
                }
                return;
            }
            auto& c = static_cast<ColliderState&>(*e);
            if (!accepts(c)) return;
            if (c.isMesh) testMesh(c, *object);
            else testPrimitive(c, *object->getCollisionShape(), object->getWorldTransform());
        }
    } caster;
    caster.impl = this;
    caster.mask = mask;
    caster.includeTriggers = includeTriggers;
    caster.all = all;
    caster.filter = &filter;
    caster.out = &out;
    caster.from = from;
    caster.to = to;
    caster.length = (to - from).length();
    if (caster.length <= btScalar(0)) return;
    caster.direction = (to - from) / caster.length;
    caster.closest = btScalar(1);
    btVector3 inverse;
    for (int i = 0; i < 3; ++i)
        inverse[i] = caster.direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / caster.direction[i];

    // Walks both broadphase trees nearest box first; once something is hit, boxes beyond it
    // are skipped (the broadphase's own ray walk always goes the whole length).
    // Where the ray enters a box (from 0), or -1 when it misses it within `limit`; no early
    // exits, which keeps the walk free of unpredictable branches.
    const btScalar fx = from.x(), fy = from.y(), fz = from.z();
    const btScalar ix = inverse.x(), iy = inverse.y(), iz = inverse.z();
    auto entry = [&](const btDbvtVolume& v, btScalar limit) {
        const btVector3& lo = v.Mins();
        const btVector3& hi = v.Maxs();
        const btScalar ax = (lo.x() - fx) * ix, bx = (hi.x() - fx) * ix;
        const btScalar ay = (lo.y() - fy) * iy, by = (hi.y() - fy) * iy;
        const btScalar az = (lo.z() - fz) * iz, bz = (hi.z() - fz) * iz;
        const btScalar t0 = std::max({btScalar(0), std::min(ax, bx), std::min(ay, by), std::min(az, bz)});
        const btScalar t1 = std::min({limit, std::max(ax, bx), std::max(ay, by), std::max(az, bz)});
        return t0 <= t1 ? t0 : btScalar(-1);
    };
    auto limit = [&] { return caster.all ? caster.length : caster.closest * caster.length; };
    // The fixed tree (buildings, ground) first: its hits shorten the walk through the moving one.
    for (const btDbvt* treePtr : {&broadphase_->m_sets[1], &broadphase_->m_sets[0]}) {
        const btDbvt& tree = *treePtr;
        if (!tree.m_root || entry(tree.m_root->volume, limit()) < 0) continue;
        rayStack_.clear();
        rayStack_.push_back(tree.m_root);
        while (!rayStack_.empty()) {
            const btDbvtNode* node = rayStack_.back();
            rayStack_.pop_back();
            if (node->isleaf()) {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                caster.visit(static_cast<const btCollisionObject*>(proxy->m_clientObject));
                continue;
            }
            const btScalar reach = limit();
            const btScalar ta = entry(node->childs[0]->volume, reach);
            const btScalar tb = entry(node->childs[1]->volume, reach);
            const bool aFirst = ta >= 0 && (tb < 0 || ta <= tb);
            const btDbvtNode* first = aFirst ? node->childs[0] : node->childs[1];
            const btDbvtNode* second = aFirst ? node->childs[1] : node->childs[0];
            const btScalar tSecond = aFirst ? tb : ta;
            if (tSecond >= 0) rayStack_.push_back(second);
            if ((aFirst ? ta : tb) >= 0) rayStack_.push_back(first);
        }
    }
}

template <class Visit> void WorldImpl::forEachObjectIn(const btDbvtVolume& box, Visit&& visit) {
    for (const btDbvt* tree : {&broadphase_->m_sets[1], &broadphase_->m_sets[0]}) {
        if (!tree->m_root) continue;
        rayStack_.clear();
        rayStack_.push_back(tree->m_root);
        while (!rayStack_.empty()) {
            const btDbvtNode* node = rayStack_.back();
            rayStack_.pop_back();
            if (!Intersect(node->volume, box)) continue;
            if (node->isinternal()) {
                rayStack_.push_back(node->childs[0]);
                rayStack_.push_back(node->childs[1]);
                continue;
            }
            visit(*static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(node->data)->m_clientObject));
        }
    }
}

} // namespace holdout::physics_internal
