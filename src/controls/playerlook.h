#pragma once
// The look control on the first-person camera: turns the look input into camera pitch and body
// yaw. So far it holds its settings, which the town and the scope write; the turning itself
// comes with the controls' work.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "town/TownLinks.h"

namespace holdout {

struct playerlook : ComponentOf<playerlook>, LookSensitivity { // player look
    float mousesensitivity = 0.f; // degrees of turn per 100 pixels of finger travel
    ObjectRef player;             // the body that is turned about the vertical
    float xaxisclamp = 0.f;       // accumulated pitch, held within -90..90

    void setLookSensitivity(float degreesPer100Pixels) override { mousesensitivity = degreesPer100Pixels; }
};

} // namespace holdout
