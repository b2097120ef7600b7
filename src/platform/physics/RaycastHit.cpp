/*
 * Reaches the hit object and its transform through the collider handle, or null when that is
 * empty.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/SceneObject.h"

namespace holdout {

SceneObject* RaycastHit::object() const {
    Collider* c = collider.get();
    return c ? &c->object() : nullptr;
}

Transform* RaycastHit::transform() const {
    SceneObject* o = object();
    return o ? &o->transform() : nullptr;
}

} // namespace holdout
