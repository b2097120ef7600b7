/*
 * Combines the groups on an object and all its ancestors: enabled groups multiply their alpha, and
 * a single non-interactable one blocks everything below it.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/AnimatedProperty.h"

namespace holdout {

bool CanvasGroup::setAnimatedProperty(std::string_view property, float value) {
    return animated::setScalar(property, "alpha", alpha, value);
}

// Groups of 0.5 on two levels give 0.25; with no enabled group the result is 1.
float CanvasGroup::alphaAt(const SceneObject& object) {
    float a = 1.f;
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

bool CanvasGroup::interactableAt(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

} // namespace holdout
