/*
 * Tracks the pointer ids that hold a widget and derives its tint and its clicks from them. A press
 * adds an id, and the matching release removes it and may click. Disabling the widget or turning
 * its own flag off empties the list, so a later release of those pointers finds no id and does
 * nothing.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace holdout {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) releaseAllPointers();
    refreshTint();
}

bool Selectable::isInteractable() const { return interactable_ && CanvasGroup::interactableAt(object()); }

void Selectable::onCreate() { engine().service<UiSystem>().noteWidget(*this); }

void Selectable::onEnable() { refreshTint(); }

void Selectable::onDisable() {
    releaseAllPointers();
    // Set directly, since refreshTint() would pick the disabled colour for a widget that is not
    // interactable.
    if (Graphic* g = targetGraphic.get()) g->setStateTint(colors.normal);
}

void Selectable::releaseAllPointers() {
    if (pressedBy_.value.empty()) return;
    pressedBy_.value.clear();
    pressedChanged();
}

void Selectable::onPointerDown(const PointerEvent& e) {
    if (!isInteractable()) return;
    auto& ids = pressedBy_.value;
    // A repeated down from a held pointer adds nothing, so one release ends its hold.
    if (std::find(ids.begin(), ids.end(), e.pointerId) != ids.end()) return;
    ids.push_back(e.pointerId);
    refreshTint();
    pressedChanged();
}

void Selectable::onPointerUp(const PointerEvent& e) {
    auto& ids = pressedBy_.value;
    const auto it = std::find(ids.begin(), ids.end(), e.pointerId);
    if (it == ids.end()) return;
    ids.erase(it);
    refreshTint();
    pressedChanged();
    const SceneObject* over = e.hoverTarget.get();
    const bool overThis = over && (over == &object() || over->isChildOf(object()));
    // Asked again because a canvas group can stop interaction mid-press without emptying the list.
    if (overThis && isInteractable()) handleClick(e);
}

bool Selectable::setAnimatedProperty(std::string_view property, float value) {
    Graphic* g = targetGraphic.get();
    return g && g->setAnimatedProperty(property, value);
}

void Selectable::refreshTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    g->setStateTint(!isInteractable() ? colors.disabled : isPressed() ? colors.pressed : colors.normal);
}

} // namespace holdout
