/*
 * Turns a widget into a screen point by ray-casting the UI, then sends touch down, move and up
 * calls to the input under the finger's number. A press goes through spotOn and pressAt. The state
 * kept per finger lets later moves and lifts act only on a touch that is down.
 */
#include "app/BotFingers.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Visual.h"
#include "platform/ui/WidgetRect.h"

namespace holdout {

BotFingers::BotFingers(Engine& engine) : engine_(engine), input_(engine.service<Input>()) {}

std::optional<vec2> BotFingers::spotOn(const SceneObject& widget) const {
    if (!widget.activeInTree()) return std::nullopt;
    const WidgetRect* rect = widget.getComponent<WidgetRect>();
    if (!rect) return std::nullopt;
    const Rect r = rect->screenRect();
    const UiSystem& ui = engine_.service<UiSystem>();
    const auto lands = [&](vec2 at) {
        const Visual* hit = ui.raycast(at);
        // The topmost visual may be a child, such as a label, so the climb through its parents
        // decides.
        for (const SceneObject* o = hit ? &hit->object() : nullptr; o; o = o->parent())
            if (o == &widget) return true;
        return false;
    };
    // The middle first, then rings of points further out: a big area partly under other
    // controls still has open places.
    const vec2 middle{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    if (lands(middle)) return middle;
    constexpr int kSteps = 6;
    for (int ring = 1; ring <= kSteps; ++ring)
        for (int i = -ring; i <= ring; ++i)
            for (int j = -ring; j <= ring; ++j) {
                // Only the ring's border is tried, as smaller rings covered the inside. With a
                // width of 200, ring 1 reaches 15 from the middle and ring 6 reaches 90, just
                // inside the edge.
                if (std::max(std::abs(i), std::abs(j)) != ring) continue;
                const vec2 at = middle + vec2(r.width * 0.45f * static_cast<float>(i) / kSteps,
                                              r.height * 0.45f * static_cast<float>(j) / kSteps);
                if (lands(at)) return at;
            }
    return std::nullopt;
}

bool BotFingers::press(Finger finger, const SceneObject& widget) {
    const std::optional<vec2> at = spotOn(widget);
    // Failing here leaves a finger that is already down untouched.
    if (!at) return false;
    pressAt(finger, *at);
    return true;
}

void BotFingers::pressAt(Finger finger, vec2 at) {
    // Ends any earlier touch first, so one id never goes down twice.
    lift(finger);
    input_.touchDown(finger, at);
    // The start stays put while moveTo changes the position, so callers can measure a swipe's
    // length.
    fingers_[finger] = {true, at, at};
}

void BotFingers::moveTo(Finger finger, vec2 at) {
    State& f = fingers_[finger];
    if (!f.down || f.at == at) return;
    input_.touchMove(finger, at);
    f.at = at;
}

void BotFingers::lift(Finger finger) {
    State& f = fingers_[finger];
    if (!f.down) return;
    input_.touchUp(finger, f.at);
    f.down = false;
}

void BotFingers::liftAll() {
    for (int f = 0; f < Count; ++f) lift(static_cast<Finger>(f));
}

bool BotFingers::tap(const SceneObject& widget) {
    if (!press(Button, widget)) return false;
    lift(Button);
    return true;
}

} // namespace holdout
