#include "content/PlayerWeapons.h"

#include "content/Firearms.h"
#include "content/GunModels.h"
#include "content/sounds/GameSounds.h"
#include "enemies/EnemyLayers.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scenedata/SceneData.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

#include <string>

namespace holdout {
namespace {

// The guns' own level in the mix: a rifle's rounds overlap at ten a second, with the hits on top,
// the zombies' voices and the music under them, and the sum must stay clear of full scale.
constexpr float kGunVolume = 0.55f;

// How many holes each kind of surface keeps before its oldest moves to the next hit.
constexpr int kBulletHoleRing = 48;

// A gun the tuning file made, taken from the scene's root; a gun the file leaves out is a warning
// and an untuned stand-in, so that the slots keep their places.
SceneObject& firearmNamed(Engine& engine, const char* name) {
    for (SceneObject* root : engine.rootObjects())
        if (root->name() == name && root->getComponent<Weapon>() && !root->parent()) return *root;
    Log::warning(std::string("weapons.json makes no ") + name + "; it fires with a fresh weapon's values");
    SceneObject& gun = engine.createObject(name);
    gun.addComponent<Weapon>().type = WeaponType::Raycast;
    return gun;
}

} // namespace

// The day's set-up gives the main weapon its saved rounds; the pistol starts each day with its
// magazine only.
WeaponSystem& addPlayerWeapons(Engine& engine, SceneObject& holder, SceneObject* eye, const SceneData& firearms) {
    auto& system = holder.addComponent<WeaponSystem>();
    system.startingWeaponIndex = 0; // the main weapon, or the pistol when none is equipped
    // Shots pass through the zones and through the player who fires them.
    system.mask = LayerBits::of(layers::ignoreRaycast) | LayerBits::of(kPlayerLayer);
    addBulletHolePools(engine, kBulletHoleRing);
    firearms.build(engine);
    for (const char* name : kFirearmNames) {
        SceneObject& gun = firearmNamed(engine, name);
        gun.setParent(&holder, false);
        // Held low at the right, turned a little in towards the middle of the view, clear of the
        // buttons at the screen's right edge.
        gun.transform().setLocalPosition({-0.06f, 0.08f, -0.02f});
        gun.transform().setLocalAngles({0.f, -14.f, 0.f});
        // Rounds leave from the eye, so they land where the crosshair is, not beside it.
        if (eye) gun.getComponent<Weapon>()->raycastStartSpot = ObjectRef(*eye);
        gun.setActive(false);
        system.weapons.emplace_back(gun);
    }
    const GameSounds& clips = engine.service<GameSounds>();
    const GameSound shots[] = {GameSound::RifleShot, GameSound::ShotgunShot, GameSound::SniperShot, GameSound::PistolShot};
    for (int slot = 0; slot < system.weaponCount() && slot < 4; ++slot)
        if (auto* w = static_cast<Weapon*>(system.weaponAt(slot))) {
            SoundSource& voice = w->object().getComponent<SoundSource>() ? *w->object().getComponent<SoundSource>()
                                                                          : w->object().addComponent<SoundSource>();
            voice.playWhenActive = false;
            voice.volume = kGunVolume;
            w->fireSound = clips.clip(shots[slot]);
            w->reloadSound = clips.clip(slot == 1 ? GameSound::ShellInsert : GameSound::MagazineReload);
            w->dryFireSound = clips.clip(GameSound::DryFire);
            w->fleshHitSound = clips.clip(GameSound::FleshHit);
            w->headHitSound = clips.clip(GameSound::HeadHit);
            w->hitTickSound = clips.clip(GameSound::HitTick);
        }
    return system;
}

} // namespace holdout
