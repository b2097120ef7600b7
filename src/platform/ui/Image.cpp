#include "platform/ui/Image.h"

#include "platform/ui/AnimatedProperty.h"

#include <algorithm>

namespace holdout {

namespace {

// Keeps the filled part of a rectangle along one axis; `fromEnd` keeps the far end.
void cropAxis(float& start, float& length, float fraction, bool fromEnd) {
    const float kept = length * fraction;
    if (fromEnd) start += length - kept;
    length = kept;
}

} // namespace

bool Image::quadFor(const Rect& screen, float groupAlpha, Quad2D& quad) const {
    quad = {screen, uvRect, drawColor(groupAlpha), texture, 0.f};
    if (quad.color.a <= 0.f || screen.width <= 0.f || screen.height <= 0.f) return false;
    if (type != ImageType::Filled) return true;

    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0.f) return false;
    const bool atEnd = fillOrigin == FillOrigin::End;
    if (fillMethod == FillMethod::Horizontal) {
        cropAxis(quad.screen.x, quad.screen.width, amount, atEnd);
        cropAxis(quad.uv.x, quad.uv.width, amount, atEnd);
    } else {
        // Screen and texture rows both run downwards, so "from the bottom" keeps the far end.
        cropAxis(quad.screen.y, quad.screen.height, amount, !atEnd);
        cropAxis(quad.uv.y, quad.uv.height, amount, !atEnd);
    }
    return true;
}

void Image::draw(const GraphicDraw& target) const {
    Quad2D quad;
    if (quadFor(target.screen, target.alpha, quad)) target.out.add(std::move(quad));
}

bool Image::setAnimatedProperty(std::string_view property, float value) {
    return Visual::setAnimatedProperty(property, value) || animated::setScalar(property, "fillAmount", fillAmount, value);
}

} // namespace holdout
