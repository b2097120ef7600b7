/*
 * Works out the mesh's world box and reuses it until the transform, the mesh or its geometry
 * changes.
 */
#include "platform/render/MeshDrawable.h"

#include "platform/core/SceneObject.h"

namespace holdout {

Bounds MeshDrawable::bounds() const {
    if (!mesh) return {};
    const Transform& t = transform();
    // The version alone is not enough, since two different meshes can share one.
    if (cachedStamp_ != t.changeStamp() || cachedMesh_ != mesh->id() || cachedVersion_ != mesh->version()) {
        cachedBounds_ = mesh->bounds().transformed(t.localToWorld());
        cachedStamp_ = t.changeStamp();
        cachedMesh_ = mesh->id();
        cachedVersion_ = mesh->version();
    }
    return cachedBounds_;
}

} // namespace holdout
