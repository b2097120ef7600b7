#pragma once
// The base of the widgets a player presses: buttons, toggles, sliders, hold controls. It keeps
// which pointers hold it, tints its target graphic for the pressed and disabled states, reports a
// click when a press ends over the widget it began on, and hands its bindings to the UiSystem's
// set-up check when it is created.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/FreshOnCopy.h"
#include "platform/ui/UiEvent.h"

#include <vector>

namespace holdout {

class Visual;
struct PointerEvent;

struct ColorTint {
    Color normal{1.f, 1.f, 1.f, 1.f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Pressable : public Component {
public:
    Ref<Visual> targetVisual;
    ColorTint colors;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Its own flag, and no canvas group above it says otherwise.
    bool isInteractable() const;
    bool isPressed() const { return !pressedBy_.value.empty(); }

    // Its bindings and what it passes to them, for the set-up check.
    virtual void listEvents(std::vector<WidgetEvent>& /*out*/) const {}

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onPointerPressed(const PointerEvent& e) override;
    void onPointerReleased(const PointerEvent& e) override;
    // Colour names ("alpha", "color.r"...) go to the target graphic, so a clip can fade a
    // toggle or slider whose object has no graphic of its own.
    bool setAnimatedProperty(std::string_view property, float value) override;

protected:
    Pressable() = default;
    Pressable(const Pressable&) = default;

    // A press that began on this widget ended over it (or over one of its children).
    virtual void handleClick(const PointerEvent& /*e*/) {}
    // The set of pointers holding it changed (a press, a release, or all let go at once).
    virtual void pressedChanged() {}
    // Lets go of every pointer holding it, as when it is disabled.
    void releaseAllPointers();
    void refreshTint();

private:
    bool interactable_ = true;
    FreshOnCopy<std::vector<int>> pressedBy_; // pointer ids holding it
};

} // namespace holdout
