#pragma once
// Turns the frame's pointers (touches, and the mouse as pointer -1) into pressed, dragged and
// released calls on widgets. A press goes to the topmost raycast target under it; when no
// component of that object handles the hook, the call goes on to its parent, and so on. The
// pressed object keeps receiving that pointer's drags and its release wherever the pointer goes,
// and every pointer is followed on its own, so several fingers work at once.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Service.h"

#include <vector>

namespace holdout {

class Engine;
class Input;
class UiSystem;
struct Pointer;
struct PointerEvent;

class PointerRouter : public Service {
public:
    explicit PointerRouter(Engine& engine);

    // Reads this frame's pointers from Input (made first, so it has gathered them already).
    void beginFrame() override;
    // One frame's pointers: presses, moves and releases, in list order.
    void processPointers(const std::vector<Pointer>& pointers);

    // The topmost raycast target under a pointer's press, while it is held; none otherwise.
    SceneObject* pressTarget(int pointerId) const;
    bool isHeld(int pointerId) const;
    // Whether any widget that catches presses lies under a screen point.
    bool isOverWidget(vec2 screenPoint) const;

    // Presses do not carry over into a new scene.
    void sceneUnloaded() override { presses_.clear(); }

private:
    enum class Hook { Down, Drag, Up };
    struct Press {
        int id = 0;
        vec2 pressPosition{0.f};
        vec2 lastPosition{0.f};
        ObjectRef target;             // the raycast target hit by the press
        std::vector<ObjectRef> chain; // the target and its ancestors, at the press
    };

    Press* find(int pointerId);
    void press(int pointerId, vec2 position);
    void drag(int pointerId, vec2 position);
    void release(int pointerId, vec2 position);
    PointerEvent eventFor(const Press& p, vec2 position) const;
    static void deliver(const std::vector<ObjectRef>& chain, Hook hook, const PointerEvent& e);
    static bool deliverTo(SceneObject& object, Hook hook, const PointerEvent& e);

    UiSystem& ui_;
    Input& input_;
    std::vector<Press> presses_;
};

} // namespace holdout
