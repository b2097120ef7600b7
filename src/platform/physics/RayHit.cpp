/*
 * Resolves a hit's collider handle anew on each call, giving null once that collider is gone.
 */
#include "platform/physics/RayHit.h"

#include "platform/core/SceneObject.h"

namespace holdout {

SceneObject* RayHit::object() const {
    Collider* c = collider.get();
    return c ? &c->object() : nullptr;
}

Transform* RayHit::transform() const {
    SceneObject* o = object();
    return o ? &o->transform() : nullptr;
}

} // namespace holdout
