#pragma once
// The base of every piece of game logic. The engine calls the hooks at the moments of a frame:
// creation, activation and deactivation, first-frame set-up, physics step, frame tick, late
// tick, GUI pass, trigger contacts, pointer events and destruction.
#include "platform/core/Handle.h"
#include "platform/core/Message.h"
#include "platform/core/ReferenceList.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

namespace holdout {

class SceneObject;
class Transform;
class Engine;
class Routine;
class Collider;
struct PointerEvent;

// The per-frame hooks, as bits: the engine's passes over the components of a frame call only
// those a component's type overrides (see frameHooksOf).
namespace frame_hooks {
inline constexpr uint8_t physicsStep = 1, tick = 2, lateTick = 4, guiPass = 8, all = 15;
} // namespace frame_hooks

// Whether the engine keeps a component on its list of what is drawn (meshes, lines, lights,
// cameras, screen effects: what the renderer looks at each frame), so that walk passes over
// none of the others. A type says so with `static constexpr bool kDrawnList = true;`.
template <class T>
constexpr bool onDrawnList() {
    if constexpr (requires { T::kDrawnList; }) return T::kDrawnList;
    else return false;
}

class Component {
public:
    Component() = default;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isLive() const;
    bool isDestroying() const { return destroying_; }
    HandleId handle() const { return handle_; }

    // Named messages: return true when the name is one this component answers.
    virtual bool receiveMessage(std::string_view /*name*/, const MessageArg& /*arg*/) { return false; }
    // Lists what receiveMessage answers and the argument each takes, so widget wiring is
    // checked when a scene is set up rather than when a player presses.
    virtual void declareOperations(OperationList& /*ops*/) const {}
    // Animation clips write widget and component properties by name (alpha, colour, active...).
    virtual bool setAnimatedProperty(std::string_view /*property*/, float /*value*/) { return false; }

    // Notes the references this component cannot work without (refs.require("field", field)).
    // The engine warns about each unset one at scene set-up and when the object is cloned.
    virtual void declareReferences(ReferenceList& /*refs*/) const {}

    // A copy for a clone of its object; handles inside the template are remapped while it runs.
    virtual std::unique_ptr<Component> cloneComponent() const = 0;

    // Starts a timed routine owned by this component. It runs at once up to its first wait.
    void startRoutine(Routine routine);
    void stopAllRoutines();

    // How many times a default (not overridden) pointer hook has run so far.
    static uint64_t unhandledPointerCalls();

    // Hooks.
    virtual void onCreate() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onSetUp() {}
    virtual void onPhysicsStep() {}
    virtual void onTick() {}
    virtual void onLateTick() {}
    virtual void onGuiPass() {}
    virtual void onTriggerEntered(Collider& /*other*/) {}
    virtual void onTriggerExited(Collider& /*other*/) {}
    // Pointer hooks. A component that does not override one leaves the event to its object's
    // parent: the defaults only count their calls (unhandledPointerCalls), which is how the
    // widget system tells a handler from a bystander.
    virtual void onPointerPressed(const PointerEvent& e);
    virtual void onPointerDragged(const PointerEvent& e);
    virtual void onPointerReleased(const PointerEvent& e);
    virtual void onDestroy() {}

protected:
    // Only configuration travels into a clone; run-time bookkeeping starts fresh.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class Engine;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    HandleId handle_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; // onActivate delivered and onDeactivate not yet
    bool destroying_ = false;
    // The frame hooks its type overrides, found when it is added (all of them when unknown).
    uint8_t frameHooks_ = frame_hooks::all;
    bool drawnList_ = true; // on the engine's list of what is drawn (see onDrawnList); true when unknown
};

// Whether type T keeps Component's empty hook: its pointer, taken through T, still names
// Component's own. A hook T overrides out of reach (private) counts as overridden.
template <class T>
concept keepsPhysicsStep = std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>;
template <class T>
concept keepsTick = std::is_same_v<decltype(&T::onTick), void (Component::*)()>;
template <class T>
concept keepsLateTick = std::is_same_v<decltype(&T::onLateTick), void (Component::*)()>;
template <class T>
concept keepsGuiPass = std::is_same_v<decltype(&T::onGuiPass), void (Component::*)()>;

// The frame hooks that type T overrides, for the engine to call only those.
template <class T>
constexpr uint8_t frameHooksOf() {
    return (keepsPhysicsStep<T> ? 0 : frame_hooks::physicsStep) | (keepsTick<T> ? 0 : frame_hooks::tick) |
           (keepsLateTick<T> ? 0 : frame_hooks::lateTick) | (keepsGuiPass<T> ? 0 : frame_hooks::guiPass);
}

// Derive components from ComponentOf<T> to get cloning by copy.
template <class Derived>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> cloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    ComponentOf() = default;
    ComponentOf(const ComponentOf&) = default;
};

} // namespace holdout
