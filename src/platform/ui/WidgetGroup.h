#pragma once
// Fades, locks or lets clicks through a whole branch of widgets at once.
#include "platform/core/Component.h"

namespace holdout {

class WidgetGroup : public ComponentOf<WidgetGroup> {
public:
    float alpha = 1.f;          // multiplies the alpha of every widget below
    bool interactable = true;   // false: buttons, toggles and sliders below ignore presses
    bool catchesPointers = true; // false: presses pass through the widgets below

    // "alpha".
    bool setAnimatedProperty(std::string_view property, float value) override;

    // Products over the enabled groups on an object and its ancestors.
    static float alphaAt(const SceneObject& object);
    static bool interactableAt(const SceneObject& object);
};

} // namespace holdout
