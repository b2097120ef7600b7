#pragma once
// The questions asked of the physics world: rays and sphere overlaps. Private to the physics
// service.
//
// Owned by PhysicsWorld next to the WorldImpl it reads, and made after it, so it goes first. It
// owns only scratch space (the tree walk's stack and the reused list of hits); the Bullet world
// and the records it reports stay WorldImpl's. A query reads the world as it stands: the caller
// brings moved transforms in first (WorldImpl::sync). Records it hands out live until their
// collider leaves the world, so a caller uses them at once and keeps none.
#include "platform/physics/LayerBits.h"
#include "platform/physics/internal/ShapeQueries.h"
#include "platform/physics/internal/WorldEntries.h"

#include <algorithm>
#include <vector>

namespace holdout::physics_internal {

class WorldImpl;

// Places a body's parts that wait for it (WorldImpl::placeParts), before a query looks at them.
void placePartsOf(WorldImpl& world, BodyState& b);
// Lets the bodies' broadphase entries tell their parts' layers (WorldImpl::forgetCountedLayers).
void trustCountedLayers(WorldImpl& world);

// A collider reached by a query, with where and how.
struct QueryHit {
    ColliderState* state = nullptr;
    float fraction = 1.f;
    btVector3 normal{0, 0, 0};
    int triangleIndex = -1;
};

class WorldQueries {
public:
    explicit WorldQueries(WorldImpl& world);
    WorldQueries(const WorldQueries&) = delete;
    WorldQueries& operator=(const WorldQueries&) = delete;

    // Nearest hit (or all hits) along a segment; `filter` may reject single colliders.
    template <class Filter>
    void rayTest(const btVector3& from, const btVector3& to, LayerBits mask, bool includeTriggers, bool all,
                 Filter&& filter, std::vector<QueryHit>& out);

    // Every collider touching or inside a sphere, each once, in registration order.
    void sphereTest(const btVector3& center, btScalar radius, LayerBits mask, bool includeTriggers,
                    std::vector<ColliderState*>& out);

    // The Bullet world, for sweeps and contact tests of a character mover.
    btCollisionWorld& collisionWorld() { return world_; }
    // A list reused by single ray casts, so that none allocates.
    std::vector<QueryHit>& hitScratch() { return hitScratch_; }

private:
    WorldImpl& impl_;
    btCollisionWorld& world_;
    const btDbvtBroadphase& broadphase_;
    std::vector<const btDbvtNode*> stack_;
    std::vector<QueryHit> hitScratch_;
    std::vector<ColliderState*> fewScratch_;
};

// ---- ray tests --------------------------------------------------------------------------

// Candidates come from the broadphase trees; boxes, spheres and capsules are tested exactly
// here, triangle meshes by Bullet's triangle ray test.
template <class Filter>
void WorldQueries::rayTest(const btVector3& from, const btVector3& to, LayerBits mask, bool includeTriggers, bool all,
                        Filter&& filter, std::vector<QueryHit>& out) {
    struct Caster {
        LayerBits mask;
        bool includeTriggers;
        bool all;
        Filter* filter;
        WorldImpl* world;
        std::vector<QueryHit>* out;
        btVector3 from, to, direction;
        btScalar length;
        btScalar closest; // fraction of the nearest hit so far

        bool accepts(const ColliderState& c) const {
            return (c.kind != Kind::Trigger || includeTriggers) && layerAccepted(c, mask) && (*filter)(c);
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
                // A sight line through a crowd of figures: pass over a body with no part it looks for.
                if (!someChildOn(static_cast<BodyState&>(*e), mask)) return;
                placePartsOf(*world, static_cast<BodyState&>(*e));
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
    caster.mask = mask;
    caster.includeTriggers = includeTriggers;
    caster.all = all;
    caster.filter = &filter;
    caster.world = &impl_;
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
    trustCountedLayers(impl_);
    // The fixed tree (buildings, ground) first: its hits shorten the walk through the moving one.
    for (const btDbvt* treePtr : {&broadphase_.m_sets[1], &broadphase_.m_sets[0]}) {
        const btDbvt& tree = *treePtr;
        if (!tree.m_root || entry(tree.m_root->volume, limit()) < 0) continue;
        stack_.clear();
        stack_.push_back(tree.m_root);
        while (!stack_.empty()) {
            const btDbvtNode* node = stack_.back();
            stack_.pop_back();
            if (node->isleaf()) {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                // A sight line through a crowd: a figure with no part it looks for goes unread.
                if (bodyEntryOffLayers(*proxy, mask.bits)) continue;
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
            if (tSecond >= 0) stack_.push_back(second);
            if ((aFirst ? ta : tb) >= 0) stack_.push_back(first);
        }
    }
}

} // namespace holdout::physics_internal
