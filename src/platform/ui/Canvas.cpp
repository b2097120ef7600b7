/*
 * Turns screen pixels into canvas units by dividing them by a scale worked out from the screen
 * size. Nothing is cached, so each call follows the current screen. A canvas is registered with
 * UiSystem from onCreate until onDestroy.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace holdout {

vec2 Canvas::screenSize() const { return engine().service<UiSystem>().screenSize(); }

float Canvas::scaleFactor() const { return scaleFactorFor(screenSize()); }

float Canvas::scaleFactorFor(vec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0.f ? constantScaleFactor : 1.f;
    if (screen.x <= 0.f || screen.y <= 0.f || referenceResolution.x <= 0.f || referenceResolution.y <= 0.f)
        return 1.f;
    // Blending in log space makes 0.5 treat a wider and a taller screen alike.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // A 3840x1080 screen against 1920x1080 gives logs of 1 and 0; a match of 0.5 blends them to
    // 0.5, a scale of about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

Rect Canvas::rect() const {
    const vec2 s = size();
    const float scale = scaleFactor();
    const ScreenInsets inset = engine().service<UiSystem>().safeArea();
    const float left = std::max(0.f, inset.left) / scale, right = std::max(0.f, inset.right) / scale;
    const float top = std::max(0.f, inset.top) / scale, bottom = std::max(0.f, inset.bottom) / scale;
    // The bottom inset is the y origin, so y runs upwards here. Insets larger than the screen give
    // a zero size, not a negative one.
    return {left, bottom, std::max(0.f, s.x - left - right), std::max(0.f, s.y - top - bottom)};
}

Rect Canvas::screenRect() const {
    const vec2 s = size();
    return {0.f, 0.f, s.x, s.y};
}

bool Canvas::isRootCanvas() const {
    for (const SceneObject* o = object().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>()) return false;
    return true;
}

void Canvas::onCreate() {
    engine().service<UiSystem>().addCanvas(*this);
}

void Canvas::onDestroy() {
    // UiSystem may already be gone at this point, hence the lookup that can yield null.
    if (UiSystem* ui = engine().findService<UiSystem>()) ui->removeCanvas(*this);
}

} // namespace holdout
