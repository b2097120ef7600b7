#pragma once
// The player's guns as the town hangs them: a WeaponSystem on the rig's weapon holder with the four
// guns weapons.json makes in slots 0 rifle, 1 shotgun, 2 sniper rifle, 3 pistol, each with its
// shot, reload and dry-fire sounds, and the two bullet-hole rings. Shots leave from the eye and pass
// through the zones and the player.
//
// Failure: a gun the file leaves out is a warning and an untuned stand-in in its slot.
namespace holdout {

class Engine;
class SceneData;
class SceneObject;
struct WeaponSystem;

// Builds the weapon system on `holder` from the checked weapons.json; `eye` (may be none) is where
// rounds leave from. Needs the GameSounds service.
WeaponSystem& addPlayerWeapons(Engine& engine, SceneObject& holder, SceneObject* eye, const SceneData& firearms);

} // namespace holdout
