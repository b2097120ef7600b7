#include "platform/core/Engine.h"

#include "platform/core/Log.h"

#include <algorithm>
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

namespace {
// Generations are unique across the whole process, so a handle kept from an earlier engine
// (a static single-instance slot in tests, say) can never name a part of a later one.
uint32_t nextGeneration() {
    static uint32_t counter = 0;
    if (++counter == 0) ++counter;
    return counter;
}
} // namespace

// ---- engine --------------------------------------------------------------------------------

Engine::Engine() : scenes_(*this) {
    if (current_) {
        std::fprintf(stderr, "only one Engine may live at a time\n");
        std::abort();
    }
    current_ = this;
}

Engine::~Engine() {
    for (auto& r : routines_) if (r.handle) r.handle.destroy();
    routines_.clear();
    for (SceneObject* root : std::vector<SceneObject*>(roots_)) destroyNow(*root);
    services_.clear();
    current_ = nullptr;
}

Engine& Engine::get() {
    assert(current_ && "no engine");
    return *current_;
}

Engine* Engine::current() { return current_; }

SceneObject* Engine::resolveObject(HandleId id) const {
    if (id.generation == 0 || id.index >= objects_.size()) return nullptr;
    const ObjectSlot& s = objects_[id.index];
    return s.generation == id.generation ? s.object.get() : nullptr;
}

Component* Engine::resolveComponent(HandleId id) const {
    if (id.generation == 0 || id.index >= componentSlots_.size()) return nullptr;
    const ComponentSlot& s = componentSlots_[id.index];
    return s.generation == id.generation ? s.component : nullptr;
}

HandleId Engine::allocateObjectSlot(std::unique_ptr<SceneObject> object) {
    uint32_t index;
    if (!freeObjects_.empty()) {
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = static_cast<uint32_t>(objects_.size());
        objects_.push_back({});
    }
    objects_[index].object = std::move(object);
    objects_[index].generation = nextGeneration();
    return {index, objects_[index].generation};
}

void Engine::freeObjectSlot(HandleId id) {
    ObjectSlot& s = objects_[id.index];
    s.object.reset();
    s.generation = nextGeneration();
    freeObjects_.push_back(id.index);
}

HandleId Engine::reserveComponentSlot() {
    uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = static_cast<uint32_t>(componentSlots_.size());
        componentSlots_.push_back({});
    }
    componentSlots_[index].generation = nextGeneration();
    return {index, componentSlots_[index].generation};
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    auto made = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& obj = *made;
    obj.handle_ = allocateObjectSlot(std::move(made));
    if (parent) {
        obj.parent_ = parent;
        parent->children_.push_back(&obj);
    } else {
        roots_.push_back(&obj);
    }
    obj.activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    return obj;
}

void Engine::registerComponent(Component& c) {
    if (c.handle_.generation == 0) c.handle_ = reserveComponentSlot();
    componentSlots_[c.handle_.index].component = &c;
    components_.push_back(c.handle_);
}

void Engine::onAttached(Component& c) {
    if (!c.object().activeInHierarchy()) return;
    if (sceneBuildDepth_ > 0) {
        deferredCreation_.push_back(c.handle());
        return;
    }
    c.created_ = true;
    c.onCreate();
    if (c.enabled_ && c.object().activeInHierarchy() && !c.destroying_) deliverEnable(c);
}

void Engine::deliverEnable(Component& c) {
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.onEnable();
    if (!c.started_) pendingStart_.push_back(c.handle_);
}

void Engine::deliverDisable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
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
        if (!c || c->created_ || c->destroying_ || !c->object().activeInHierarchy()) continue;
        c->created_ = true;
        c->onCreate();
        created.push_back(c);
    }
    for (Component* c : created)
        if (resolveComponent(c->handle_) == c && c->enabled_ && c->object().activeInHierarchy() && !c->destroying_)
            deliverEnable(*c);
}

void Engine::setObjectActive(SceneObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    applyActiveChange(object, object.parent_ ? object.parent_->activeInHierarchy_ : true);
}

void Engine::applyActiveChange(SceneObject& object, bool parentActive) {
    const bool now = parentActive && object.activeSelf_;
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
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
                if (c.enabled_ && object.activeInHierarchy_) deliverEnable(c);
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
        if (resolveObject(child->handle_) == child) applyActiveChange(*child, object.activeInHierarchy_);
}

void Engine::setComponentEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    if (!c.created_ || !c.object().activeInHierarchy() || c.destroying_) return;
    if (on)
        deliverEnable(c);
    else
        deliverDisable(c);
}

