#pragma once
// The base of the widgets a player presses: buttons, toggles, sliders. It keeps which pointers
// hold it, tints its target graphic for the pressed and disabled states, and reports a click
// when a press ends over the widget it began on.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/FreshOnCopy.h"

#include <vector>

namespace holdout {

class Graphic;
struct PointerEvent;

struct ColorTint {
    Color normal{1.f, 1.f, 1.f, 1.f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
public:
    Ref<Graphic> targetGraphic;
    ColorTint colors;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Its own flag, and no canvas group above it says otherwise.
    bool isInteractable() const;
    bool isPressed() const { return !pressedBy_.value.empty(); }

    void onEnable() override;
    void onDisable() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    // Colour names ("alpha", "color.r"...) go to the target graphic, so a clip can fade a
    // toggle or slider whose object has no graphic of its own.
    bool setAnimatedProperty(std::string_view property, float value) override;

protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;

    // A press that began on this widget ended over it (or over one of its children).
    virtual void handleClick(const PointerEvent& /*e*/) {}
    void refreshTint();

private:
    bool interactable_ = true;
    FreshOnCopy<std::vector<int>> pressedBy_; // pointer ids holding it
};

} // namespace holdout
