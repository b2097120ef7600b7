#pragma once
// A node of the scene graph: name, tag, layer, active flag, parent and children, a transform,
// and components. The engine owns it; game code keeps an ObjectRef, never the pointer.
#include "platform/core/Handle.h"
#include "platform/core/Message.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

class Engine;
class Component;

class SceneObject {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool hasTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    // Counts layer changes of all objects, so that caches keyed by layers know when to look again.
    static uint64_t layerChanges() { return layerChanges_; }
    // Rises whenever any object gets a new parent: while it stays the same, no chain of parents
    // has changed.
    static uint64_t parentChanges() { return parentChanges_; }

    // The object's own flag, and whether it and all its ancestors are active (never for a template).
    bool activeFlag() const { return ownActive_; }
    bool activeInTree() const { return activeInTree_; }
    void setActive(bool active);
    // Part of a template (its root or below): kept aside from the running scene, only cloned.
    bool isTemplate() const { return template_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    // Keeps the world placement when keepWorldPlacement, else keeps the local values. A template
    // and a running object are never put under one another (refused with a warning).
    void setParent(SceneObject* parent, bool keepWorldPlacement = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // A descendant by name, or by a path of names separated by '/'; inactive ones too.
    SceneObject* findChild(std::string_view path) const;
    bool isChildOf(const SceneObject& ancestor) const;
    SceneObject& root();
    // The names from the root down to this object, separated by '/'.
    std::string path() const;

    template <class T, class... Args>
    T& addComponent(Args&&... args);

    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* findInSubtree(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> allInSubtree(bool includeInactive = false) const;
    template <class T>
    T* findInAncestors() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component of this object that answers it.
    void sendMessage(std::string_view name, const MessageArg& arg = {});
    // The same on this object and then on each ancestor in turn.
    void sendUpward(std::string_view name, const MessageArg& arg = {});

    Engine& engine() const { return *engine_; }
    HandleId handle() const { return handle_; }
    bool isDestroying() const { return destroying_; }

private:
    friend class Engine;
    Component& attach(std::unique_ptr<Component> component);

    Engine* engine_;
    HandleId handle_;
    std::string name_;
    std::string tag_ = "plain";
    int layer_ = 0;
    static inline uint64_t layerChanges_ = 0;
    static inline uint64_t parentChanges_ = 0;
    bool ownActive_ = true;
    bool activeInTree_ = false; // set once the engine places the object
    bool destroying_ = false;
    bool persistent_ = false; // survives scene loads
    bool template_ = false;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace holdout

#include "platform/core/Component.h"

namespace holdout {

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->frameHooks_ = frameHooksOf<T>();
    component->drawnList_ = onDrawnList<T>();
    return static_cast<T&>(attach(std::move(component)));
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& c : components_)
        if (!c->isDestroying())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->isDestroying())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::findInSubtree(bool includeInactive) const {
    if (!includeInactive && !activeInTree_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (const SceneObject* c : children_)
        if (T* t = c->findInSubtree<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::allInSubtree(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInTree_) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (const SceneObject* c : children_)
        for (T* t : c->allInSubtree<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::findInAncestors() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

} // namespace holdout
