#pragma once
// A button: a click (press and release over it) calls its bindings.
#include "platform/ui/Pressable.h"
#include "platform/ui/UiEvent.h"

#include <memory>
#include <vector>

namespace holdout {

class Button : public Pressable {
public:
    UiEvent onClick;

    // What a click does, when the button is interactable.
    void click();

    void listEvents(std::vector<WidgetEvent>& out) const override;
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<Button>(*this); }

protected:
    void handleClick(const PointerEvent& e) override;
};

} // namespace holdout
