#pragma once
// The engine: scene objects and their components, templates, the frame loop, timed routines,
// services and scenes. There is exactly one live Engine at a time.
//
// Ownership: the engine owns every scene object (and each object its components), every
// service and every routine frame. Game code holds weak handles (ObjectRef, Ref<T>) that read as
// none once their target is destroyed. A template (createTemplate) is a tree kept aside from the
// running scene: it never runs and is never found; only its clones run.
//
// Failure: a programming error that cannot be carried on from (a second Engine, a service asked
// for but never registered, a service registered twice) writes a line on stderr and aborts.
// Wiring gaps in a scene (an unset required reference) are warning log lines; nothing crashes.
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Scenes.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Service.h"
#include "platform/core/SlotTable.h"
#include "platform/core/Time.h"

#include <array>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace holdout {

class RoutineScheduler;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine (asserts there is one), or null.
    static Engine& get();
    static Engine* current();

    // ---- objects ----
    // A new active object at the scene root or under `parent` (under a template it is part of it).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // The root of a new template, at the root of the templates or under another template.
    SceneObject& createTemplate(std::string name, SceneObject* parent = nullptr);
    // A copy of an object with its children and components, handles inside remapped to the copy.
    // A template's copy is active, named "<name>(copy)" and runs.
    SceneObject& cloneObject(const SceneObject& original, SceneObject* parent = nullptr);
    // The same, placed at a world position and rotation before its components wake.
    SceneObject& cloneObject(const SceneObject& original, const vec3& position, const quat& rotation,
                             SceneObject* parent = nullptr);
    // Destroys at the end of the frame (at once outside a frame), with children and destroy hooks.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Destroys after this many seconds of game time (a delay <= 0 is the end of this frame).
    // An earlier destroy of the same target wins.
    void destroy(SceneObject& object, double delaySeconds);
    void destroy(Component& component, double delaySeconds);
    // Keeps an object (moved to the root) alive across scene loads.
    void keepAcrossScenes(SceneObject& object);
    // The first active object with this name; templates are never found.
    SceneObject* findObject(std::string_view name) const;
    // The first object with this name (or path of names below a root) in the running scene, hidden
    // ones too: the roots in order, each searched depth first. Templates are never found.
    SceneObject* findObjectAnywhere(std::string_view name) const;
    // Every active object with this tag.
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
    // The objects at the root of the running scene (templates not among them).
    const std::vector<SceneObject*>& rootObjects() const { return roots_; }
    // Visits the objects given a new parent since SceneObject::parentChanges() stood at `since`
    // (those destroyed since left out; one moved twice is visited twice), so that a service can
    // look under them instead of at everything. False, visiting none, when the record of recent
    // moves no longer reaches back that far.
    template <class F>
    bool forEachReparentedSince(uint64_t since, F&& visit) const;
    // The first (or every) component of type T on an active object.
    template <class T>
    T* findComponent() const;
    template <class T>
    std::vector<T*> findComponents() const;
    // Every live component, templates' too, in creation order (for services that walk them all).
    template <class F>
    void forEachComponent(F&& f);
    // The live ones (enabled, on an active object, not being destroyed) among the components on
    // the list of what is drawn (see onDrawnList: a superset of the types that put themselves on
    // it), in creation order.
    template <class F>
    void forEachDrawnComponent(F&& f);

    // ---- the loop ----
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // Runs one frame of `realDelta` seconds (scaled by the time scale).
    void frame(float realDelta);
    // Runs `count` frames of `realDelta` seconds each.
    void runFrames(int count, float realDelta);
    // Runs frames of `realDelta` until `seconds` of real time have passed.
    void runFor(double seconds, float realDelta);
    // Whether a frame is running now.
    bool inFrame() const { return inFrame_; }

    // ---- services ----
    // Makes service T (constructed from this engine and `args`); its frame hooks run after those
    // registered before it. Registering a type twice is a programming error.
    template <class T, class... A>
    T& registerService(A&&... args);
    // The registered service T; asking for one never registered is a programming error.
    template <class T>
    T& service();
    // The registered service T, or null.
    template <class T>
    T* findService() const;
    // The type names of the registered services, in the order their frame hooks run.
    std::vector<std::string> serviceOrder() const;

    // ---- scenes ----
    SceneLoader& scenes() { return scenes_; }
    // The unset required references found at the last scene set-up and at instantiations since,
    // one line each, as they were logged.
    const std::vector<std::string>& unsetReferences() const { return unsetReferences_; }

    // ---- census ----
    // What is alive right now, for endurance runs that look for growth from day to day.
    struct Census {
        size_t objects = 0;       // scene objects, templates included
        size_t components = 0;
        size_t routines = 0;      // running and about to start
        size_t timedDestroys = 0; // destroys waiting for their time
    };
    Census census() const;

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneLoader;
    friend SceneObject* resolveObject(HandleId id);
    friend Component* resolveComponent(HandleId id);

    struct TimedDestroy {
        double due;
        HandleId target;
        bool component;
        bool operator>(const TimedDestroy& other) const { return due > other.due; }
    };

    // Handles.
    SceneObject* resolveObject(HandleId id) const;
    Component* resolveComponent(HandleId id) const;

    // Lifecycle, for SceneObject and Component.
    void registerComponent(Component& component);
    void onAttached(Component& component);
    void setObjectActive(SceneObject& object, bool active);
    void setComponentEnabled(Component& component, bool on);
    void reparent(SceneObject& object, SceneObject* parent);
    std::vector<SceneObject*>& siblingsOf(const SceneObject& object);
    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);

    // Scenes, for SceneLoader. During a scene build, creation hooks wait until it all exists.
    void destroyAllSceneObjects();
    void notifySceneUnloaded();
    void notifySceneLoaded();
    void beginSceneBuild();
    void endSceneBuild();
    void checkSceneReferences();

    SceneObject& placeObject(std::string name, SceneObject* parent, bool asTemplate);
    SceneObject& cloneTree(const SceneObject& original, SceneObject* parent);
    void checkReferences(const std::vector<const Component*>& components);
    void checkTreeReferences(const SceneObject& root);
    void collectSubtree(const SceneObject& root, std::vector<const SceneObject*>& out) const;
    void deliverEnable(Component& c);
    void deliverDisable(Component& c);
    void applyActiveChange(SceneObject& object, bool parentActive);
    void runPendingStarts();
    void runFixedSteps(float scaledDelta);
    void releaseDueDestroys();
    void processDestroys();
    void destroyNow(SceneObject& object);
    void freeComponentSlot(Component& c);
    void compactComponents();
    [[noreturn]] static void serviceError(const char* what, const std::type_info& type);

    // Runs `hook` on every started, enabled, active component whose type overrides `frameHook`.
    template <class F>
    void forEachActive(uint8_t frameHook, F&& hook);
    template <class F>
    void forEachService(F&& hook);

    static inline Engine* current_ = nullptr;

    Time time_;
    SceneLoader scenes_;
    SlotTable<std::unique_ptr<SceneObject>> objects_;
    SlotTable<Component*> componentSlots_;
    std::vector<HandleId> components_; // creation order; freed ones are dropped at the end of a frame once they are many
    // Per frame hook (physics step, tick, late tick, GUI pass), the components that override it,
    // in creation order: most components have none of them, and a pass over all is the cost.
    std::array<std::vector<HandleId>, 4> hookUsers_;
    std::vector<HandleId> drawn_; // the components on the list of what is drawn, in creation order
    // Those of them that were live when it was last gathered (most of a pool's are not), gathered
    // again after anything may have come to life.
    std::vector<HandleId> drawnLive_;
    bool drawnChanged_ = true;
    size_t componentHoles_ = 0; // freed since the lists were last compacted
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> templateRoots_;
    std::vector<HandleId> pendingDestroy_;
    std::vector<HandleId> pendingComponentDestroy_;
    std::priority_queue<TimedDestroy, std::vector<TimedDestroy>, std::greater<>> timedDestroys_;
    std::vector<HandleId> pendingStart_;
    // The latest re-parentings as (SceneObject::parentChanges() just after, object); complete
    // for every change after reparentedFloor_.
    std::vector<std::pair<uint64_t, HandleId>> reparented_;
    uint64_t reparentedFloor_ = 0;
    std::unique_ptr<RoutineScheduler> routines_;
    int sceneBuildDepth_ = 0;
    std::vector<HandleId> deferredCreation_;
    bool inFrame_ = false;
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
    std::vector<std::string> unsetReferences_;
};

