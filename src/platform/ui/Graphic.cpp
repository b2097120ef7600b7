/*
 * Multiplies a graphic's own colour with its state tint and its group's alpha at draw time, so
 * tinting or fading leaves the colour that animation sets untouched.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/AnimatedProperty.h"
#include "platform/ui/RectTransform.h"

namespace holdout {

RectTransform* Graphic::rectTransform() const { return object().getComponent<RectTransform>(); }

Color Graphic::drawColor(float groupAlpha) const {
    const Color t = stateTint_.value;
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * groupAlpha};
}

bool Graphic::setAnimatedProperty(std::string_view property, float value) {
    return animated::setColor(property, color, value);
}

} // namespace holdout
