#pragma once
// What a key or a pad button does to the town: exactly what a tap on the matching on-screen
// control does. The holds (fire, take, heal) act each frame they are held and are let go as a
// lifted finger would; the taps (interact, reload, switch, the weapon selectors, the scope) act
// once. Town controller acts go to the registry's manajer (Item.sgtitem->manajer) by the same
// operations the HUD calls; reload, switch, the selectors and the scope press the HUD's own
// button, so they reach whatever the scene bound to it. A control that is not shown cannot be
// tapped, so its key does nothing then; a hold whose control is hidden is let go.
#include "platform/core/Handle.h"

namespace holdout {

class Engine;

// What a device asks for in one frame.
struct HudPress {
    // Held this frame.
    bool fire = false;
    bool take = false;
    bool heal = false;
    // Pressed this frame.
    bool interact = false;
    bool reload = false;
    bool switchWeapon = false;
    bool mainWeapon = false;
    bool pistol = false;
    bool scope = false;
};

// The HUD's controls that the registry does not name; the scene sets them.
struct HudButtons {
    ObjectRef heal;         // the hold-to-heal field
    ObjectRef reload;       // a Button
    ObjectRef switchWeapon; // a Button
    ObjectRef mainWeapon;   // the main weapon's selector, a Button
    ObjectRef pistol;       // the pistol's selector, a Button
};

// Whether the town is being played: time runs, the player lives and the play display shows.
bool townInPlay(const Engine& engine);

class HudActions {
public:
    // Acts on one frame's presses; call every frame, also when nothing is pressed.
    void apply(const HudPress& press, const HudButtons& buttons);
    // Lets go of every hold (the device stopped: unplugged, disabled, the game paused).
    void releaseAll();
    // Whether any hold is on now.
    bool holding() const { return firing_ || taking_ || healing_; }

private:
    bool firing_ = false;
    bool taking_ = false;
    bool healing_ = false;
};

} // namespace holdout
