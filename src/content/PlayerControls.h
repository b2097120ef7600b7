#pragma once
// The player's controls put on the town's player and HUD: the stick on the HUD's knob, walking
// on the body, the look's pitch on the head, the shake on the camera, the mouse, keyboard and
// pad controls beside the touch ones, and the key badges that follow the device used last. The
// touch fields and the look itself are the town scene's; this adds what they do not.
namespace holdout {

class Engine;
struct DesktopControls;
struct DeviceHints;
struct PadControls;
struct PlayerRig;
struct TownHud;
struct playerlook;
struct playermove;
struct playershake;
struct virtualjoystick;

struct PlayerControls {
    virtualjoystick* joystick = nullptr;
    playermove* walking = nullptr;
    playershake* shake = nullptr;
    DesktopControls* desktop = nullptr;
    PadControls* pad = nullptr;
    DeviceHints* hints = nullptr; // the key badges of the device used last
};

// Adds the controls to a built rig and HUD; `look` (on the camera), when given, pitches the
// head and yaws the body. Parts a rig or HUD lacks are left out.
PlayerControls addPlayerControls(Engine& engine, const PlayerRig& rig, const TownHud& hud, playerlook* look);

} // namespace holdout
