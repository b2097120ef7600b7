/*
 * Works out the colour a widget draws with: its own colour times the state tint, channel by
 * channel, with the groups' fade applied to alpha only.
 */
#include "platform/ui/Visual.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/AnimatedProperty.h"
#include "platform/ui/WidgetRect.h"

namespace holdout {

WidgetRect* Visual::rectTransform() const { return object().getComponent<WidgetRect>(); }

Color Visual::drawColor(float groupAlpha) const {
    const Color t = stateTint_.value;
    // An alpha of 0.5 with a tint alpha of 0.5 under groups of 0.5 gives 0.125.
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * groupAlpha};
}

bool Visual::setAnimatedProperty(std::string_view property, float value) {
    return animated::setColor(property, color, value);
}

} // namespace holdout
