#pragma once
// One firearm of the player: its whole configuration (public fields the scene sets, defaults as
// a fresh weapon has them) and its run-time state. Each physics step the shown weapon keeps the
// books of its rounds, recovers accuracy, reads the fire control, fires through its gates (rate
// of fire, burst, semi-automatic re-arm, warm-up), reloads when empty and eases its recoil back;
// each GUI pass it draws its crosshair and writes the ammunition counters.
//
// Ownership: the weapon owns nothing it clones (muzzle flashes, shells, hit effects, projectiles
// live as their templates say), except its beam's line object, a child it destroys when the beam
// stops. Its bullet-hole groups name pools that are scene objects of their own. The weapon
// system shows one weapon at a time; a hidden weapon runs nothing, keeps its counters, and its
// timed routines end.
//
// Failure: nothing throws. A missing pool, model or template is a log line and the shot goes on
// without that part. Hitscan damage reaches only objects that show DamageTarget
// (combat/DamageTarget.h); the beam and projectiles reach their targets through named messages.
#include "platform/audio/SoundClip.h"
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "town/TownLinks.h"
#include "weapons/HitMarker.h"
#include "weapons/SmartBulletHoleGroup.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace holdout {

class AnimationPlayer;
class BulletHolePool;
class LineDrawable;
struct Material;
class MeshDrawable;
class ScopeView;
class SoundSource;
struct RayHit;
struct Texture2D;
struct WeaponSystem;

enum class WeaponType { Projectile = 0, Raycast = 1, Beam = 2 };
enum class Auto { Full = 0, Semi = 1 };
enum class BulletHoleSystem { Tag = 0, Material = 1, Surface_Material = 2 };

struct Weapon : ComponentOf<Weapon>, AmmoCarrier {
    // ---- kind ----
    WeaponType type = WeaponType::Projectile;
    bool shooterAIEnabled = false;  // every hit also sends "Damage" upward
    bool bloodyMessEnabled = false; // configuration only
    int weaponType = 0;             // configuration only
    Auto autoFire = Auto::Full;     // full or semi automatic (the kit's "auto")
    bool playerWeapon = true;       // driven by the fire control, and recoils
    bool Secondaryweapon = false;   // the pistol: endless reserve, no global count, magazine only on the HUD
    ObjectRef weaponModel;          // what recoil moves; carries the animation (falls back to this object)
    ObjectRef raycastStartSpot;     // origin and direction of the rays (falls back to this object)

    // ---- warm-up ----
    float delayBeforeFire = 0.f; // remote shots: wait between the announcement and the shot
    bool warmup = false;         // charges while held, fires on release
    float maxWarmup = 2.f;
    bool multiplyForce = true;
    bool multiplyPower = false;
    float powerMultiplier = 1.f;
    float initialForceMultiplier = 1.f;
    bool allowCancel = false; // "Cancel" held at release drops the charge

    // ---- projectile mode ----
    ObjectRef projectile;          // template cloned per pellet
    ObjectRef projectileSpawnSpot; // falls back to this object

    // ---- beam mode ----
    bool reflect = true;                           // the beam bounces off surfaces
    std::shared_ptr<Material> reflectionMaterial;  // when set, only surfaces drawn with it bounce the beam
    int maxReflections = 5;                        // surfaces one beam step touches; the first is always tried
    std::string beamTypeName = "laser_beam";       // name of the beam's line object
    float maxBeamHeat = 1.f;                       // seconds of beam before it overheats
    bool infiniteBeam = false;                     // never heats up
    std::shared_ptr<Material> beamMaterial;        // of the line; its own copy takes the tint
    Color beamColor{1.f, 0.f, 0.f, 1.f};           // written to the copy's "tint"
    float startBeamWidth = 0.5f;
    float endBeamWidth = 1.f;

    // ---- power and reach ----
    float power = 80.f;          // push on a hit rigid body, times forceMultiplier
    float damage = 0.f;          // per hitscan pellet
    float forceMultiplier = 10.f;
    float beamPower = 1.f; // health taken from each touched object per beam step
    float range = 9999.f;

