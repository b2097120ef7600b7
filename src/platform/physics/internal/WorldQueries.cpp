/*
 * Finds the colliders that touch a sphere and adds their records to the caller's list. When few
 * colliders are on the layers asked for, it goes through those from the world's layer lists;
 * otherwise it walks the broadphase with the sphere's box. Both routes place a body's waiting
 * parts before testing them, and both end sorted by `seq`, so the caller gets the same order
 * whichever was taken. The scratch list and walk stack belong to the query object, so a sphere
 * query must not be started from inside another.
 */
#include "platform/physics/internal/WorldQueries.h"

#include "platform/physics/internal/BroadphaseWalk.h"
#include "platform/physics/internal/WorldImpl.h"

namespace holdout::physics_internal {

WorldQueries::WorldQueries(WorldImpl& world) : impl_(world), world_(world.world()), broadphase_(world.broadphase()) {}

namespace {

// Below this many colliders on the layers asked for, a sphere query tests each of them rather
// than walking the broadphase, which near a crowd meets every figure in reach.
constexpr size_t fewColliders = 16;

// Where a collider's shape stands now: its own object's placement, or its body's times its
// place in the body's compound.
bool placementOf(const ColliderState& c, btTransform& out) {
    if (c.role == Role::Own && c.object) {
        out = c.object->getWorldTransform();
        return true;
    }
    // A part has no placement until its body is built in Bullet; false makes the caller pass over
    // it.
    if (c.role != Role::Child || !c.owner || !c.owner->body) return false;
    const btCompoundShape& compound = *c.owner->compound;
    // The part is found by its shape's address, not by a remembered index. With an unrotated body
    // at x = 10 and the part at x = 2 inside it, the result is x = 12.
    for (int i = 0; i < compound.getNumChildShapes(); ++i)
        if (compound.getChildShape(i) == c.shape.get()) {
            out = c.owner->body->getWorldTransform() * compound.getChildTransform(i);
            return true;
        }
    return false;
}

} // namespace

// The ray test is a template in the header, where WorldImpl is only declared; these two forwards
// let it reach the world without the full class.
void placePartsOf(WorldImpl& world, BodyState& b) { world.placeParts(b); }
void trustCountedLayers(WorldImpl& world) { world.forgetCountedLayers(); }

// ---- sphere queries ----------------------------------------------------------------------

void WorldQueries::sphereTest(const btVector3& center, btScalar radius, LayerBits mask, bool includeTriggers,
                              std::vector<ColliderState*>& out) {
    const btDbvtVolume box = btDbvtVolume::FromCR(center, radius);
    auto accepts = [&](const ColliderState& c) {
        return (c.kind != Kind::Trigger || includeTriggers) && layerAccepted(c, mask);
    };
    // `out` is not cleared here, so records the caller left in it stay, count as already found and
    // are sorted in with the new ones.
    auto keep = [&](ColliderState& c) {
        if (std::find(out.begin(), out.end(), &c) == out.end()) out.push_back(&c);
    };
    // Meshes are left to Bullet's contact test, with a probe made only when one is met.
    std::unique_ptr<btSphereShape> probeShape;
    // Declared after the shape it points to, so it is destroyed first.
    std::unique_ptr<btCollisionObject> probe;
    auto touchesMesh = [&](btCollisionObject& mesh) {
        if (!probe) {
            probeShape = std::make_unique<btSphereShape>(radius);
            probe = std::make_unique<btCollisionObject>();
            probe->setCollisionShape(probeShape.get());
            probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), center));
        }
        struct Touch : btCollisionWorld::ContactResultCallback {
            bool touched = false;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                // A reported point can still have a gap: a distance of 0 counts as touching, 0.01
                // does not.
                if (cp.getDistance() <= 0.f) touched = true;
                return 0;
            }
        } touch;
        world_.contactPairTest(probe.get(), &mesh, touch);
        return touch.touched;
    };
    // 16 colliders still take this route; 17 go to the broadphase walk.
    if (impl_.countOn(mask) <= fewColliders) {
        fewScratch_.clear();
        impl_.collidersOn(mask, fewScratch_);
        for (ColliderState* c : fewScratch_) {
            btTransform placement;
            if (!accepts(*c)) continue;
            // Must come before placementOf, which reads the compound's child transforms that this
            // brings up to date.
            if (c->role == Role::Child && c->owner) impl_.placeParts(*c->owner);
            if (!placementOf(*c, placement)) continue;
            const bool touches = c->isMesh ? touchesMesh(*c->object)
                                           : sphereTouches(*c->shape, placement, center, radius);
            if (touches) keep(*c);
        }
        std::sort(out.begin(), out.end(), [](const ColliderState* a, const ColliderState* b) { return a->seq < b->seq; });
        return;
    }
    // The box only narrows the search: for radius 1 its corner lies about 1.73 from the centre, so
    // what the walk meets still needs the exact test.
    forEachObjectIn(broadphase_, box, stack_, [&](btCollisionObject& object) {
        Entry* e = entryOf(&object);
        if (!e) return;
        if (e->kind == Kind::Kinematic || e->kind == Kind::Dynamic) {
            // A crowd of figures near the centre: skip a body with no part on the layers asked for.
            if (!someChildOn(static_cast<BodyState&>(*e), mask)) return;
            // Done after the layer check, so bodies without a wanted part are spared the placing,
            // and before the child transforms are read.
            impl_.placeParts(static_cast<BodyState&>(*e));
            const auto& compound = static_cast<const btCompoundShape&>(*object.getCollisionShape());
            for (int i = 0; i < compound.getNumChildShapes(); ++i) {
                auto* c = static_cast<ColliderState*>(compound.getChildShape(i)->getUserPointer());
                if (c && accepts(*c) &&
                    sphereTouches(*compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i), center,
                                  radius))
                    keep(*c);
            }
            // Ends only this object's visit; the walk goes on.
            return;
        }
        auto& c = static_cast<ColliderState&>(*e);
        if (!accepts(c)) return;
        const bool touches = c.isMesh ? touchesMesh(object)
                                      : sphereTouches(*object.getCollisionShape(), object.getWorldTransform(), center, radius);
        if (touches) keep(c);
    });
    std::sort(out.begin(), out.end(), [](const ColliderState* a, const ColliderState* b) { return a->seq < b->seq; });
}

} // namespace holdout::physics_internal
