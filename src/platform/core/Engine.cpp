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

bool SceneLoadAwaiter::await_ready() const noexcept { return !operation || operation->isDone(); }


// ---- engine --------------------------------------------------------------------------------

Engine::Engine() : scenes_(*this), routines_(std::make_unique<RoutineScheduler>(time_)) {
    if (current_) {
        std::fprintf(stderr, "only one Engine may live at a time\n");
        std::abort();
    }
    current_ = this;
}

Engine::~Engine() {
    routines_->clear(); // routine frames may hold handles; they go before what they name
    for (SceneObject* root : std::vector<SceneObject*>(roots_)) destroyNow(*root);
    for (SceneObject* root : std::vector<SceneObject*>(templateRoots_)) destroyNow(*root);
    // Later services may use earlier ones: they go first.
    while (!services_.empty()) services_.pop_back();
    current_ = nullptr;
}

Engine& Engine::get() {
    assert(current_ && "no engine");
    return *current_;
}

Engine* Engine::current() { return current_; }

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

SceneObject* Engine::resolveObject(HandleId id) const {
    const auto* slot = objects_.get(id);
    return slot ? slot->get() : nullptr;
}

Component* Engine::resolveComponent(HandleId id) const {
    const auto* slot = componentSlots_.get(id);
    return slot ? *slot : nullptr;
}

SceneObject& Engine::placeObject(std::string name, SceneObject* parent, bool asTemplate) {
    auto made = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& obj = *made;
    obj.handle_ = objects_.insert(std::move(made));
    obj.template_ = asTemplate || (parent && parent->template_);
    obj.parent_ = parent;
    siblingsOf(obj).push_back(&obj);
    obj.activeInTree_ = !obj.template_ && (parent ? parent->activeInTree_ : true);
    return obj;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    return placeObject(std::move(name), parent, false);
}

SceneObject& Engine::createTemplate(std::string name, SceneObject* parent) {
    if (parent && !parent->template_) {
        Log::warning("a template cannot be placed under a running object: " + name);
        parent = nullptr;
    }
    return placeObject(std::move(name), parent, true);
}

std::vector<SceneObject*>& Engine::siblingsOf(const SceneObject& object) {
    if (object.parent_) return object.parent_->children_;
    return object.template_ ? templateRoots_ : roots_;
}

void Engine::registerComponent(Component& c) {
    if (!componentSlots_.get(c.handle_)) c.handle_ = componentSlots_.insert(nullptr);
    *componentSlots_.get(c.handle_) = &c;
    components_.push_back(c.handle_);
    for (size_t hook = 0; hook < hookUsers_.size(); ++hook)
        if (c.frameHooks_ & (1u << hook)) hookUsers_[hook].push_back(c.handle_);
}

void Engine::onAttached(Component& c) {
    if (!c.object().activeInTree()) return;
    if (sceneBuildDepth_ > 0) {
        deferredCreation_.push_back(c.handle());
        return;
    }
    c.created_ = true;
    c.onCreate();
    if (c.enabled_ && c.object().activeInTree() && !c.destroying_) deliverEnable(c);
}

void Engine::deliverEnable(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.onActivate();
    if (!c.started_) pendingStart_.push_back(c.handle_);
}

void Engine::deliverDisable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDeactivate();
}

void Engine::beginSceneBuild() { ++sceneBuildDepth_; }

void Engine::endSceneBuild() {
    if (--sceneBuildDepth_ > 0) return;
    // Every creation of the new objects runs before any activation hook of the same batch.
    std::vector<HandleId> batch;
    batch.swap(deferredCreation_);
    std::vector<Component*> created;
    for (HandleId id : batch) {
        Component* c = resolveComponent(id);
        if (!c || c->created_ || c->destroying_ || !c->object().activeInTree()) continue;
        c->created_ = true;
        c->onCreate();
        created.push_back(c);
    }
    for (Component* c : created)
        if (resolveComponent(c->handle_) == c && c->enabled_ && c->object().activeInTree() && !c->destroying_)
            deliverEnable(*c);
}

void Engine::setObjectActive(SceneObject& object, bool active) {
    if (object.ownActive_ == active) return;
    object.ownActive_ = active;
    applyActiveChange(object, object.parent_ ? object.parent_->activeInTree_ : true);
}

