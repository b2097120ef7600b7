#include "platform/ui/Button.h"

namespace holdout {

void Button::click() {
    if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

void Button::handleClick(const PointerEvent&) { click(); }

} // namespace holdout
