#pragma once
// How a surface is drawn. Materials are shared through std::shared_ptr and compared by
// identity: two renderers use "the same material" only when they hold the same pointer.
#include "platform/core/Math.h"
#include "platform/render/Draw2D.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace holdout {

enum class Shading {
    Lit,   // ambient, sun or moon, point and spot lights, fog
    Unlit, // colour and texture as they are (beams, muzzle flashes), still fogged
    Sky,   // a vertical gradient drawn behind everything by a camera that clears to the sky
};

enum class Blend { Opaque, Transparent, Additive };

// Top, horizon and bottom colours of a sky; `exponent` bends the blend towards the horizon.
struct SkyGradient {
    Color top = Color::rgba8(70, 120, 200);
    Color horizon = Color::rgba8(190, 205, 215);
    Color bottom = Color::rgba8(90, 90, 85);
    float exponent = 1.f;
};

struct Material {
    std::string name;
    Shading shading = Shading::Lit;
    Blend blend = Blend::Opaque;
    Color color;                   // "mainColor", the main colour
    Color tint;               // "tint", multiplies the main colour
    Color emission{0.f, 0.f, 0.f, 1.f}; // "emissionColor", added after lighting
    std::shared_ptr<const Texture2D> texture; // none is plain white
    vec2 textureScale{1.f};
    // Pulls the surface towards the camera in depth, so a decal lying on a wall wins over it.
    float depthBias = 0.f;
    bool doubleSided = false;
    SkyGradient sky;

    static std::shared_ptr<Material> lit(Color color, std::string name = {});
    static std::shared_ptr<Material> unlit(Color color, std::string name = {});
    static std::shared_ptr<Material> skyGradient(const SkyGradient& gradient, std::string name = {});

    // Colour properties by name ("mainColor", "tint", "emissionColor"); false or none for
    // any other name.
    bool setColor(std::string_view property, Color value);
    std::optional<Color> getColor(std::string_view property) const;
};

// A renderer's material: the shared one, or once asked for, the renderer's own copy of it.
class MaterialSlot {
public:
    MaterialSlot() = default;
    explicit MaterialSlot(std::shared_ptr<Material> material) : material_(std::move(material)) {}
    // A cloned renderer starts out sharing what the original holds.
    MaterialSlot(const MaterialSlot& other) : material_(other.material_) {}
    MaterialSlot& operator=(const MaterialSlot& other) {
        material_ = other.material_;
        owned_ = false;
        return *this;
    }

    const std::shared_ptr<Material>& shared() const { return material_; }
    void setShared(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        owned_ = false;
    }
    // Copies the shared material on first use, so changing it leaves other users alone.
    const std::shared_ptr<Material>& own() {
        if (!owned_ && material_) material_ = std::make_shared<Material>(*material_);
        owned_ = material_ != nullptr;
        return material_;
    }

private:
    std::shared_ptr<Material> material_;
    bool owned_ = false;
};

} // namespace holdout