template <class T, class... A>
T& Engine::registerService(A&&... args) {
    if (findService<T>()) serviceError("registered twice", typeid(T));
    auto made = std::make_unique<T>(*this, std::forward<A>(args)...);
    T& ref = *made;
    services_.emplace_back(std::type_index(typeid(T)), std::move(made));
    return ref;
}

template <class T>
T& Engine::service() {
    if (T* s = findService<T>()) return *s;
    serviceError("asked for but never registered", typeid(T));
}

template <class T>
T* Engine::findService() const {
    for (const auto& [type, s] : services_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
}

// By index: a hook may register a service, which grows the list while it is walked.
template <class F>
void Engine::forEachService(F&& hook) {
    for (size_t i = 0; i < services_.size(); ++i) hook(*services_[i].second);
}

template <class F>
bool Engine::forEachReparentedSince(uint64_t since, F&& visit) const {
    if (since < reparentedFloor_) return false;
    for (const auto& [stamp, id] : reparented_)
        if (stamp > since)
            if (SceneObject* o = resolveObject(id)) visit(*o);
    return true;
}

template <class F>
void Engine::forEachComponent(F&& f) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = resolveComponent(components_[i])) f(*c);
}

template <class F>
void Engine::forEachDrawnComponent(F&& f) {
    if (drawnChanged_) {
        drawnChanged_ = false;
        drawnLive_.clear();
        for (HandleId id : drawn_)
            if (Component* c = resolveComponent(id); c && c->isLive()) drawnLive_.push_back(id);
    }
    const size_t n = drawnLive_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = resolveComponent(drawnLive_[i]); c && c->isLive()) f(*c);
}

template <class T>
T* Engine::findComponent() const {
    for (HandleId id : components_)
        if (Component* c = resolveComponent(id); c && !c->isDestroying() && c->object().activeInTree())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findComponents() const {
    std::vector<T*> out;
    for (HandleId id : components_)
        if (Component* c = resolveComponent(id); c && !c->isDestroying() && c->object().activeInTree())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

} // namespace holdout
