/*
 * Makes materials for each shading kind and reaches their colours by property name. Each factory
 * call gives a new material with its own identity, and whatever the factory does not set keeps the
 * default from the struct.
 */
#include "platform/render/Material.h"

namespace holdout {

std::shared_ptr<Material> Material::lit(Color color, std::string name) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->name = std::move(name);
    return m;
}

std::shared_ptr<Material> Material::unlit(Color color, std::string name) {
    auto m = lit(color, std::move(name));
    m->shading = Shading::Unlit;
    return m;
}

std::shared_ptr<Material> Material::skyGradient(const SkyGradient& gradient, std::string name) {
    auto m = std::make_shared<Material>();
    m->shading = Shading::Sky;
    m->sky = gradient;
    m->name = std::move(name);
    return m;
}

// An unknown name leaves the material unchanged. The names here must stay in step with those in
// getColor.
bool Material::setColor(std::string_view property, Color value) {
    if (property == "mainColor") color = value;
    else if (property == "tint") tint = value;
    else if (property == "emissionColor") emission = value;
    else return false;
    return true;
}

std::optional<Color> Material::getColor(std::string_view property) const {
    if (property == "mainColor") return color;
    if (property == "tint") return tint;
    if (property == "emissionColor") return emission;
    return std::nullopt;
}

} // namespace holdout