void Engine::reparent(SceneObject& object, SceneObject* parent) {
    auto& fromList = object.parent_ ? object.parent_->children_ : roots_;
    fromList.erase(std::remove(fromList.begin(), fromList.end(), &object), fromList.end());
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&object);
    object.transform_.markDirty();
    applyActiveChange(object, parent ? parent->activeInHierarchy_ : true);
}

void Engine::keepAcrossScenes(SceneObject& object) {
    if (object.parent_) object.setParent(nullptr);
    object.persistent_ = true;
}

SceneObject* Engine::findObject(std::string_view name) const {
    for (const ObjectSlot& s : objects_)
        if (s.object && s.object->activeInHierarchy_ && !s.object->destroying_ && s.object->name_ == name)
            return s.object.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::findObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const ObjectSlot& s : objects_)
        if (s.object && s.object->activeInHierarchy_ && !s.object->destroying_ && s.object->tag_ == tag)
            out.push_back(s.object.get());
    return out;
}

// ---- cloning -------------------------------------------------------------------------------

void Engine::collectSubtree(const SceneObject& root, std::vector<const SceneObject*>& out) const {
    out.push_back(&root);
    for (const SceneObject* c : root.children_) collectSubtree(*c, out);
}

SceneObject& Engine::instantiate(const SceneObject& original, SceneObject* parent) {
    std::vector<const SceneObject*> sources;
    collectSubtree(original, sources);

    beginSceneBuild();
    CloneContext ctx;
    std::vector<SceneObject*> copies;
    copies.reserve(sources.size());
    for (const SceneObject* src : sources) {
        SceneObject* copyParent = nullptr;
        if (src == &original) {
            copyParent = parent;
        } else {
            copyParent = resolveObject(ctx.objects.at(src->parent_->handle_));
        }
        SceneObject& copy = createObject(src == &original ? src->name_ + "(Clone)" : src->name_, copyParent);
        copy.tag_ = src->tag_;
        copy.layer_ = src->layer_;
        copy.activeSelf_ = src->activeSelf_;
        copy.activeInHierarchy_ = copy.activeSelf_ && (copyParent ? copyParent->activeInHierarchy_ : true);
        copy.transform_.localPosition_ = src->transform_.localPosition_;
        copy.transform_.localRotation_ = src->transform_.localRotation_;
        copy.transform_.localScale_ = src->transform_.localScale_;
        copy.transform_.markDirty();
        ctx.objects[src->handle_] = copy.handle_;
        copies.push_back(&copy);
        for (const auto& c : src->components_)
            if (!c->destroying_) ctx.components[c->handle_] = reserveComponentSlot();
    }
    {
        CloneContext::Scope scope(ctx);
        for (size_t i = 0; i < sources.size(); ++i) {
            for (const auto& c : sources[i]->components_) {
                if (c->destroying_) continue;
                std::unique_ptr<Component> made = c->cloneComponent();
                made->handle_ = ctx.components.at(c->handle_);
                copies[i]->attach(std::move(made));
            }
        }
    }
    endSceneBuild();
    return *copies.front();
}

SceneObject& Engine::instantiate(const SceneObject& original, const vec3& position, const quat& rotation,
                                 SceneObject* parent) {
    // Place the copy before its components wake so their creation sees the final placement.
    beginSceneBuild();
    SceneObject& copy = instantiate(original, parent);
    copy.transform().setPositionAndRotation(position, rotation);
    endSceneBuild();
    return copy;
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

void Engine::freeComponentSlot(Component& c) {
    ComponentSlot& slot = componentSlots_[c.handle_.index];
    slot.component = nullptr;
    slot.generation = nextGeneration();
    freeComponents_.push_back(c.handle_.index);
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
        if (object.activeInHierarchy_) deliverDisable(*c);
        stopRoutines(*c);
    }
    for (auto& c : object.components_)
        if (c->created_) c->onDestroy();
    for (SceneObject* child : std::vector<SceneObject*>(object.children_)) destroyNow(*child);

    auto& fromList = object.parent_ ? object.parent_->children_ : roots_;
    fromList.erase(std::remove(fromList.begin(), fromList.end(), &object), fromList.end());
    for (auto& c : object.components_) freeComponentSlot(*c);
    freeObjectSlot(object.handle_);
}

void Engine::destroyAllSceneObjects() {
    for (SceneObject* root : std::vector<SceneObject*>(roots_))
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
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [this](HandleId id) { return resolveComponent(id) == nullptr; }),
                      components_.end());
    componentsHaveHoles_ = false;
}

// ---- routines ------------------------------------------------------------------------------

