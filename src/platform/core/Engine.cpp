/*
 * Sets up and tears down the single live engine, and gives free functions a way to reach it
 * without being passed one. Those functions go through Engine::current() and fall back to null,
 * zero or an empty handle when no engine lives. Teardown runs from routines to scene objects to
 * services, so that each can still use what goes after it.
 */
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

// ---- handles -------------------------------------------------------------------------------

HandleId CloneContext::remapObject(HandleId id) {
    // Only ids inside the tree being cloned are in the map. A handle to something outside it, or
    // one read while no clone runs, comes back unchanged.
    if (current_)
        if (auto it = current_->objects.find(id); it != current_->objects.end()) return it->second;
    return id;
}

HandleId CloneContext::remapComponent(HandleId id) {
    if (current_)
        if (auto it = current_->components.find(id); it != current_->components.end()) return it->second;
    return id;
}

SceneObject* resolveObject(HandleId id) {
    Engine* e = Engine::current();
    return e ? e->resolveObject(id) : nullptr;
}

Component* resolveComponent(HandleId id) {
    Engine* e = Engine::current();
    return e ? e->resolveComponent(id) : nullptr;
}

HandleId handleOf(const SceneObject* object) { return object ? object->handle() : HandleId{}; }
HandleId handleOf(const Component* component) { return component ? component->handle() : HandleId{}; }

double currentGameTime() {
    Engine* e = Engine::current();
    return e ? e->time().time() : 0.0;
}

long currentFrameCount() {
    Engine* e = Engine::current();
    return e ? e->time().frameCount() : 0;
}

// Without an operation there is nothing to wait for, so the awaiting routine carries on without
// suspending.
bool SceneLoadAwaiter::await_ready() const noexcept { return !operation || operation->isDone(); }


// ---- engine --------------------------------------------------------------------------------

Engine::Engine() : scenes_(*this), routines_(std::make_unique<RoutineScheduler>(time_)) {
    if (current_) {
        std::fprintf(stderr, "only one Engine may live at a time\n");
        std::abort();
    }
    current_ = this;
    reparentedFloor_ = SceneObject::parentChanges(); // earlier moves were another engine's
}

Engine::~Engine() {
    routines_->clear(); // routine frames may hold handles; they go before what they name
    // The loop walks a copy, so changes to roots_ during destruction cannot upset it.
    for (SceneObject* root : std::vector<SceneObject*>(roots_)) destroyNow(*root);
    for (SceneObject* root : std::vector<SceneObject*>(templateRoots_)) destroyNow(*root);
    // Later services may use earlier ones: they go first.
    while (!services_.empty()) services_.pop_back();
    // Cleared only now, so handles can still be resolved while objects and services are being
    // destroyed.
    current_ = nullptr;
}

Engine& Engine::get() {
    assert(current_ && "no engine");
    return *current_;
}

Engine* Engine::current() { return current_; }

// Must not return: Engine::service has no reference to give back after calling it.
void Engine::serviceError(const char* what, const std::type_info& type) {
    std::fprintf(stderr, "holdout: the service %s was %s (services are registered once, at start, "
                         "in registerPlatformServices and by the program)\n",
                 readableTypeName(type).c_str(), what);
    std::abort();
}

std::vector<std::string> Engine::serviceOrder() const {
    std::vector<std::string> out;
    for (const auto& entry : services_) out.push_back(readableTypeName(typeid(*entry.second)));
    return out;
}

} // namespace holdout
