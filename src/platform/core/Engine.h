#pragma once
// The engine: the table of scene objects and components, the frame loop, timed routines,
// services and scenes. There is exactly one live Engine at a time.
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Scenes.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace holdout {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& get();
    static Engine* current();

    // Objects. New objects are placed at the scene root, active.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Copies an object with its children and components; handles inside it are remapped.
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original, const vec3& position, const quat& rotation,
                             SceneObject* parent = nullptr);
    // Deferred to the end of the frame; the object and its children get their destroy hooks then.
    void destroy(SceneObject& object);
    void destroy(Component& component);
    // Objects that survive scene loads.
    void keepAcrossScenes(SceneObject& object);
    // The first active object with this name.
    SceneObject* findObject(std::string_view name) const;
    std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) const;
    const std::vector<SceneObject*>& rootObjects() const { return roots_; }
    template <class T>
    T* findComponent() const;
    template <class T>
    std::vector<T*> findComponents() const;

    // The loop.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // Runs one frame of `realDelta` seconds (scaled by the time scale).
    void frame(float realDelta);
    // Runs `count` frames of `realDelta` seconds each.
    void runFrames(int count, float realDelta);
    // Runs frames of `realDelta` until `seconds` of real time have passed.
    void runFor(double seconds, float realDelta);
    bool inFrame() const { return inFrame_; }

    // Services, made on first use.
    template <class T>
    T& service();
    template <class T>
    T* findService() const;

    SceneManager& scenes() { return scenes_; }

    // Every live component in creation order (nulls for freed slots are skipped).
    template <class F>
    void forEachComponent(F&& f);

    // Internals used by SceneObject, Component, Ref and Routine.
    SceneObject* resolveObject(HandleId id) const;
    Component* resolveComponent(HandleId id) const;
    void registerComponent(Component& component);
    void onAttached(Component& component);
    void setObjectActive(SceneObject& object, bool active);
    void setComponentEnabled(Component& component, bool on);
    void reparent(SceneObject& object, SceneObject* parent);
    void startRoutine(Component& owner, Routine routine);
    void stopRoutines(const Component& owner);
    void destroyAllSceneObjects();
    void notifySceneUnloaded();
    void notifySceneLoaded();
    // During a scene build, creation hooks wait until the whole scene exists.
    void beginSceneBuild();
    void endSceneBuild();

private:
    struct ObjectSlot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
    };
    struct ComponentSlot {
        Component* component = nullptr;
        uint32_t generation = 1;
    };
    struct RunningRoutine {
        HandleId owner;
        Routine::Handle handle;
        bool killed = false;
    };

    HandleId allocateObjectSlot(std::unique_ptr<SceneObject> object);
    HandleId reserveComponentSlot();
    void freeObjectSlot(HandleId id);
    void freeComponentSlot(Component& c);
    void collectSubtree(const SceneObject& root, std::vector<const SceneObject*>& out) const;
    void runCreation(SceneObject& object);
    void deliverEnable(Component& c);
    void deliverDisable(Component& c);
    void applyActiveChange(SceneObject& object, bool parentActive);
    void runPendingStarts();
    void runFixedSteps(float scaledDelta);
    void stepRoutines();
    bool resumeRoutine(RunningRoutine& r);
    bool routineReady(const RunningRoutine& r) const;
    void processDestroys();
    void destroyNow(SceneObject& object);
    void compactComponents();

    template <class F>
    void forEachActive(F&& hook);
    // By index: a hook may make a service on first use, which grows the list while it is walked.
    template <class F>
    void forEachService(F&& hook);

    static inline Engine* current_ = nullptr;

    Time time_;
    SceneManager scenes_;
    std::vector<ObjectSlot> objects_;
    std::vector<uint32_t> freeObjects_;
    std::vector<ComponentSlot> componentSlots_;
    std::vector<uint32_t> freeComponents_;
    std::vector<HandleId> components_; // creation order; freed ones are dropped at the end of a frame
    bool componentsHaveHoles_ = false;
    std::vector<SceneObject*> roots_;
    std::vector<HandleId> pendingDestroy_;
    std::vector<HandleId> pendingComponentDestroy_;
    std::vector<HandleId> pendingStart_;
    std::vector<RunningRoutine> routines_;
    std::vector<RunningRoutine> newRoutines_;
    bool steppingRoutines_ = false;
    int sceneBuildDepth_ = 0;
    std::vector<HandleId> deferredCreation_;
    bool inFrame_ = false;
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
};

template <class T>
T& Engine::service() {
    if (T* s = findService<T>()) return *s;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    services_.emplace_back(std::type_index(typeid(T)), std::move(made));
    return ref;
}

template <class T>
T* Engine::findService() const {
    for (const auto& [type, s] : services_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
}

template <class F>
void Engine::forEachService(F&& hook) {
    for (size_t i = 0; i < services_.size(); ++i) hook(*services_[i].second);
}

template <class F>
void Engine::forEachComponent(F&& f) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = resolveComponent(components_[i])) f(*c);
}

template <class T>
T* Engine::findComponent() const {
    for (HandleId id : components_)
        if (Component* c = resolveComponent(id); c && !c->isDestroying() && c->object().activeInHierarchy())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findComponents() const {
    std::vector<T*> out;
    for (HandleId id : components_)
        if (Component* c = resolveComponent(id); c && !c->isDestroying() && c->object().activeInHierarchy())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

} // namespace holdout
