/*
 * Keeps the ids of the pointers holding a widget and derives hold changes, clicks and the pressed
 * tint from that set. A press adds an id, a release removes one, and disabling or deactivating
 * clears them all; pressedChanged then tells the subclass.
 */
#include "platform/ui/Pressable.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/WidgetGroup.h"
#include "platform/ui/Visual.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace holdout {

void Pressable::setInteractable(bool on) {
    interactable_ = on;
    if (!on) releaseAllPointers();
    refreshTint();
}

bool Pressable::isInteractable() const { return interactable_ && WidgetGroup::interactableAt(object()); }

void Pressable::onCreate() { engine().service<UiSystem>().noteWidget(*this); }

void Pressable::onActivate() { refreshTint(); }

void Pressable::onDeactivate() {
    releaseAllPointers();
    if (Visual* g = targetVisual.get()) g->setStateTint(colors.normal);
}

void Pressable::releaseAllPointers() {
    if (pressedBy_.value.empty()) return;
    // Cleared before the hook, so an override finds isPressed() false.
    pressedBy_.value.clear();
    pressedChanged();
}

void Pressable::onPointerPressed(const PointerEvent& e) {
    if (!isInteractable()) return;
    auto& ids = pressedBy_.value;
    if (std::find(ids.begin(), ids.end(), e.pointerId) != ids.end()) return;
    ids.push_back(e.pointerId);
    refreshTint();
    pressedChanged();
}

void Pressable::onPointerReleased(const PointerEvent& e) {
    auto& ids = pressedBy_.value;
    const auto it = std::find(ids.begin(), ids.end(), e.pointerId);
    // A press refused while the widget was not interactable was not stored, so its release ends
    // here without a click.
    if (it == ids.end()) return;
    ids.erase(it);
    refreshTint();
    pressedChanged();
    const SceneObject* over = e.hoverTarget.get();
    const bool overThis = over && (over == &object() || over->isChildOf(object()));
    // Asked after pressedChanged, whose override may have just disabled the widget.
    if (overThis && isInteractable()) handleClick(e);
}

bool Pressable::setAnimatedProperty(std::string_view property, float value) {
    Visual* g = targetVisual.get();
    return g && g->setAnimatedProperty(property, value);
}

void Pressable::refreshTint() {
    Visual* g = targetVisual.get();
    if (!g) return;
    // Disabled wins over pressed.
    g->setStateTint(!isInteractable() ? colors.disabled : isPressed() ? colors.pressed : colors.normal);
}

} // namespace holdout
