#pragma once
// An on/off switch: a click flips it; its mark shows while it is on; a change calls its
// bindings with the new state.
#include "platform/ui/Pressable.h"
#include "platform/ui/UiEvent.h"

#include <memory>
#include <vector>

namespace holdout {

class Toggle : public Pressable {
public:
    Ref<Visual> graphic; // the check mark, shown exactly while on
    UiEvent onValueChanged; // bindings without an argument receive the new state (bool)

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    // Sets the state and the mark without calling the bindings.
    void setIsOnWithoutNotify(bool on);

    void onActivate() override;
    void listEvents(std::vector<WidgetEvent>& out) const override;
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<Toggle>(*this); }

protected:
    void handleClick(const PointerEvent& e) override;

private:
    void refreshGraphic();
    bool isOn_ = false;
};

} // namespace holdout