    // ---- rate of fire ----
    float rateOfFire = 10.f; // shots per second

    // ---- ammunition ----
    bool infiniteAmmo = false;
    bool reloadonebyone = false; // shell by shell, paced by the shell clip (reload one by one)
    int ammoCapacity = 12;       // magazine size
    int ammoCarryCapacity = 0;   // largest reserve; enforced by the ammunition pickup, not here
    int shotPerRound = 1;        // pellets per shot; a shot uses one round
    int currentAmmo = 0;         // rounds in the magazine; the scene sets the starting value
    int currentcarry = 0;        // reserve rounds outside the magazine (the rounds carried)
    float reloadTime = 2.f;
    bool showCurrentAmmo = true;
    bool reloadAutomatically = true;

    // ---- accuracy ----
    float accuracy = 80.f; // resting accuracy, 0..100
    float accuracyDropPerShot = 1.f;
    float accuracyRecoverRate = 0.1f;

    // ---- burst ----
    int burstRate = 3;
    float burstPause = 0.f;

    // ---- recoil ----
    bool recoil = true;
    float recoilKickBackMin = 0.1f;
    float recoilKickBackMax = 0.3f;
    float recoilRotationMin = 0.1f;
    float recoilRotationMax = 0.25f;
    float recoilRecoveryRate = 0.01f;

    // ---- ejected shells ----
    bool spitShells = false;
    ObjectRef shell; // template with a rigid body
    float shellSpitForce = 1.f;
    float shellForceRandom = 0.5f;
    float shellSpitTorqueX = 0.f;
    float shellSpitTorqueY = 0.f;
    float shellTorqueRandom = 1.f;
    ObjectRef shellSpitPosition;

    // ---- effects ----
    bool makeMuzzleEffects = true;
    std::vector<ObjectRef> muzzleEffects{ObjectRef()}; // one chosen at random per shot
    ObjectRef muzzleEffectsPosition;                    // falls back to this object
    bool makeHitEffects = true;
    std::vector<ObjectRef> hitEffects{ObjectRef()}; // all cloned at each hit
    ObjectRef fleshHitEffect; // also cloned where a round meets a body (a spray of blood along the normal)

    // ---- bullet holes ----
    bool makeBulletHoles = true;
    BulletHoleSystem bhSystem = BulletHoleSystem::Tag;
    std::vector<std::string> bulletHolePoolNames;        // pools of bulletHoleGroups, entry for entry
    std::vector<std::string> defaultBulletHolePoolNames; // pools of defaultBulletHoles, entry for entry
    std::vector<SmartBulletHoleGroup> bulletHoleGroups;
    std::vector<Ref<BulletHolePool>> defaultBulletHoles;
    std::vector<SmartBulletHoleGroup> bulletHoleExceptions; // surfaces that never get a hole

    // ---- crosshair ----
    bool showCrosshair = true; // the scope writes it
    std::shared_ptr<const Texture2D> crosshairTexture;
    int crosshairLength = 10;
    int crosshairWidth = 4;
    float startingCrosshairSize = 10.f;

    // ---- sounds ----
    SoundClipPtr fireSound;
    SoundClipPtr reloadSound; // at reload start, or once per shell
    SoundClipPtr dryFireSound;
    SoundClipPtr fleshHitSound; // a shot that struck a living body
    SoundClipPtr headHitSound;  // instead, when a round of it struck a head
    SoundClipPtr hitTickSound;  // with either: the hit marker's tick

    // ---- hooks ----
    // Model, rates, weapon system, audio source, fallbacks, crosshair texture, bullet-hole pools.
    void onSetUp() override;
    // Books, accuracy, fire control, automatic reload, recoil recovery.
    void onPhysicsStep() override;
    // Notes a "Fire" button-up for the next physics step (a frame may hold no step); ages the
    // hit marker.
    void onTick() override;
    // Crosshair with its outline, the hit marker, and the ammunition counters.
    void onGuiPass() override;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<Weapon>> operations();

