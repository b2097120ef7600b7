#pragma once
// Walking: every frame the body moves through its character mover, sideways along its right
// and forwards along its facing, at walkspeed for a full stick. The look turns the body; walking
// follows it. Without a mover or a stick the body stands still.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class CharacterMover;
struct virtualjoystick;

struct playermove : ComponentOf<playermove> { // player move
    Ref<CharacterMover> controller;    // the body's mover, taken on creation
    float walkspeed = 7.f;             // units per second at full deflection
    Ref<virtualjoystick> joystick;     // the stick to read; set by the scene

    // Takes the mover from its own object.
    void onCreate() override;
    // One sideways and one forward simple move, every frame, also when standing still.
    void onTick() override;
    void declareReferences(ReferenceList& refs) const override;
};

} // namespace holdout
