#pragma once
// A game pad, beside the touch controls. The left stick walks through the named axes the stick
// falls back on; the right stick looks, writing the look input as a finger dragging at
// lookSpeed pixels a second would; the right trigger is the fire control, the left trigger the
// scope. Buttons press the HUD's controls (HudActions): A interact, X reload, Y switch weapon,
// right shoulder take (held), left shoulder heal (held), d-pad up main weapon, d-pad down
// pistol. A pad pulled out mid-move stops the move and lets go of its holds.
#include "controls/HudActions.h"
#include "platform/core/Component.h"

namespace holdout {

struct PadControls : ComponentOf<PadControls> {
    HudButtons buttons;       // the HUD's controls the registry does not name
    float lookSpeed = 1200.f; // pixels of drag a second at a full right stick
    float triggerPulled = 0.5f; // a trigger past this counts as pulled

    // Reads the pad and acts on it.
    void onTick() override;
    // Lets go of every hold.
    void onDeactivate() override;

private:
    HudActions actions_;
    bool lookWritten_ = false; // the look input holds stick motion that must return to zero
    bool scopeHeld_ = false;   // the left trigger was pulled at the last frame
};

} // namespace holdout
