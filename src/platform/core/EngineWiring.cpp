// Wiring checks: every declared reference of a scene's components is looked at once, at set-up.
#include "platform/core/Engine.h"

#include "platform/core/Log.h"
#include "platform/core/ReferenceList.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TypeName.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdio>
#include <cstdlib>


namespace holdout {

// ---- wiring checks -------------------------------------------------------------------------

void Engine::checkReferences(const std::vector<const Component*>& components) {
    // Only reports: an unset reference neither stops the check nor disables the component.
    for (const Component* c : components) {
        if (!c || c->destroying_) continue;
        // A fresh list for each component, so that a field is reported against the component that
        // declared it.
        ReferenceList refs;
        c->declareReferences(refs);
        for (const std::string& field : refs.unset()) {
            std::string line = "unset reference: " + readableTypeName(typeid(*c)) + " on \"" + c->object().path() +
                               "\": " + field;
            Log::warning(line);
            // Moved only after logging, as the line is empty or unspecified afterwards.
            unsetReferences_.push_back(std::move(line));
        }
    }
}

// Covers inactive children too, as collectSubtree does not look at activity. Findings are added to
// unsetReferences_, which is not cleared here, so those of earlier checks remain.
void Engine::checkTreeReferences(const SceneObject& root) {
    std::vector<const SceneObject*> parts;
    collectSubtree(root, parts);
    std::vector<const Component*> components;
    for (const SceneObject* o : parts)
        for (const auto& c : o->components_) components.push_back(c.get());
    checkReferences(components);
}

void Engine::checkSceneReferences() {
    // The scene check starts the record anew; clones checked later add to it.
    unsetReferences_.clear();
    std::vector<const Component*> all;
    all.reserve(components_.size());
    // Freed handles stay in components_ until compactComponents drops them, so those that resolve
    // to null are skipped.
    for (HandleId id : components_)
        if (const Component* c = resolveComponent(id)) all.push_back(c);
    checkReferences(all);
}

} // namespace holdout