void Engine::applyActiveChange(SceneObject& object, bool parentActive) {
    const bool now = parentActive && object.ownActive_ && !object.template_;
    if (now == object.activeInTree_) return;
    object.activeInTree_ = now;
    object.transform_.markDirty();
    if (now) {
        if (sceneBuildDepth_ == 0) {
            for (size_t i = 0; i < object.components_.size(); ++i) {
                Component& c = *object.components_[i];
                if (c.destroying_) continue;
                if (!c.created_) {
                    c.created_ = true;
                    c.onCreate();
                }
                if (c.enabled_ && object.activeInTree_) deliverEnable(c);
            }
        } else {
            for (auto& c : object.components_)
                if (!c->created_) deferredCreation_.push_back(c->handle());
        }
    } else {
        for (auto& c : object.components_) {
            deliverDisable(*c);
            stopRoutines(*c);
        }
    }
    for (SceneObject* child : std::vector<SceneObject*>(object.children_))
        if (resolveObject(child->handle_) == child) applyActiveChange(*child, object.activeInTree_);
}

void Engine::setComponentEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    if (!c.created_ || !c.object().activeInTree() || c.destroying_) return;
    if (on)
        deliverEnable(c);
    else
        deliverDisable(c);
}

// Callers keep templates and running objects apart (SceneObject::setParent refuses a mix).
void Engine::reparent(SceneObject& object, SceneObject* parent) {
    auto& fromList = siblingsOf(object);
    fromList.erase(std::remove(fromList.begin(), fromList.end(), &object), fromList.end());
    object.parent_ = parent;
    ++SceneObject::parentChanges_;
    siblingsOf(object).push_back(&object);
    object.transform_.markDirty();
    applyActiveChange(object, parent ? parent->activeInTree_ : true);
}

void Engine::keepAcrossScenes(SceneObject& object) {
    if (object.parent_) object.setParent(nullptr);
    if (!object.parent_) object.persistent_ = true;
}

SceneObject* Engine::findObject(std::string_view name) const {
    SceneObject* found = nullptr;
    objects_.forEach([&](HandleId, const std::unique_ptr<SceneObject>& o) {
        if (!found && o->activeInTree_ && !o->destroying_ && o->name_ == name) found = o.get();
    });
    return found;
}

SceneObject* Engine::findObjectAnywhere(std::string_view name) const {
    for (SceneObject* root : roots_) {
        if (root->name_ == name) return root;
        if (SceneObject* found = root->findChild(name)) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> Engine::findObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    objects_.forEach([&](HandleId, const std::unique_ptr<SceneObject>& o) {
        if (o->activeInTree_ && !o->destroying_ && o->tag_ == tag) out.push_back(o.get());
    });
    return out;
}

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

// ---- wiring checks -------------------------------------------------------------------------

void Engine::checkReferences(const std::vector<const Component*>& components) {
    for (const Component* c : components) {
        if (!c || c->destroying_) continue;
        ReferenceList refs;
        c->declareReferences(refs);
        for (const std::string& field : refs.unset()) {
            std::string line = "unset reference: " + readableTypeName(typeid(*c)) + " on \"" + c->object().path() +
                               "\": " + field;
            Log::warning(line);
            unsetReferences_.push_back(std::move(line));
        }
    }
}

void Engine::checkTreeReferences(const SceneObject& root) {
    std::vector<const SceneObject*> parts;
    collectSubtree(root, parts);
    std::vector<const Component*> components;
    for (const SceneObject* o : parts)
        for (const auto& c : o->components_) components.push_back(c.get());
    checkReferences(components);
}

void Engine::checkSceneReferences() {
    unsetReferences_.clear();
    std::vector<const Component*> all;
    all.reserve(components_.size());
    for (HandleId id : components_)
        if (const Component* c = resolveComponent(id)) all.push_back(c);
    checkReferences(all);
}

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
    componentsHaveHoles_ = true;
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

void Engine::compactComponents() {
    if (!componentsHaveHoles_) return;
    const auto gone = [this](HandleId id) { return resolveComponent(id) == nullptr; };
    std::erase_if(components_, gone);
    for (auto& users : hookUsers_) std::erase_if(users, gone);
    componentsHaveHoles_ = false;
}

// ---- routines ------------------------------------------------------------------------------

void Engine::startRoutine(Component& owner, Routine routine) {
    if (owner.object().isTemplate()) {
        Log::warning("a timed routine cannot start on a template: " + owner.object().name());
        return;
    }
    if (!owner.object().activeInTree() || owner.destroying_) {
        Log::warning("a timed routine cannot start on an inactive object: " + owner.object().name());
        return;
    }
    routines_->start(owner.handle(), std::move(routine));
}

void Engine::stopRoutines(const Component& owner) { routines_->stop(owner.handle()); }

// ---- the frame -----------------------------------------------------------------------------

template <class F>
void Engine::forEachActive(uint8_t frameHook, F&& hook) {
    const std::vector<HandleId>& users = hookUsers_[static_cast<size_t>(std::countr_zero(frameHook))];
    const size_t n = users.size(); // components added by a hook wait for the next pass
    for (size_t i = 0; i < n; ++i) {
        Component* c = resolveComponent(users[i]);
        if (c && c->started_ && c->enabled_ && !c->destroying_ && c->object_->activeInTree_) hook(*c);
    }
}

void Engine::runPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<HandleId> batch;
        batch.swap(pendingStart_);
        for (HandleId id : batch) {
            Component* c = resolveComponent(id);
            if (!c || c->started_) continue;
            if (!c->enabled_ || c->destroying_ || !c->object().activeInTree()) continue;
            c->started_ = true;
            c->onSetUp();
        }
    }
}

