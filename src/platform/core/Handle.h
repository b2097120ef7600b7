#pragma once
// Weak handles: an index and a generation into the engine's tables. A handle to something that
// has been destroyed reads as none; nothing in game code ever holds a dangling pointer.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <unordered_map>

namespace holdout {

class SceneObject;
class Component;

struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 is never issued: a default handle is none
    friend bool operator==(const HandleId&, const HandleId&) = default;
};

struct HandleIdHash {
    size_t operator()(const HandleId& h) const noexcept {
        return (static_cast<size_t>(h.index) << 32) ^ h.generation;
    }
};

// While a template is cloned, handles copied with its components are redirected from the
// template's parts to the clone's parts.
class CloneContext {
public:
    std::unordered_map<HandleId, HandleId, HandleIdHash> objects;
    std::unordered_map<HandleId, HandleId, HandleIdHash> components;

    static CloneContext* current() { return current_; }
    static HandleId remapObject(HandleId id);
    static HandleId remapComponent(HandleId id);

    class Scope {
    public:
        explicit Scope(CloneContext& ctx) : previous_(current_) { current_ = &ctx; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CloneContext* previous_;
    };

private:
    static inline thread_local CloneContext* current_ = nullptr;
};

SceneObject* resolveObject(HandleId id);
Component* resolveComponent(HandleId id);
HandleId handleOf(const SceneObject* object);
HandleId handleOf(const Component* component);

// A weak reference to a scene object.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(const SceneObject* object) : id_(handleOf(object)) {}
    ObjectRef(SceneObject& object) : id_(handleOf(&object)) {}
    ObjectRef(const ObjectRef& other) : id_(CloneContext::remapObject(other.id_)) {}
    ObjectRef& operator=(const ObjectRef& other) {
        id_ = CloneContext::remapObject(other.id_);
        return *this;
    }

    SceneObject* get() const { return resolveObject(id_); }
    SceneObject* operator->() const { return get(); }
    SceneObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    HandleId id() const { return id_; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.id_ == b.id_; }

private:
    HandleId id_;
};

// A weak reference to a component of type T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* component) : id_(handleOf(static_cast<const Component*>(component))) {}
    Ref(T& component) : id_(handleOf(static_cast<const Component*>(&component))) {}
    Ref(const Ref& other) : id_(CloneContext::remapComponent(other.id_)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref& operator=(const Ref& other) {
        id_ = CloneContext::remapComponent(other.id_);
        return *this;
    }

    T* get() const { return static_cast<T*>(resolveComponent(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    HandleId id() const { return id_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

private:
    HandleId id_;
};

} // namespace holdout
