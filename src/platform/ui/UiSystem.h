#pragma once
// Keeps the canvases, finds the widget under a screen point and, every frame after the late
// ticks, turns every shown widget into screen quads for the overlay the renderer draws.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Service.h"
#include "platform/render/Draw2D.h"

#include <functional>
#include <vector>

namespace holdout {

class Canvas;
class Engine;
class FontLibrary;
class Graphic;
class Input;
class ScreenOverlay;

class UiSystem : public Service {
public:
    explicit UiSystem(Engine& engine);

    // Screen pixels, from Input.
    vec2 screenSize() const;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // Root canvases that are active and enabled, in the order they draw (bottom first).
    std::vector<Canvas*> canvasesInDrawOrder() const;

    // The topmost raycast target under a screen point (pixels, origin bottom left), or none.
    // Only active and enabled widgets on active canvases count; alpha does not matter.
    Graphic* raycast(vec2 screenPoint) const;
    // Every raycast target under the point, topmost first.
    std::vector<Graphic*> raycastAll(vec2 screenPoint) const;

    // Adds every canvas's widgets to `out` in drawing order.
    void drawCanvases(Draw2D& out) const;
    void render() override;

    // Each shown widget in drawing order with its rectangle in canvas units, the alpha of the
    // groups above it and whether presses reach it.
    struct Visit {
        Graphic& graphic;
        const Canvas& canvas;
        Rect canvasRect;
        float scale; // the canvas's screen pixels per canvas unit
        float groupAlpha;
        bool receivesRaycasts;
    };
    void forEachGraphic(const std::function<void(const Visit&)>& visit) const;

private:
    struct WalkState {
        const Canvas& canvas;
        float scale;
        const std::function<void(const Visit&)>& visit;
    };
    void walk(const SceneObject& object, const WalkState& state, const Rect& parentRect, float alpha,
              bool raycasts) const;

    Engine& engine_;
    Input& input_;
    ScreenOverlay& overlay_;
    FontLibrary& fonts_;
    std::vector<Ref<Canvas>> canvases_; // in creation order
};

} // namespace holdout