    // ---- operations ----
    // Starts a reload if one is possible (not under way, magazine not full, a reserve or the pistol).
    void Reload();
    // One firing decision from outside the fire control (the same as AIFiring).
    void RemoteFire() { AIFiring(); }
    // One firing decision: starts a delayed shot when the gate is open.
    void AIFiring();
    // One projectile shot: a clone of `projectile` per pellet.
    void Launch();
    // Switches the beam off for one step: cools it by a step, silences the source, removes the line.
    void StopBeam();

    // ---- the town's face ----
    int carriedRounds() const override { return currentcarry; }
    void setCarriedRounds(int rounds) override { currentcarry = rounds; }
    int carryCapacity() const override { return ammoCarryCapacity; }
    void takeSavedRounds(int total) override;

    // ---- read-outs ----
    float currentAccuracyNow() const { return currentAccuracy; }
    float crosshairGap() const { return currentCrosshairSize; }
    float shotInterval() const { return actualROF; }
    bool isReloading() const { return reloading; }
    bool isArmed() const { return canFire; }
    float charge() const { return heat; }
    int shotsInBurst() const { return burstCounter; }
    float beamHeatNow() const { return beamHeat; }
    bool isCoolingDown() const { return coolingDown; }
    // The mark the last hits left round the crosshair.
    const HitMarker& hitMarker() const { return marker; }
    // The beam's line object while the beam is on, else none.
    SceneObject* beamObject() const { return beamGO.get(); }
    SoundSource* audio() const;
    // Where the model rests: the weapon's own placement (the model coincides with it at rest).
    bool modelAtRest(float tolerance) const;

private:
    // firing control
    void CheckForUserInput();
    void releaseCharge(bool fireHeld);
    void burstPauseStep(float dt);
    void shotBookkeeping();
    void keepBooks();
    Routine DelayFire();
    Routine DelayLaunch();
    void beamFiring();
    // the hitscan shot
    void Fire();
    void firePellet();
    void hitSurface(const RayHit& hit, const vec3& direction);
    void placeBulletHole(const RayHit& hit);
    bool groupMatches(const SmartBulletHoleGroup& group, const RayHit& hit) const;
    MeshDrawable* FindMeshDrawable(SceneObject& hit) const;
    void muzzleFlash();
    void feedBackHits(); // the marker and sounds of what the shot's pellets did
    void ejectShell();
    // reload
    void completeReload(bool hitscanForm);
    void DryFire();
    Routine playreloadbyone();
    Routine sniperafterreload();
    ScopeView* ownScope() const; // the scope, when it belongs to this weapon
    // the beam
    void Beam();
    LineDrawable& beamLine();
    std::vector<vec3> traceBeam();
    void touchWithBeam(const RayHit& hit);
    bool bouncesBeam(const RayHit& hit) const;
    void beamMuzzleEffects(const std::vector<vec3>& points);
    // recoil
    void Recoil();
    void recoverFromRecoil(float dt);
    void playOnce(const SoundClipPtr& clip);

    float heat = 0.f;
    float actualROF = 0.1f;
    float fireTimer = 0.f;
    int totalpeluru = 0; // whole ammunition: carried plus magazine (peluru: rounds)
    float currentAccuracy = 0.f;
    int burstCounter = 0;
    float burstTimer = 0.f;
    float currentCrosshairSize = 10.f;
    bool canFire = true;
    bool reloading = false;
    bool fireWasHeld = false;   // the fire field's state at the last step, to see its release
    bool fireReleased = false; // a "Fire" button-up not yet seen by a physics step
    float beamHeat = 0.f;
    bool coolingDown = false;   // overheated: off until the heat is down to half
    ObjectRef beamGO;           // the beam's line object while it exists
    bool beaming = false;       // a beam step since the last physics step
    std::shared_ptr<Material> beamTintedFrom; // the material the line's own copy was made from
    HitMarker marker;
    HitMarkKind shotMark = HitMarkKind::None; // the strongest mark the pellets of this shot earned
    Ref<AnimationPlayer> animasi; // the model's animation (animasi: animation)
    Ref<WeaponSystem> ws;
};

} // namespace holdout
