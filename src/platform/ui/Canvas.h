#pragma once
// The root of a screen of widgets. It scales a reference resolution to the actual screen so a
// layout made for one size reads the same on phones and desktops, and it draws its widgets in
// hierarchy order: parents first, later siblings on top of earlier ones.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Draw2D.h"

namespace holdout {

enum class CanvasScaleMode {
    ConstantPixelSize,   // one canvas unit is `constantScaleFactor` pixels
    ScaleWithScreenSize, // the reference resolution is stretched to the screen
};

class Canvas : public ComponentOf<Canvas> {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    vec2 referenceResolution{1920.f, 1080.f};
    // 0 keeps the width of the reference resolution, 1 its height; in between, a geometric blend.
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.f;
    // Canvases draw in rising order; equal orders in the order they were created.
    int sortingOrder = 0;

    // Pixels of the screen (from Input).
    vec2 screenSize() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in its own units.
    vec2 size() const;
    // The part of the canvas its widgets lay out in: all of it less the screen's safe-area
    // insets (Input::safeArea), so nothing is placed under a notch or a rounded corner.
    Rect rect() const;
    // The whole screen in canvas units, insets and all.
    Rect screenRect() const;
    // Not inside another canvas. A canvas inside another one lays out and draws as part of it.
    bool isRootCanvas() const;
    // The scale for a given screen, without an engine (layout planning, tests).
    float scaleFactorFor(vec2 screen) const;

    void onCreate() override;
    void onDestroy() override;
};

} // namespace holdout