void Engine::runFixedSteps(float scaledDelta) {
    time_.fixedAccumulator_ += scaledDelta;
    const double step = time_.stepLength_;
    while (time_.fixedAccumulator_ >= step - 1e-7) {
        time_.fixedAccumulator_ -= step;
        ++time_.fixedStepCount_;
        time_.inFixedStep_ = true;
        forEachActive(frame_hooks::physicsStep, [](Component& c) { c.onPhysicsStep(); });
        forEachService([&](Service& s) { s.physicsStep(time_.stepLength_); });
        time_.inFixedStep_ = false;
        runPendingStarts();
    }
    if (time_.fixedAccumulator_ < 0.0) time_.fixedAccumulator_ = 0.0;
}

void Engine::frame(float realDelta) {
    inFrame_ = true;
    const float unscaled = std::clamp(realDelta, 0.f, time_.longestDelta_);
    time_.realDelta_ = unscaled;
    time_.delta_ = unscaled * time_.timeScale_;
    time_.time_ += time_.delta_;
    ++time_.frameCount_;

    forEachService([&](Service& s) { s.beginFrame(); });
    runPendingStarts();
    runFixedSteps(time_.delta_);
    runPendingStarts();
    forEachActive(frame_hooks::tick, [](Component& c) { c.onTick(); });
    forEachService([&](Service& s) { s.frameTick(time_.delta_); });
    routines_->step([this](HandleId owner) {
        const Component* c = resolveComponent(owner);
        return c && !c->destroying_ && c->object().activeInTree();
    });
    forEachActive(frame_hooks::lateTick, [](Component& c) { c.onLateTick(); });
    forEachService([&](Service& s) { s.render(); });
    forEachActive(frame_hooks::guiPass, [](Component& c) { c.onGuiPass(); });
    forEachService([&](Service& s) { s.endFrame(); });

    releaseDueDestroys();
    processDestroys();
    inFrame_ = false;
    scenes_.endOfFrame();
    compactComponents();
}

void Engine::runFrames(int count, float realDelta) {
    for (int i = 0; i < count; ++i) frame(realDelta);
}

void Engine::runFor(double secondsToRun, float realDelta) {
    for (double t = 0; t < secondsToRun - 1e-9; t += realDelta) frame(realDelta);
}

} // namespace holdout

namespace holdout {

Engine::Census Engine::census() const {
    return {objects_.size(), componentSlots_.size(), routines_ ? routines_->count() : 0, timedDestroys_.size()};
}

} // namespace holdout
