/*
 * Finds the fade and the lock in force at an object by climbing from it to its root and combining
 * the enabled groups on the way, its own included.
 */
#include "platform/ui/WidgetGroup.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/AnimatedProperty.h"

namespace holdout {

bool WidgetGroup::setAnimatedProperty(std::string_view property, float value) {
    return animated::setScalar(property, "alpha", alpha, value);
}

float WidgetGroup::alphaAt(const SceneObject& object) {
    // Groups of 0.5 and 0.4 on the way up give 0.2; with no enabled group the result stays 1.
    float a = 1.f;
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const WidgetGroup* g : o->getComponents<WidgetGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

// One locked group is enough, at whatever level: an inner group cannot unlock what an outer one
// locks.
bool WidgetGroup::interactableAt(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        for (const WidgetGroup* g : o->getComponents<WidgetGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

} // namespace holdout
