#pragma once
// The look control on the first-person camera: every frame it turns the look input
// (nilaiplayer.inputanx / inputany, pixels this frame) into body yaw and head pitch, at
// mousesensitivity degrees per 100 pixels. The pitch lives in xaxisclamp, which starts from the
// pitched object's own pitch and never leaves -90..90; the camera shake tilts the camera below
// the head on top of it and is never read back into it. Without a body only the pitch turns.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "town/TownLinks.h"

namespace holdout {

struct playerlook : ComponentOf<playerlook>, LookSensitivity { // player look
    float mousesensitivity = 0.f; // degrees of turn per 100 pixels of finger travel
    ObjectRef player;             // the body that is turned about the vertical
    ObjectRef kepala;             // the object pitched (kepala: head); none: the look's own object
    float xaxisclamp = 0.f;       // accumulated pitch (positive looks down), held within -90..90
    bool invertVertical = false;  // the player's choice: dragging up looks down

    static constexpr float kPitchLimit = 90.f;

    void setLookSensitivity(float degreesPer100Pixels) override { mousesensitivity = degreesPer100Pixels; }

    // Starts the pitch from where the pitched object already looks.
    void onSetUp() override;
    // Turns by this frame's look input.
    void onTick() override;

private:
    Transform& pitched() const;
    float restYaw_ = 0.f; // the pitched object's own yaw, carried over unchanged
};

} // namespace holdout
