#pragma once
// Keeps the canvases, finds the widget under a screen point and, every frame after the late
// ticks, turns every shown widget into screen quads for the overlay the renderer draws.
// It also checks the wiring of the widgets: at the first frame of a loaded scene (when every
// creation hook has run) every widget of the scene, shown or hidden, and at the start of the
// frame after its creation any widget made later (a clone, a first activation). Each bad binding
// is one warning, kept in bindingProblems() until the scene is unloaded.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Service.h"
#include "platform/input/Input.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/BindingCheck.h"

#include <functional>
#include <unordered_set>
#include <vector>

namespace holdout {

class Canvas;
class Engine;
class FontLibrary;
class Visual;
class Input;
class ScreenOverlay;
class Pressable;

class UiSystem : public Service {
public:
    explicit UiSystem(Engine& engine);

    // Screen pixels, from Input.
    vec2 screenSize() const;
    // The screen's safe-area insets in pixels and its density, from Input.
    ScreenInsets safeArea() const;
    float displayDpi() const;

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // Root canvases that are active and enabled, in the order they draw (bottom first).
    std::vector<Canvas*> canvasesInDrawOrder() const;

    // The topmost raycast target under a screen point (pixels, origin bottom left), or none.
    // Only active and enabled widgets on active canvases count; alpha does not matter.
    Visual* raycast(vec2 screenPoint) const;
    // Every raycast target under the point, topmost first.
    std::vector<Visual*> raycastAll(vec2 screenPoint) const;

    // The bad bindings found so far in this scene, in the order they were found.
    const std::vector<BindingProblem>& bindingProblems() const { return problems_; }
    // Checks now every widget of the scene not checked yet (what a scene's first frame does).
    void checkBindings();
    // A widget was created: it is checked at the start of the next frame.
    void noteWidget(Pressable& widget);

    void beginFrame() override;
    void sceneUnloaded() override;
    void sceneLoaded() override { sceneCheckDue_ = true; }

    // Adds every canvas's widgets to `out` in drawing order.
    void drawCanvases(Draw2D& out) const;
    void render() override;

    // Each shown widget in drawing order with its rectangle in canvas units, the alpha of the
    // groups above it and whether presses reach it.
    struct Visit {
        Visual& graphic;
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

    void checkTree(const SceneObject& object);
    void check(const Pressable& widget);

    Engine& engine_;
    Input& input_;
    ScreenOverlay& overlay_;
    FontLibrary& fonts_;
    std::vector<Ref<Canvas>> canvases_; // in creation order
    bool sceneCheckDue_ = false;
    std::vector<Ref<Pressable>> newWidgets_;
    std::unordered_set<HandleId, HandleIdHash> checked_;
    std::vector<BindingProblem> problems_;
};

} // namespace holdout
