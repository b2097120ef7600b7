// Destruction: requests are queued and carried out at the end of the frame; the scene's end
// and the compaction of freed component slots.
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

// ---- destruction ---------------------------------------------------------------------------

void Engine::destroy(SceneObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    pendingDestroy_.push_back(object.handle_);
    if (!inFrame_) processDestroys();
}

void Engine::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    pendingComponentDestroy_.push_back(component.handle_);
    if (!inFrame_) processDestroys();
}

// A queue ordered by due time: a frame looks only at the ones that are due. A later request
// for the same target stays queued and finds it gone.
void Engine::destroy(SceneObject& object, double delaySeconds) {
    if (delaySeconds <= 0.0) return destroy(object);
    if (object.destroying_) return;
    timedDestroys_.push({time_.time() + delaySeconds, object.handle_, false});
}

void Engine::destroy(Component& component, double delaySeconds) {
    if (delaySeconds <= 0.0) return destroy(component);
    if (component.destroying_) return;
    timedDestroys_.push({time_.time() + delaySeconds, component.handle_, true});
}

void Engine::releaseDueDestroys() {
    // The same float tolerance as timed routines: 50 frames of 0.02 s are a hair under 1 s.
    const double now = time_.time() + 1e-5;
    while (!timedDestroys_.empty() && timedDestroys_.top().due <= now) {
        const TimedDestroy due = timedDestroys_.top();
        timedDestroys_.pop();
        if (due.component) {
            if (Component* c = resolveComponent(due.target)) destroy(*c);
        } else if (SceneObject* o = resolveObject(due.target)) {
            destroy(*o);
        }
    }
}

void Engine::freeComponentSlot(Component& c) {
    componentSlots_.erase(c.handle_);
    ++componentHoles_;
}

void Engine::processDestroys() {
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        std::vector<HandleId> comps;
        comps.swap(pendingComponentDestroy_);
        for (HandleId id : comps) {
            Component* c = resolveComponent(id);
            if (!c) continue;
            SceneObject& owner = c->object();
            deliverDisable(*c);
            stopRoutines(*c);
            if (c->created_) c->onDestroy();
            freeComponentSlot(*c);
            auto& list = owner.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        std::vector<HandleId> objs;
        objs.swap(pendingDestroy_);
        for (HandleId id : objs)
            if (SceneObject* o = resolveObject(id)) destroyNow(*o); // may have gone with an ancestor
    }
}

void Engine::destroyNow(SceneObject& object) {
    object.destroying_ = true;
    for (auto& c : object.components_) {
        c->destroying_ = true;
        if (object.activeInTree_) deliverDisable(*c);
        stopRoutines(*c);
    }
    for (auto& c : object.components_)
        if (c->created_) c->onDestroy();
    for (SceneObject* child : std::vector<SceneObject*>(object.children_)) destroyNow(*child);

    auto& fromList = siblingsOf(object);
    fromList.erase(std::remove(fromList.begin(), fromList.end(), &object), fromList.end());
    for (auto& c : object.components_) freeComponentSlot(*c);
    objects_.erase(object.handle_); // the object itself goes here
}

void Engine::destroyAllSceneObjects() {
    for (auto* list : {&roots_, &templateRoots_})
        for (SceneObject* root : std::vector<SceneObject*>(*list))
            if (!root->persistent_) destroyNow(*root);
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();
}

void Engine::notifySceneUnloaded() {
    forEachService([&](Service& s) { s.sceneUnloaded(); });
}

void Engine::notifySceneLoaded() {
    forEachService([&](Service& s) { s.sceneLoaded(); });
}

// Every walk over the lists passes over freed handles, so they are dropped only once they are a
// sixteenth of the list: a frame that frees a muzzle flash does not walk a crowd's components.
void Engine::compactComponents() {
    if (componentHoles_ == 0 || componentHoles_ * 16 < components_.size()) return;
    const auto gone = [this](HandleId id) { return resolveComponent(id) == nullptr; };
    std::erase_if(components_, gone);
    for (auto& users : hookUsers_) std::erase_if(users, gone);
    std::erase_if(drawn_, gone);
    componentHoles_ = 0;
}

} // namespace holdout
