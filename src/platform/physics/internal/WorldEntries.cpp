/*
 * Leads from Bullet objects and shapes back to collider records, and keeps a body's layer mask for
 * queries. A static, trigger or character object leads straight to its record, while a body needs
 * a child index to pick one part.
 */
#include "platform/physics/internal/WorldEntries.h"

#include "platform/core/SceneObject.h"

namespace holdout::physics_internal {

ColliderState* colliderAt(const btCollisionObject* object, int childIndex) {
    Entry* e = entryOf(object);
    if (!e) return nullptr;
    if (e->kind == Kind::Kinematic || e->kind == Kind::Dynamic) {
        const auto* b = static_cast<const BodyState*>(e);
        // An index that names no child, such as -1, gives no collider rather than a read out of
        // bounds.
        if (childIndex < 0 || childIndex >= b->compound->getNumChildShapes()) return nullptr;
        return static_cast<ColliderState*>(b->compound->getChildShape(childIndex)->getUserPointer());
    }
    return static_cast<ColliderState*>(e);
}

ColliderState* colliderOf(const btCollisionObjectWrapper* w) {
    // A shape that carries its collider's record answers directly, without the index.
    if (auto* s = static_cast<ColliderState*>(w->getCollisionShape()->getUserPointer())) return s;
    return colliderAt(w->getCollisionObject(), w->m_index);
}

bool layerAccepted(const ColliderState& c, LayerBits mask) { return mask.contains(c.collider->object().layer()); }

void markAllLayers(BodyState& b) {
    if (btBroadphaseProxy* proxy = b.body ? b.body->getBroadphaseHandle() : nullptr)
        proxy->m_collisionFilterMask = btBroadphaseProxy::AllFilter;
}

bool someChildOn(BodyState& b, LayerBits mask) {
    // The parts are counted again only when the counter of layer changes has moved since the last
    // count.
    if (b.childLayersAt != SceneObject::layerChanges()) {
        b.childLayers = 0;
        for (const ColliderState* c : b.children) b.childLayers |= LayerBits::of(c->collider->object().layer()).bits;
        b.childLayersAt = SceneObject::layerChanges();
        if (btBroadphaseProxy* proxy = b.body ? b.body->getBroadphaseHandle() : nullptr)
            proxy->m_collisionFilterMask = static_cast<int>(b.childLayers);
    }
    return (b.childLayers & mask.bits) != 0;
}

} // namespace holdout::physics_internal
