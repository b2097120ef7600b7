/*
 * Keeps the on/off state and its mark in step: changes go through setIsOnWithoutNotify first and
 * the bindings run after it, so a handler already sees the new state.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Visual.h"

namespace holdout {

void Toggle::setIsOn(bool on) {
    // Setting the current value again calls nothing, so a handler that sets the same value back
    // does not start a loop.
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    refreshGraphic();
}

void Toggle::onActivate() {
    Pressable::onActivate();
    refreshGraphic();
}

void Toggle::handleClick(const PointerEvent&) { setIsOn(!isOn_); }

void Toggle::refreshGraphic() {
    if (Visual* g = graphic.get()) g->setEnabled(isOn_);
}

void Toggle::listEvents(std::vector<WidgetEvent>& out) const { out.push_back({&onValueChanged, ArgKind::Bool, "the toggle"}); }

} // namespace holdout
