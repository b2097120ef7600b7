#pragma once
// Names of animated widget properties: "name" for a number, "name.x"/"name.r"... for a part.
#include "platform/core/Math.h"

#include <string_view>

namespace holdout::animated {

// Writes `value` into `target` when `property` is `name` exactly.
inline bool setScalar(std::string_view property, std::string_view name, float& target, float value) {
    if (property != name) return false;
    target = value;
    return true;
}

// Writes `value` into the part of `v` that `property` names: "<name>.x" or "<name>.y".
inline bool setVec2(std::string_view property, std::string_view name, vec2& v, float value) {
    if (property.size() != name.size() + 2 || !property.starts_with(name) || property[name.size()] != '.')
        return false;
    switch (property.back()) {
    case 'x': v.x = value; return true;
    case 'y': v.y = value; return true;
    default: return false;
    }
}

// "alpha", "color.r", "color.g", "color.b", "color.a".
inline bool setColor(std::string_view property, Color& c, float value) {
    if (property == "alpha" || property == "color.a") {
        c.a = value;
        return true;
    }
    if (property == "color.r") c.r = value;
    else if (property == "color.g") c.g = value;
    else if (property == "color.b") c.b = value;
    else return false;
    return true;
}

} // namespace holdout::animated
