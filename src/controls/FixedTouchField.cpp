#include "controls/FixedTouchField.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/PointerEvent.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/manager.h"

#include <array>

namespace holdout {

void FixedTouchField::onSetUp() { item = Item::sgtitem; }

void FixedTouchField::onPointerPressed(const PointerEvent& e) {
    Pressed = true;
    lookWritten_ = false;
    PointerId = e.pointerId;
    PointerOld = e.position;
}

void FixedTouchField::onTick() {
    if (!Pressed) return;
    const Item* it = item.get();
    manager* town = it ? it->manajer.get() : nullptr;
    switch (tipe) {
    case 1:
        nilaiplayer.lagitembak = true;
        nilaiplayer.suaratembak = true;
        break;
    case 2:
        if (town) town->lagiambil();
        break;
    case 3:
        if (town) town->pakaimedkit();
        break;
    default: break;
    }
    const vec2 p = pointerPosition();
    TouchDist = p - PointerOld;
    PointerOld = p;
    // Only a finger that moved writes the look input, and one that stops sets it back to zero
    // once: a thumb resting on a held button (heal, fire) must not wipe out, every frame, the
    // turn the other thumb makes on the look area.
    if (TouchDist != vec2(0.f)) {
        refreshnilaiinputa();
        lookWritten_ = true;
    } else if (lookWritten_) {
        refreshnilaiinputa();
        lookWritten_ = false;
    }
}

// The finger is found by its id, not by its place in the list: when another finger lifts, the
// list shifts, and reading by place would hand this field the other finger's movement.
vec2 FixedTouchField::pointerPosition() const {
    const Input& input = engine().service<Input>();
    if (PointerId < 0) return input.mousePosition();
    for (const Touch& touch : input.touches())
        if (touch.fingerId == PointerId) return touch.position;
    return PointerOld; // the finger is gone: no movement
}

void FixedTouchField::onPointerReleased(const PointerEvent&) { lepas(); }

std::span<const OperationEntry<FixedTouchField>> FixedTouchField::operations() {
    static constexpr std::array<OperationEntry<FixedTouchField>, 1> table{{
        {"lepas", ArgKind::None, [](FixedTouchField& self, const MessageArg&) { self.lepas(); }},
    }};
    return table;
}

void FixedTouchField::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool FixedTouchField::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

void FixedTouchField::lepas() {
    Pressed = false;
    const Item* it = item.get();
    manager* town = it ? it->manajer.get() : nullptr;
    switch (tipe) {
    case 1:
        nilaiplayer.lagitembak = false;
        nilaiplayer.suaratembak = false;
        break;
    case 2:
        if (town) town->batalambil();
        break;
    case 3:
        if (town) town->batalmedkit();
        break;
    default: break;
    }
    TouchDist = vec2(0.f);
    refreshnilaiinputa();
    lookWritten_ = false;
}

void FixedTouchField::refreshnilaiinputa() {
    nilaiplayer.inputanx = TouchDist.x;
    nilaiplayer.inputany = TouchDist.y;
}

} // namespace holdout
