/*
 * Follows each pointer from press to release and calls the matching hook on the components of the
 * object it pressed. beginFrame hands Input's pointers to processPointers, which compares them
 * with the presses still held and calls press, drag or release. These build a PointerEvent through
 * eventFor and give it to deliver, which walks the ancestor chain recorded at the press. Hooks may
 * change presses_, so a press is looked up again by id instead of being kept by pointer.
 */
#include "platform/ui/PointerRouter.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Visual.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace holdout {

PointerRouter::PointerRouter(Engine& engine) : ui_(engine.service<UiSystem>()), input_(engine.service<Input>()) {}

void PointerRouter::beginFrame() { processPointers(input_.pointers()); }

void PointerRouter::processPointers(const std::vector<Pointer>& pointers) {
    for (const Pointer& p : pointers) {
        if (p.pressedThisFrame) {
            if (const Press* stale = find(p.id)) release(p.id, stale->lastPosition); // its release was missed
            press(p.id, p.position);
        }
        // A pointer pressed just now has lastPosition equal to its position and gets no drag. One
        // that moved and lifted in the same frame is dragged first, so its release reports a zero
        // delta.
        if (const Press* held = find(p.id); held && held->lastPosition != p.position) drag(p.id, p.position);
        if (p.releasedThisFrame && find(p.id)) release(p.id, p.position);
    }
    // A pointer that vanished without a release (focus lost) ends where it was last seen.
    std::vector<int> gone;
    // Ids are gathered first because release erases from presses_, which would break this loop.
    for (const Press& held : presses_)
        if (std::none_of(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == held.id; }))
            gone.push_back(held.id);
    for (int id : gone)
        if (const Press* held = find(id)) release(id, held->lastPosition);
}

PointerRouter::Press* PointerRouter::find(int pointerId) {
    const auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.id == pointerId; });
    return it == presses_.end() ? nullptr : &*it;
}

SceneObject* PointerRouter::pressTarget(int pointerId) const {
    for (const Press& p : presses_)
        if (p.id == pointerId) return p.target.get();
    return nullptr;
}

bool PointerRouter::isHeld(int pointerId) const {
    return std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.id == pointerId; });
}

bool PointerRouter::isOverWidget(vec2 screenPoint) const { return ui_.raycast(screenPoint) != nullptr; }

PointerEvent PointerRouter::eventFor(const Press& p, vec2 position) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = position;
    e.delta = position - p.lastPosition;
    e.pressPosition = p.pressPosition;
    e.pressTarget = p.target;
    if (const Visual* hit = ui_.raycast(position)) e.hoverTarget = ObjectRef(hit->object());
    return e;
}

void PointerRouter::press(int pointerId, vec2 position) {
    Press p;
    p.id = pointerId;
    p.pressPosition = p.lastPosition = position;
    if (const Visual* hit = ui_.raycast(position)) {
        p.target = ObjectRef(hit->object());
        for (const SceneObject* o = &hit->object(); o; o = o->parent()) p.chain.emplace_back(o);
    }
    // Stored before delivery, even when nothing was hit, so a handler already finds the pointer
    // held.
    presses_.push_back(p);
    const PointerEvent e = eventFor(p, position);
    deliver(p.chain, Hook::Down, e);
}

void PointerRouter::drag(int pointerId, vec2 position) {
    Press* p = find(pointerId);
    const PointerEvent e = eventFor(*p, position);
    // Set after eventFor, which takes the delta from the old position.
    p->lastPosition = position;
    const std::vector<ObjectRef> chain = p->chain; // a handler may press or release other pointers
    deliver(chain, Hook::Drag, e);
}

void PointerRouter::release(int pointerId, vec2 position) {
    Press* p = find(pointerId);
    const PointerEvent e = eventFor(*p, position);
    const std::vector<ObjectRef> chain = p->chain;
    // Erased before the hooks run, so isHeld is already false inside them. The chain is copied
    // first, as p dangles from here on.
    std::erase_if(presses_, [&](const Press& q) { return q.id == pointerId; });
    deliver(chain, Hook::Up, e);
}

void PointerRouter::deliver(const std::vector<ObjectRef>& chain, Hook hook, const PointerEvent& e) {
    for (const ObjectRef& ref : chain) {
        SceneObject* o = ref.get();
        // A destroyed or inactive object is passed over and its ancestors still get their turn.
        if (!o || !o->activeInTree()) continue;
        if (deliverTo(*o, hook, e)) return;
    }
}

bool PointerRouter::deliverTo(SceneObject& object, Hook hook, const PointerEvent& e) {
    // Handlers may add or remove components: call the ones there now, by weak reference.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object.components()) receivers.emplace_back(c.get());
    // With two components called, a count that rises by 1 gives 1 < 2, handled; a rise of 2 gives
    // 2 < 2, so the parent is tried next. An object with nothing to call gives 0 < 0 and also
    // passes the event on.
    const uint64_t unhandledBefore = Component::unhandledPointerCalls();
    uint64_t called = 0;
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.get();
        if (!c || !c->isLive()) continue;
        ++called;
        switch (hook) {
        case Hook::Down: c->onPointerPressed(e); break;
        case Hook::Drag: c->onPointerDragged(e); break;
        case Hook::Up: c->onPointerReleased(e); break;
        }
    }
    // A component that overrides the hook handles the event; defaults only count themselves.
    return Component::unhandledPointerCalls() - unhandledBefore < called;
}

} // namespace holdout
