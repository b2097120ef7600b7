// The firing control: the weapon's physics step, the fire control's gates, warm-up, bursts,
// the automatic reload, and the remote-fire entry with its delayed shots and its beam.
#include "weapons/Weapon.h"

#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "state/nilaiplayer.h"

#include <algorithm>

namespace holdout {

void Weapon::onTick() {
    if (const Input* input = engine().findService<Input>(); input && input->buttonReleased("Fire")) fireReleased = true;
    marker.advance(engine().time().delta());
}

void Weapon::onPhysicsStep() {
    const float dt = engine().time().stepLength();
    keepBooks();
    currentAccuracy += (accuracy - currentAccuracy) * std::clamp(accuracyRecoverRate * dt, 0.f, 1.f);
    currentCrosshairSize = startingCrosshairSize + (accuracy - currentAccuracy) * 0.8f;
    fireTimer += dt;
    if (playerWeapon) CheckForUserInput();
    if (reloadAutomatically && currentAmmo <= 0 && !reloading) Reload();
    if (playerWeapon && recoil && type != WeaponType::Beam) recoverFromRecoil(dt);
    // A beam stays on only while something steps it between two physics steps.
    if (type == WeaponType::Beam) {
        if (!beaming) StopBeam();
        beaming = false;
    }
}

void Weapon::shotBookkeeping() {
    fireTimer = 0.f;
    burstCounter += 1;
    if (autoFire == Auto::Semi) canFire = false;
}

// One shot per release: the charge fires when the fire control is let go (or is dropped with
// "Cancel" held), and is used up by that shot whether its rays hit or not.
void Weapon::releaseCharge(bool fireHeld) {
    if (fireHeld || heat <= 0.f) return;
    const Input* input = engine().findService<Input>();
    if (allowCancel && input && input->buttonHeld("Cancel")) {
        heat = 0.f;
        return;
    }
    if (type == WeaponType::Raycast) Fire();
    else Launch();
    heat = 0.f;
}

void Weapon::CheckForUserInput() {
    const float dt = engine().time().stepLength();
    const bool fireHeld = nilaiplayer.lagitembak;
    const auto pull = [&](bool hitscan) {
        if (fireHeld) {
            if (AnimationPlayer* a = animasi.get()) a->setApplyRootMotion(true);
            if (warmup) {
                if (heat < maxWarmup) heat += dt;
            } else if (hitscan) {
                Fire();
            } else {
                Launch();
            }
        }
        if (warmup) releaseCharge(fireHeld);
    };
    if (type == WeaponType::Raycast && fireTimer >= actualROF) {
        if (reloading) completeReload(true);
        if (burstCounter < burstRate && canFire) pull(true);
    } else if (type == WeaponType::Projectile && fireTimer >= actualROF && burstCounter < burstRate && canFire) {
        if (reloading) completeReload(false);
        pull(false);
    }
    burstPauseStep(dt);
    // A semi-automatic weapon re-arms when the fire field is let go as well as on "Fire": the
    // touch field never raises a button-up.
    if (fireReleased || (fireWasHeld && !fireHeld)) canFire = true;
    fireReleased = false;
    fireWasHeld = fireHeld;
}

void Weapon::burstPauseStep(float dt) {
    if (burstCounter < burstRate) return;
    burstTimer += dt;
    if (burstTimer >= burstPause) {
        burstCounter = 0;
        burstTimer = 0.f;
    }
}

void Weapon::AIFiring() {
    const float dt = engine().time().stepLength();
    if (type == WeaponType::Raycast && fireTimer >= actualROF && burstCounter < burstRate && canFire)
        startRoutine(DelayFire());
    else if (type == WeaponType::Projectile && fireTimer >= actualROF && canFire)
        startRoutine(DelayLaunch());
    burstPauseStep(dt);
    if (type == WeaponType::Beam) beamFiring();
}

Routine Weapon::DelayFire() {
    shotBookkeeping();
    object().sendUpward("OnOrdnaxFire");
    co_await seconds(delayBeforeFire);
    Fire();
}

Routine Weapon::DelayLaunch() {
    shotBookkeeping();
    object().sendUpward("OnOrdnaxLaunch");
    co_await seconds(delayBeforeFire);
    Launch();
}

} // namespace holdout
