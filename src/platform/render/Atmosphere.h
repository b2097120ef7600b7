#pragma once
// The scene's look: ambient light, the sun or moon, fog and the sky. Each scene starts from the
// defaults below (they come back when a scene is unloaded) and sets its own.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Service.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

#include <memory>

namespace holdout {

enum class FogMode { Exponential, ExponentialSquared };

class Atmosphere : public Service {
public:
    explicit Atmosphere(Engine&) {}

    Color ambientLight = Color::rgba8(54, 58, 66);
    bool fog = false;
    Color fogColor = Color::rgba8(128, 128, 128);
    float fogDensity = 0.01f;
    FogMode fogMode = FogMode::Exponential;
    // A material with Sky shading drawn by cameras that clear to the sky; none: background colour.
    std::shared_ptr<Material> skybox;
    // The directional light used as sun or moon; none: the first enabled directional light.
    Ref<Light> sun;

    void reset() { *this = Atmosphere(); }
    void sceneUnloaded() override { reset(); }

private:
    Atmosphere() = default;
};

} // namespace holdout
