#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"

#include <algorithm>

namespace holdout {

void Selectable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) pressedBy_.value.clear();
    refreshTint();
}

bool Selectable::isInteractable() const { return interactable_ && CanvasGroup::interactableAt(object()); }

void Selectable::onEnable() { refreshTint(); }

void Selectable::onDisable() {
    pressedBy_.value.clear();
    if (Graphic* g = targetGraphic.get()) g->setStateTint(colors.normal);
}

void Selectable::onPointerDown(const PointerEvent& e) {
    if (!isInteractable()) return;
    auto& ids = pressedBy_.value;
    if (std::find(ids.begin(), ids.end(), e.pointerId) == ids.end()) ids.push_back(e.pointerId);
    refreshTint();
}

void Selectable::onPointerUp(const PointerEvent& e) {
    auto& ids = pressedBy_.value;
    const auto it = std::find(ids.begin(), ids.end(), e.pointerId);
    if (it == ids.end()) return;
    ids.erase(it);
    refreshTint();
    const SceneObject* over = e.hoverTarget.get();
    const bool overThis = over && (over == &object() || over->isChildOf(object()));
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
