/*
 * Walks the tree of each live root canvas and hands every enabled visual, with its rectangle,
 * scale and inherited group state, to a visitor. Drawing and hit testing are two visitors of that
 * one walk, so the visual drawn last is the one a press finds first. The binding checks run apart
 * from it: noteWidget and sceneLoaded only record that work is due, and beginFrame does it. A
 * widget's handle in checked_ keeps its problems from being reported twice until sceneUnloaded
 * clears the set.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WidgetGroup.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Visual.h"
#include "platform/ui/WidgetRect.h"
#include "platform/ui/Pressable.h"

#include <algorithm>

namespace holdout {

UiSystem::UiSystem(Engine& engine)
    : engine_(engine),
      input_(engine.service<Input>()),
      overlay_(engine.service<ScreenOverlay>()),
      fonts_(engine.service<FontLibrary>()) {}

vec2 UiSystem::screenSize() const { return input_.screenSize(); }

ScreenInsets UiSystem::safeArea() const { return input_.safeArea(); }

float UiSystem::displayDpi() const { return input_.displayDpi(); }

void UiSystem::addCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(canvas);
    // A canvas that registers again keeps its first place, which decides ties in the drawing
    // order.
    if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(canvas);
    // Entries whose canvas no longer exists go out in the same pass, so dead references do not
    // pile up.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c == ref || !c; });
}

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->isLive() && c->isRootCanvas()) out.push_back(c);
    // The sort must be stable: canvases with equal sortingOrder keep the order they were added in.
    // Canvases A, B, C with orders 0, 5, 0 draw as A, C, B.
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
    // An inactive object ends the walk for its whole branch, so nothing below it is drawn or hit.
    if (!object.activeInTree()) return;
    // One pass over the components: the layout, the groups (which apply to every graphic of
    // their object, whichever comes first) and the graphics.
    const WidgetRect* layout = nullptr;
    // Visuals are gathered here and visited after the loop, because a group or a layout later in
    // the component list still applies to them.
    std::vector<Visual*> graphics;
    for (const auto& c : object.components()) {
        if (c->isDestroying()) continue;
        if (auto* g = dynamic_cast<Visual*>(c.get())) {
            if (g->enabled()) graphics.push_back(g);
        } else if (const auto* rt = dynamic_cast<const WidgetRect*>(c.get())) {
            if (!layout) layout = rt;
        } else if (const auto* group = dynamic_cast<const WidgetGroup*>(c.get()); group && group->enabled()) {
            // Both values are by-value parameters, so a group reaches its own object and those
            // below but not its siblings. Groups of 0.5 inside 0.5 give 0.25, and an inner group
            // cannot turn presses back on once an outer one has stopped them.
            alpha *= group->alpha;
            raycasts = raycasts && group->catchesPointers;
        }
    }
    Rect here = parentRect;
    // The canvas's own object takes the canvas's rectangle whatever its WidgetRect says, so the
    // empty rectangle the walk starts with is not used to place anything. An object without a
    // layout passes its parent's rectangle on. WidgetRect::layoutRectOf follows the same rules
    // from the bottom up; keep the two alike.
    if (&object == &state.canvas.object()) here = state.canvas.rect();
    else if (layout) here = layout->coversScreen ? state.canvas.screenRect() : layout->placeIn(parentRect);
    // An object's own visuals come before its children's, so children draw on top of it.
    for (Visual* g : graphics) state.visit({*g, state.canvas, here, state.scale, alpha, raycasts});
    // Children can be added while a visitor runs; walk the ones there now.
    const std::vector<SceneObject*> children = object.children();
    for (const SceneObject* child : children) walk(*child, state, here, alpha, raycasts);
}

std::vector<Visual*> UiSystem::raycastAll(vec2 screenPoint) const {
    std::vector<Visual*> hits;
    forEachGraphic([&](const Visit& v) {
        if (!v.receivesRaycasts || !v.graphic.catchesPointer) return;
        // The point and this rectangle both have their origin at the bottom left, so there is no
        // flip here as there is for drawing.
        const Rect screen = WidgetRect::toScreen(v.canvasRect, v.scale);
        if (screen.contains(screenPoint)) hits.push_back(&v.graphic);
    });
    // The walk runs from bottom to top; reversed, the topmost hit comes first, which is the one
    // raycast returns.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Visual* UiSystem::raycast(vec2 screenPoint) const {
    const std::vector<Visual*> hits = raycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

void UiSystem::drawCanvases(Draw2D& out) const {
    const float screenHeight = screenSize().y;
    forEachGraphic([&](const Visit& v) {
        const Rect screen = WidgetRect::screenToDraw(WidgetRect::toScreen(v.canvasRect, v.scale), screenHeight);
        v.graphic.draw({out, screen, v.groupAlpha, v.scale, fonts_});
    });
}

void UiSystem::render() { drawCanvases(overlay_.draw()); }

void UiSystem::beginFrame() {
    if (sceneCheckDue_) {
        // The flag is lowered before the check, so the whole-scene pass runs once for each load.
        sceneCheckDue_ = false;
        checkBindings();
    }
    std::vector<Ref<Pressable>> fresh;
    // Taking the list over leaves newWidgets_ empty, so a widget noted during the loop waits for
    // the next frame and does not disturb the iteration. Widgets the scene check has just covered
    // are skipped by checked_.
    fresh.swap(newWidgets_);
    for (const Ref<Pressable>& ref : fresh)
        if (const Pressable* w = ref.get()) check(*w);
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

void UiSystem::noteWidget(Pressable& widget) { newWidgets_.emplace_back(widget); }

void UiSystem::checkTree(const SceneObject& object) {
    for (const Pressable* w : object.getComponents<Pressable>()) check(*w);
    for (const SceneObject* child : object.children()) checkTree(*child);
}

void UiSystem::check(const Pressable& widget) {
    // The insert both tests and marks: a widget without problems counts as checked too. One that
    // is being destroyed returns before it is marked.
    if (widget.isDestroying() || !checked_.insert(widget.handle()).second) return;
    for (BindingProblem& p : checkWidgetBindings(widget)) {
        Log::warning(p.message);
        problems_.push_back(std::move(p));
    }
}

} // namespace holdout
