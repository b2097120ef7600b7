// Cloning: a copy of an object with its children and components, handles inside the original
// remapped to the matching parts of the copy.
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

// ---- cloning -------------------------------------------------------------------------------

void Engine::collectSubtree(const SceneObject& root, std::vector<const SceneObject*>& out) const {
    out.push_back(&root);
    for (const SceneObject* c : root.children_) collectSubtree(*c, out);
}

SceneObject& Engine::cloneTree(const SceneObject& original, SceneObject* parent) {
    std::vector<const SceneObject*> sources;
    collectSubtree(original, sources);

    beginSceneBuild();
    CloneContext ctx;
    std::vector<SceneObject*> copies;
    copies.reserve(sources.size());
    for (const SceneObject* src : sources) {
        const bool isRoot = src == &original;
        SceneObject* copyParent = isRoot ? parent : resolveObject(ctx.objects.at(src->parent_->handle_));
        SceneObject& copy = createObject(isRoot ? src->name_ + "(copy)" : src->name_, copyParent);
        copy.tag_ = src->tag_;
        copy.layer_ = src->layer_;
        // A template is kept aside by being a template, not by its flag: its copy starts active.
        copy.ownActive_ = (isRoot && original.template_) || src->ownActive_;
        copy.activeInTree_ =
            !copy.template_ && copy.ownActive_ && (copyParent ? copyParent->activeInTree_ : true);
        copy.transform_.localPosition_ = src->transform_.localPosition_;
        copy.transform_.localRotation_ = src->transform_.localRotation_;
        copy.transform_.localScale_ = src->transform_.localScale_;
        copy.transform_.markDirty();
        ctx.objects[src->handle_] = copy.handle_;
        copies.push_back(&copy);
        for (const auto& c : src->components_)
            if (!c->destroying_) ctx.components[c->handle_] = componentSlots_.insert(nullptr);
    }
    {
        CloneContext::Scope scope(ctx);
        for (size_t i = 0; i < sources.size(); ++i) {
            for (const auto& c : sources[i]->components_) {
                if (c->destroying_) continue;
                std::unique_ptr<Component> made = c->cloneComponent();
                made->handle_ = ctx.components.at(c->handle_);
                made->frameHooks_ = c->frameHooks_; // the same type
                made->drawnList_ = c->drawnList_;
                copies[i]->attach(std::move(made));
            }
        }
    }
    endSceneBuild();
    return *copies.front();
}

SceneObject& Engine::cloneObject(const SceneObject& original, SceneObject* parent) {
    SceneObject& copy = cloneTree(original, parent);
    // A clone made while a scene is built is checked with the rest of that scene.
    if (sceneBuildDepth_ == 0) checkTreeReferences(copy);
    return copy;
}

SceneObject& Engine::cloneObject(const SceneObject& original, const vec3& position, const quat& rotation,
                                 SceneObject* parent) {
    // Place the copy before its components wake so their creation sees the final placement.
    beginSceneBuild();
    SceneObject& copy = cloneTree(original, parent);
    copy.transform().setPlacement(position, rotation);
    endSceneBuild();
    if (sceneBuildDepth_ == 0) checkTreeReferences(copy);
    return copy;
}

} // namespace holdout
