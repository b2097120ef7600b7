/*
 * Runs the bindings only when the combination of pressed, live and interactable flips, with held_
 * remembering the last state reported.
 */
#include "platform/ui/PressBindings.h"

namespace holdout {

void PressBindings::onTick() {
    if (held_.value && !isInteractable()) releaseAllPointers();
}

void PressBindings::listEvents(std::vector<WidgetEvent>& out) const {
    out.push_back({&onPress, ArgKind::None, "the press"});
    out.push_back({&onRelease, ArgKind::None, "the release"});
}

void PressBindings::pressedChanged() {
    const bool holding = isPressed() && isLive() && isInteractable();
    if (holding == held_.value) return;
    // Set before invoking, so a binding that re-enters here sees the new state.
    held_.value = holding;
    (holding ? onPress : onRelease).invoke();
}

} // namespace holdout
