#pragma once
// A screen area that reports the finger's movement as the look input and, by its role (tipe),
// also acts as a hold button: 1 fire, 2 loot, 3 medkit, any other value look only. Every frame
// while held it does one step of its role's act and, when the finger moved, writes its movement
// since the last frame (once it stops, a zero, once); the release cancels the act and sets the
// look input back to zero. So a field held still never overrides another field's drag.
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "town/TownLinks.h"

#include <span>

namespace holdout {

struct Item;

struct FixedTouchField : ComponentOf<FixedTouchField>, HoldRelease {
    vec2 TouchDist{0.f};  // movement of the pressing pointer since the last frame, in pixels
    vec2 PointerOld{0.f}; // where the pressing pointer was at the last frame
    int tipe = 0;         // role: 1 fire, 2 loot, 3 medkit, else look only (tipe: type)
    int PointerId = 0;    // the pointer that pressed the field
    bool Pressed = false; // held from press to release

    // Takes the registry, whose manajer is the controller the loot and medkit roles call.
    void onSetUp() override;
    // While held: one step of the role's act, then the finger's movement as the look input.
    void onTick() override;
    void onPointerPressed(const PointerEvent& e) override;
    void onPointerReleased(const PointerEvent& e) override;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<FixedTouchField>> operations();

    // Releases the field: the role's act stops, and the look input returns to zero.
    void lepas() override;
    // Copies TouchDist into the look input.
    void refreshnilaiinputa();

private:
    vec2 pointerPosition() const; // where the pressing pointer is now

    Ref<Item> item; // the registry
    bool lookWritten_ = false; // the last write of the look input was a movement of this field
};

} // namespace holdout
