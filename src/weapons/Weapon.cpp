// The weapon's set-up, the books of its rounds, its named operations, and reloading.
#include "weapons/Weapon.h"

#include "platform/animation/AnimationPlayer.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/render/Draw2D.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "weapons/BulletHolePool.h"
#include "weapons/ScopeView.h"
#include "weapons/WeaponSystem.h"

#include <array>
#include <algorithm>

namespace holdout {
namespace {

// Resolves an unset or vanished handle to the fallback, so callers can use the result without a
// null check.
SceneObject* objectOr(const ObjectRef& ref, SceneObject& fallback) {
    SceneObject* o = ref.get();
    return o ? o : &fallback;
}

// Null both when no object has the name and when it lacks the component; the callers log one
// warning for either case.
BulletHolePool* poolNamed(const Engine& engine, const std::string& name) {
    SceneObject* o = engine.findObject(name);
    return o ? o->getComponent<BulletHolePool>() : nullptr;
}

} // namespace

void Weapon::onSetUp() {
    SceneObject& self = object();
    // Settled before the animation lookup, which goes through this handle.
    weaponModel = ObjectRef(objectOr(weaponModel, self));
    if (AnimationPlayer* a = weaponModel->getComponent<AnimationPlayer>()) animasi = Ref<AnimationPlayer>(*a);
    currentCrosshairSize = startingCrosshairSize;
    // Seconds between shots: 10 shots per second gives 0.1. A rate of 0 would divide by zero and
    // gets 0.01 instead.
    actualROF = rateOfFire == 0.f ? 0.01f : 1.f / rateOfFire;
    fireTimer = 0.f;
    ws = WeaponSystem::sgtweaponsystem;
    // audio() looks for the source on this very object, so one is added when the scene gave none.
    if (!self.getComponent<SoundSource>()) self.addComponent<SoundSource>().playWhenActive = false;
    raycastStartSpot = ObjectRef(objectOr(raycastStartSpot, self));
    muzzleEffectsPosition = ObjectRef(objectOr(muzzleEffectsPosition, self));
    projectileSpawnSpot = ObjectRef(objectOr(projectileSpawnSpot, self));
    if (!crosshairTexture) crosshairTexture = std::make_shared<Texture2D>();

    // The names and the lists they fill are paired by the scene; extra names have nothing to fill.
    for (size_t i = 0; i < bulletHolePoolNames.size() && i < bulletHoleGroups.size(); ++i) {
        // A name that finds no pool leaves the group's handle as it was, and the loop goes on to
        // the next name.
        if (BulletHolePool* pool = poolNamed(engine(), bulletHolePoolNames[i]))
            bulletHoleGroups[i].bulletHole = Ref<BulletHolePool>(*pool);
        else
            Log::warning("Bullet Hole Pool does not exist or does not have a BulletHolePool component. (" +
                         bulletHolePoolNames[i] + ")");
    }
    for (size_t i = 0; i < defaultBulletHolePoolNames.size() && i < defaultBulletHoles.size(); ++i) {
        if (BulletHolePool* pool = poolNamed(engine(), defaultBulletHolePoolNames[i]))
            defaultBulletHoles[i] = Ref<BulletHolePool>(*pool);
        else
            Log::warning("Default Bullet Hole Pool does not have a BulletHolePool component. (" +
                         defaultBulletHolePoolNames[i] + ")");
    }
    if (bulletHolePoolNames.size() > bulletHoleGroups.size() ||
        defaultBulletHolePoolNames.size() > defaultBulletHoles.size())
        Log::warning("more bullet-hole pool names than groups on " + self.name() + "; the extra names are ignored");
}

std::span<const OperationEntry<Weapon>> Weapon::operations() {
    static constexpr std::array<OperationEntry<Weapon>, 5> table{{
        {"Reload", ArgKind::None, [](Weapon& self, const MessageArg&) { self.Reload(); }},
        {"RemoteFire", ArgKind::None, [](Weapon& self, const MessageArg&) { self.RemoteFire(); }},
        {"AIFiring", ArgKind::None, [](Weapon& self, const MessageArg&) { self.AIFiring(); }},
        {"Launch", ArgKind::None, [](Weapon& self, const MessageArg&) { self.Launch(); }},
        {"StopBeam", ArgKind::None, [](Weapon& self, const MessageArg&) { self.StopBeam(); }},
    }};
    return table;
}

void Weapon::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool Weapon::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

SoundSource* Weapon::audio() const { return object().getComponent<SoundSource>(); }

void Weapon::playOnce(const SoundClipPtr& clip) {
    if (!clip) return;
    if (SoundSource* s = audio()) s->playOnce(clip);
}

// The saved total counts the magazine and the reserve together. The magazine is filled from it
// first, so a day's start hands over exactly the rounds that were saved, never a magazine more.
// The pistol's reserve is endless: its magazine keeps what the scene gave it.
void Weapon::takeSavedRounds(int total) {
    if (Secondaryweapon) {
        currentcarry = total;
        return;
    }
    // A negative total counts as 0. With 12 in the magazine, a total of 50 leaves 12 and 38; a
    // total of 5 leaves 5 and 0.
    const int rounds = std::max(total, 0);
    currentAmmo = std::min(currentAmmo, rounds);
    currentcarry = rounds - currentAmmo;
}

void Weapon::keepBooks() {
    totalpeluru = currentcarry + currentAmmo;
    if (Secondaryweapon) return;
    // The global count is picked by weaponnow, not by anything on this weapon, so the books are
    // right only when this weapon is the selected one. The pistol has already returned, with just
    // its own total updated.
    switch (nilaiplayer.weaponnow) {
    case 0: nilaiplayer.jumlahpelururifle = totalpeluru; break;
    case 1: nilaiplayer.jumlahpelurushotgun = totalpeluru; break;
    case 2: nilaiplayer.jumlahpelurusniper = totalpeluru; break;
    default: break;
    }
}

// Null when there is no weapon system, no scope, or a scope that belongs to another weapon, so
// callers need a single check.
ScopeView* Weapon::ownScope() const {
    const WeaponSystem* system = ws.get();
    ScopeView* scope = system ? faceOf<ScopeView>(system->scope) : nullptr;
    return scope && scope->scopedWeapon() == this ? scope : nullptr;
}

// ---- reload ----

void Weapon::Reload() {
    // A second call during a reload would restart the timer and the sounds. A full magazine, or an
    // empty reserve on anything but the pistol, has nothing to load.
    if (reloading || currentAmmo == ammoCapacity) return;
    if (!Secondaryweapon && currentcarry <= 0) return;
    reloading = true;
    if (AnimationPlayer* a = animasi.get()) {
        a->setApplyRootMotion(false);
        a->setBool("reload", true);
    }
    if (reloadonebyone) {
        const Item* it = Item::sgtitem.get();
        const float shellLength = it && it->reloadshotgun ? it->reloadshotgun->length() : 0.f;
        // Each missing shell sets the timer back by one clip length: 3 shells at 0.6 seconds give
        // 0.5 - 1.8 = -1.3. Without a clip the length is 0 and the timer starts at 0.5.
        fireTimer = 0.5f - shellLength * static_cast<float>(ammoCapacity - currentAmmo);
        // The routine plays only the sounds; the rounds themselves are moved all at once in
        // completeReload.
        startRoutine(playreloadbyone());
    } else {
        fireTimer = -reloadTime;
        playOnce(reloadSound);
    }
    object().sendUpward("OnOrdnaxReload");
}

// Second half of a reload: moves the rounds, ends the animation flag that Reload set, and clears
// `reloading` so that another reload can start. `hitscanForm` adds the debug line and the return
// of the scope view.
void Weapon::completeReload(bool hitscanForm) {
    if (Secondaryweapon) {
        // Filled without touching currentcarry, which is what makes the pistol's reserve endless.
        currentAmmo = ammoCapacity;
    } else {
        const int missing = ammoCapacity - currentAmmo;
        if (hitscanForm) Log::debug("kurang " + numberText(missing) + " currentcarry " + numberText(currentcarry));
        // Takes no more than the reserve holds: capacity 12 with 4 loaded and 5 in reserve misses
        // 8, takes 5, and ends at 9 and 0. The floor of 0 keeps a negative reserve from pulling
        // rounds out of the magazine.
        const int take = std::max(0, std::min(missing, currentcarry));
        currentAmmo += take;
        currentcarry -= take;
    }
    if (AnimationPlayer* a = animasi.get()) a->setBool("reload", false);
    if (hitscanForm && nilaiplayer.lagibidik && ownScope()) startRoutine(sniperafterreload());
    reloading = false;
}

void Weapon::DryFire() { playOnce(dryFireSound); }

Routine Weapon::playreloadbyone() {
    // Counted once, before the first wait, so a change to currentAmmo during the routine doesn't
    // alter how many shell sounds play.
    const int shells = ammoCapacity - currentAmmo;
    for (int k = 0; k < shells; ++k) {
        playOnce(reloadSound);
        // Looked up anew for each shell, since the item may be gone after a wait. With no item or
        // clip the wait is 0 seconds.
        const Item* it = Item::sgtitem.get();
        co_await seconds(it && it->reloadshotgun ? it->reloadshotgun->length() : 0.0);
    }
    // The pump sound comes after the last shell's wait, so it follows the shell sounds instead of
    // overlapping them.
    if (const Item* it = Item::sgtitem.get())
        if (SoundSource* pump = it->kokangshotgun.get()) pump->play();
}

// The scope comes back only to its own weapon, and only while the player still aims: lowering
// the scope during the second must not bring the view back.
Routine Weapon::sniperafterreload() {
    co_await seconds(1.0);
    if (!nilaiplayer.lagibidik) co_return;
    if (ScopeView* scope = ownScope()) scope->kondisikanpenglihatan(true);
}

} // namespace holdout
