#pragma once
// A hold control: its bindings run when a pointer presses it and again when the press ends,
// wherever the pointer is by then. Several fingers count as one hold, from the first that presses
// to the last that lets go. A hold never outlives the control's use: disabling or deactivating
// it, making it (or a canvas group above it) non-interactable, or destroying it ends the hold and
// runs the release bindings, so nothing it started (a heal, a loot) is left running.
#include "platform/ui/FreshOnCopy.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/UiEvent.h"

#include <memory>
#include <vector>

namespace holdout {

class PressBindings : public Pressable {
public:
    UiEvent onPress;   // the first pointer presses it; bindings without an argument get nothing
    UiEvent onRelease; // the hold ends; bindings without an argument get nothing

    // Between a press that ran onPress and the matching onRelease.
    bool isHeld() const { return held_.value; }

    // A canvas group above it can lock it without telling it: looked at every frame of a hold.
    void onTick() override;
    void listEvents(std::vector<WidgetEvent>& out) const override;
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<PressBindings>(*this); }

protected:
    void pressedChanged() override;

private:
    FreshOnCopy<bool> held_;
};

} // namespace holdout