void Engine::startRoutine(Component& owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return;
    if (!owner.object().activeInHierarchy() || owner.destroying_) {
        Log::warning("a timed routine cannot start on an inactive object: " + owner.object().name());
        h.destroy();
        return;
    }
    RunningRoutine r{owner.handle(), h};
    if (!resumeRoutine(r)) return;
    (steppingRoutines_ ? newRoutines_ : routines_).push_back(r);
}

// Resumes once; returns false (and frees the frame) when the routine is over.
bool Engine::resumeRoutine(RunningRoutine& r) {
    r.handle.promise().wait = {};
    r.handle.resume();
    if (r.handle.done() || r.killed) {
        r.handle.destroy();
        r.handle = {};
        return false;
    }
    return true;
}

void Engine::stopRoutines(const Component& owner) {
    for (auto* list : {&routines_, &newRoutines_})
        for (auto& r : *list)
            if (r.owner == owner.handle()) r.killed = true;
}

bool Engine::routineReady(const RunningRoutine& r) const {
    const RoutineWait& w = r.handle.promise().wait;
    if (w.frame >= time_.frameCount()) return false;
    switch (w.kind) {
    case RoutineWait::Kind::Seconds:
        return time_.time() >= w.resumeAt - 1e-5; // frame deltas are floats: 50 x 0.02f is a hair under 1
    case RoutineWait::Kind::Load:
        return !w.operation || w.operation->isDone();
    case RoutineWait::Kind::Frame:
    case RoutineWait::Kind::None:
        return true;
    }
    return true;
}

void Engine::stepRoutines() {
    steppingRoutines_ = true;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RunningRoutine& r = routines_[i];
        if (!r.handle) continue;
        Component* owner = resolveComponent(r.owner);
        if (r.killed || !owner || owner->destroying_ || !owner->object().activeInHierarchy()) {
            r.killed = true;
            continue;
        }
        if (!routineReady(r)) continue;
        RunningRoutine copy = r; // the vector may not grow while we run, but stay safe
        if (!resumeRoutine(copy)) r.handle = {};
        else r = copy;
    }
    steppingRoutines_ = false;
    // Drop finished and stopped routines, then append the ones started while stepping.
    for (auto& r : routines_)
        if (r.killed && r.handle) {
            r.handle.destroy();
            r.handle = {};
        }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return !r.handle; }),
                    routines_.end());
    for (auto& r : newRoutines_) {
        if (r.killed) {
            r.handle.destroy();
            continue;
        }
        routines_.push_back(r);
    }
    newRoutines_.clear();
}

// ---- the frame -----------------------------------------------------------------------------

template <class F>
void Engine::forEachActive(F&& hook) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = resolveComponent(components_[i]);
        if (c && c->started_ && c->enabled_ && !c->destroying_ && c->object_->activeInHierarchy_) hook(*c);
    }
}

void Engine::runPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<HandleId> batch;
        batch.swap(pendingStart_);
        for (HandleId id : batch) {
            Component* c = resolveComponent(id);
            if (!c || c->started_) continue;
            if (!c->enabled_ || c->destroying_ || !c->object().activeInHierarchy()) continue;
            c->started_ = true;
            c->start();
        }
    }
}

void Engine::runFixedSteps(float scaledDelta) {
    time_.fixedAccumulator_ += scaledDelta;
    const double step = time_.fixedDeltaTime_;
    while (time_.fixedAccumulator_ >= step - 1e-7) {
        time_.fixedAccumulator_ -= step;
        time_.inFixedStep_ = true;
        forEachActive([](Component& c) { c.fixedUpdate(); });
        forEachService([&](Service& s) { s.physicsStep(time_.fixedDeltaTime_); });
        time_.inFixedStep_ = false;
        runPendingStarts();
    }
    if (time_.fixedAccumulator_ < 0.0) time_.fixedAccumulator_ = 0.0;
}

void Engine::frame(float realDelta) {
    inFrame_ = true;
    const float unscaled = std::clamp(realDelta, 0.f, time_.maximumDeltaTime_);
    time_.unscaledDeltaTime_ = unscaled;
    time_.deltaTime_ = unscaled * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    ++time_.frameCount_;

    forEachService([&](Service& s) { s.beginFrame(); });
    runPendingStarts();
    runFixedSteps(time_.deltaTime_);
    runPendingStarts();
    forEachActive([](Component& c) { c.update(); });
    forEachService([&](Service& s) { s.frameTick(time_.deltaTime_); });
    stepRoutines();
    forEachActive([](Component& c) { c.lateUpdate(); });
    forEachService([&](Service& s) { s.render(); });
    forEachActive([](Component& c) { c.onGUI(); });
    forEachService([&](Service& s) { s.endFrame(); });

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
