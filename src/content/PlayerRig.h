#pragma once
// The player, built in code: an upright capsule that walks (CharacterMover), tagged "Player",
// turned about the vertical by its root and about the side axis by its head, so the look control
// turns the two apart. The head holds the camera (the main one, with the sound listener), the
// flashlight for the night (off until the day's phase lights it) and "allitem", where the carried
// things hang: the weapon holder and the medkit in hand.
//
//   Player                       CharacterMover, tag "Player"; yaw
//     Head                       pitch, at eye height
//       Main Camera              Camera (tag "MainCamera"), SoundListener
//         senter                 spot light, inactive
//         allitem
//           Weapon Holder        where the weapons are put
//           itemmedkit           the medkit in hand: AnimationPlayer with bool "use"
#include "platform/core/Math.h"

namespace holdout {

class AnimationPlayer;
class Camera;
class CharacterMover;
class Engine;
class Light;
class SceneObject;
class SoundListener;

struct PlayerRig {
    SceneObject* player = nullptr; // the root; turning it is the look's yaw
    CharacterMover* mover = nullptr;
    SceneObject* head = nullptr;   // turning it about X is the look's pitch
    SceneObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    SoundListener* listener = nullptr;
    SceneObject* flashlight = nullptr; // "senter"
    Light* flashlightLight = nullptr;
    SceneObject* allItems = nullptr;   // "allitem"
    SceneObject* weaponHolder = nullptr;
    SceneObject* medkit = nullptr;     // "itemmedkit"
    AnimationPlayer* medkitAnimation = nullptr;
};

inline constexpr float kPlayerHeight = 1.8f;
inline constexpr float kPlayerRadius = 0.4f;
inline constexpr float kEyeHeight = 1.6f;

// Makes the player at the scene root, standing at the origin and facing +Z.
PlayerRig buildPlayerRig(Engine& engine);
// The parts of a rig built by buildPlayerRig, found again under its root (parts missing read as none).
PlayerRig findPlayerRig(SceneObject& player);

} // namespace holdout
