#pragma once
// Surface properties of colliders. Colliders share one material through std::shared_ptr, and game
// logic tells surfaces apart by which material object they hold, not by its values.
#include <memory>
#include <string>

namespace holdout {

struct SurfaceMaterial {
    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.f; // 0 keeps no energy in a bounce, 1 keeps all of it

    SurfaceMaterial() = default;
    explicit SurfaceMaterial(std::string materialName, float friction = 0.6f, float bounce = 0.f)
        : name(std::move(materialName)), dynamicFriction(friction), staticFriction(friction), bounciness(bounce) {}

    static std::shared_ptr<SurfaceMaterial> make(std::string materialName, float friction = 0.6f, float bounce = 0.f) {
        return std::make_shared<SurfaceMaterial>(std::move(materialName), friction, bounce);
    }
};

} // namespace holdout
