/*
 * Runs the button's bindings; pointer clicks and direct calls pass the same live and interactable
 * test.
 */
#include "platform/ui/Button.h"

namespace holdout {

void Button::click() {
    if (isLive() && isInteractable()) onClick.invoke();
}

void Button::handleClick(const PointerEvent&) { click(); }

void Button::listEvents(std::vector<WidgetEvent>& out) const { out.push_back({&onClick, ArgKind::None, "the click"}); }

} // namespace holdout
