#pragma once
// The looks of the player's four firearms, built from meshes in code, and what their shots leave:
// a muzzle flash and an ejected shell per gun (the pistol's small and brief, so a close target
// stays in sight), a puff where a round lands, a spray of blood where it meets a body, and the rings of
// bullet-hole decals of the town, one ring per kind of surface.
//
// Ownership: a gun's model, muzzle and ejection port are children of the gun's object; its
// effect templates belong to the scene's templates and go with the scene. The pools are scene
// objects of their own, found by the weapons by name.
#include "platform/core/Math.h"

#include <string>

namespace holdout {

class Engine;
class SceneObject;

enum class GunKind { Rifle, Shotgun, SniperRifle, Pistol };

struct GunModel {
    SceneObject* model = nullptr;     // what recoil moves, at the gun's own place at rest
    SceneObject* muzzle = nullptr;    // the barrel's end, facing down the barrel
    SceneObject* shellPort = nullptr; // where shells leave, its +x pointing out to the right
    SceneObject* muzzleFlash = nullptr; // template: a short flash of light at the muzzle
    SceneObject* shell = nullptr;       // template: the spent case, with a rigid body
    SceneObject* hitPuff = nullptr;     // template: a puff of dust where a round lands
    SceneObject* fleshSpray = nullptr;  // template: a short dark-red spray where a round meets a body
};

// Names of the bullet-hole pools: the default ring and the ring of metal surfaces.
inline constexpr const char* kBulletHolePool = "Bullet Holes";
inline constexpr const char* kMetalBulletHolePool = "Bullet Holes Metal";

// Builds the gun's model and its effect templates under `gun` (+z down the barrel, origin at
// the grip), as held in the first-person view.
GunModel buildGunModel(Engine& engine, SceneObject& gun, GunKind kind);

// Makes the town's bullet-hole pools, each a ring of `ringSize` decals kept out of sight until
// a shot places them.
void addBulletHolePools(Engine& engine, int ringSize);

} // namespace holdout
