#include "weapons/HitMarker.h"

#include "platform/ui/Gui.h"

#include <cmath>

namespace holdout {
namespace {

struct MarkLook {
    float length; // of a stroke, pixels
    float width;
    Color color;
};

MarkLook lookOf(HitMarkKind kind) {
    switch (kind) {
    case HitMarkKind::Kill: return {16.f, 4.f, Color::rgba8(235, 40, 30)};
    case HitMarkKind::Head: return {13.f, 3.f, Color::rgba8(255, 200, 40)};
    default: return {10.f, 2.f, Color{1.f, 1.f, 1.f, 1.f}};
    }
}

constexpr Color kOutline{0.f, 0.f, 0.f, 0.85f};

} // namespace

void HitMarker::show(HitMarkKind kind) {
    if (kind == HitMarkKind::None) return;
    if (this->kind() != HitMarkKind::None && static_cast<int>(kind) < static_cast<int>(kind_)) return;
    kind_ = kind;
    left_ = kind == HitMarkKind::Kill ? kKillSeconds : kHitSeconds;
}

void HitMarker::advance(float dt) {
    if (left_ > 0.f) left_ -= dt;
}

void HitMarker::draw(vec2 centre, float gap) const {
    const HitMarkKind showing = kind();
    if (showing == HitMarkKind::None) return;
    const MarkLook look = lookOf(showing);
    // Each stroke points out from the centre along a diagonal, beyond the crosshair's gap.
    const float reach = gap * 0.7f + 4.f + look.length * 0.5f;
    for (const float deg : {45.f, 135.f, 225.f, 315.f}) {
        const float a = deg * 3.14159265f / 180.f;
        const vec2 mid = centre + vec2(std::cos(a), std::sin(a)) * reach;
        // A rectangle lying along x, turned onto the diagonal (clockwise on screen, y down).
        const Rect stroke{mid.x - look.length * 0.5f, mid.y - look.width * 0.5f, look.length, look.width};
        const Rect outline{stroke.x - 1.f, stroke.y - 1.f, stroke.width + 2.f, stroke.height + 2.f};
        Gui::drawRect(outline, kOutline, deg);
        Gui::drawRect(stroke, look.color, deg);
    }
}

} // namespace holdout
