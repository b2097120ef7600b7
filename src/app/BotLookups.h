#pragma once
// Look-ups the scripted player's parts share: a part of the scene found by its name anywhere
// below a root, and whether an object is shown.
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

#include <string_view>

namespace holdout::bot {

// The first object named `name` at or below `root`, depth first; none when there is none.
inline SceneObject* findUnder(SceneObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (SceneObject* c : root->children())
        if (SceneObject* found = findUnder(c, name)) return found;
    return nullptr;
}

// Whether the object exists and is active in the scene.
inline bool shown(const ObjectRef& o) { return o.get() && o->activeInTree(); }

} // namespace holdout::bot
