#pragma once
// A kind of surface (by tag, by mesh material or by physic material, as the weapon's matching
// system says) and the pool whose decals it gets. A plain record held in the weapons' lists.
#include "platform/core/Handle.h"

#include <memory>
#include <string>

namespace holdout {

struct Material;
struct SurfaceMaterial;
class BulletHolePool;

struct SmartBulletHoleGroup {
    std::string tag = "Everything";                 // tag of the surfaces of this kind
    std::shared_ptr<Material> material;             // shared mesh material of the surfaces
    std::shared_ptr<SurfaceMaterial> surfaceMaterial; // shared physic material of their colliders
    Ref<BulletHolePool> bulletHole;                 // the pool; filled at the weapon's set-up from the names

    SmartBulletHoleGroup() = default;
    SmartBulletHoleGroup(std::string t, std::shared_ptr<Material> m, std::shared_ptr<SurfaceMaterial> p,
                         Ref<BulletHolePool> pool)
        : tag(std::move(t)), material(std::move(m)), surfaceMaterial(std::move(p)), bulletHole(pool) {}
};

} // namespace holdout
