#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace holdout {

UiSystem::UiSystem(Engine& engine)
    : engine_(engine),
      input_(engine.service<Input>()),
      overlay_(engine.service<ScreenOverlay>()),
      fonts_(engine.service<FontLibrary>()) {}

vec2 UiSystem::screenSize() const { return input_.screenSize(); }

void UiSystem::addCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(canvas);
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(canvas);
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c == ref || !c; });
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void UiSystem::forEachGraphic(const std::function<void(const Visit&)>& visit) const {
    for (const Canvas* canvas : canvasesInDrawOrder())
        walk(canvas->object(), {*canvas, canvas->scaleFactor(), visit}, Rect{}, 1.f, true);
}

void UiSystem::walk(const SceneObject& object, const WalkState& state, const Rect& parentRect, float alpha,
                    bool raycasts) const {
    if (!object.activeInHierarchy()) return;
    // One pass over the components: the layout, the groups (which apply to every graphic of
    // their object, whichever comes first) and the graphics.
    const RectTransform* layout = nullptr;
    std::vector<Graphic*> graphics;
    for (const auto& c : object.components()) {
        if (c->isDestroying()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            if (g->enabled()) graphics.push_back(g);
        } else if (const auto* rt = dynamic_cast<const RectTransform*>(c.get())) {
            if (!layout) layout = rt;
        } else if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && group->enabled()) {
            alpha *= group->alpha;
            raycasts = raycasts && group->blocksRaycasts;
        }
    }
    Rect here = parentRect;
    if (&object == &state.canvas.object()) here = state.canvas.rect();
    else if (layout) here = layout->placeIn(parentRect);
    for (Graphic* g : graphics) state.visit({*g, state.canvas, here, state.scale, alpha, raycasts});
    // Children can be added while a visitor runs; walk the ones there now.
    const std::vector<SceneObject*> children = object.children();
    for (const SceneObject* child : children) walk(*child, state, here, alpha, raycasts);
}

std::vector<Graphic*> UiSystem::raycastAll(vec2 screenPoint) const {
    std::vector<Graphic*> hits;
    forEachGraphic([&](const Visit& v) {
        if (!v.receivesRaycasts || !v.graphic.raycastTarget) return;
        const Rect screen = RectTransform::toScreen(v.canvasRect, v.scale);
        if (screen.contains(screenPoint)) hits.push_back(&v.graphic);
    });
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* UiSystem::raycast(vec2 screenPoint) const {
    const std::vector<Graphic*> hits = raycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

void UiSystem::drawCanvases(Draw2D& out) const {
    const float screenHeight = screenSize().y;
    forEachGraphic([&](const Visit& v) {
        const Rect screen = RectTransform::screenToDraw(RectTransform::toScreen(v.canvasRect, v.scale), screenHeight);
        v.graphic.draw({out, screen, v.groupAlpha, v.scale, fonts_});
    });
}

void UiSystem::render() { drawCanvases(overlay_.draw()); }

void UiSystem::beginFrame() {
    if (sceneCheckDue_) {
        sceneCheckDue_ = false;
        checkBindings();
    }
    std::vector<Ref<Selectable>> fresh;
    fresh.swap(newWidgets_);
    for (const Ref<Selectable>& ref : fresh)
        if (const Selectable* w = ref.get()) check(*w);
}

void UiSystem::sceneUnloaded() {
    sceneCheckDue_ = false;
    newWidgets_.clear();
    checked_.clear();
    problems_.clear();
}

void UiSystem::checkBindings() {
    // Hidden panels count: their widgets are not created until first shown, but are wired now.
    for (const SceneObject* root : std::vector<SceneObject*>(engine_.rootObjects())) checkTree(*root);
}

void UiSystem::noteWidget(Selectable& widget) { newWidgets_.emplace_back(widget); }

void UiSystem::checkTree(const SceneObject& object) {
    for (const Selectable* w : object.getComponents<Selectable>()) check(*w);
    for (const SceneObject* child : object.children()) checkTree(*child);
}

void UiSystem::check(const Selectable& widget) {
    if (widget.isDestroying() || !checked_.insert(widget.handle()).second) return;
    for (BindingProblem& p : checkWidgetBindings(widget)) {
        Log::warning(p.message);
        problems_.push_back(std::move(p));
    }
}

} // namespace holdout
