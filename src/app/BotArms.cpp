#include "app/BotArms.h"

#include "app/BotLookups.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/manager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

#include <string_view>

namespace holdout {
namespace {

// The shotgun's pellets spread: it is taken out for zombies nearer than this, put away past the
// second figure.
constexpr float kShotgunTakeOut = 10.f;
constexpr float kShotgunPutAway = 14.f;
// The scope narrows the view to a slit: the sniper rifle is for zombies further than this, and
// is put away for those nearer than the second figure.
constexpr float kSniperTakeOut = 11.f;
constexpr float kSniperPutAway = 7.f;
constexpr int kTapSettle = 8; // frames a tap is given to show before the next

using bot::findUnder;
using bot::shown;

} // namespace

GunSlot gunFor(GunSlot main, bool mainDry, GunSlot shown, float distance) {
    if (main == GunSlot::Pistol || mainDry) return GunSlot::Pistol;
    switch (main) {
    case GunSlot::Shotgun:
        return distance < (shown == GunSlot::Shotgun ? kShotgunPutAway : kShotgunTakeOut) ? GunSlot::Shotgun
                                                                                           : GunSlot::Pistol;
    case GunSlot::Sniper:
        return distance > (shown == GunSlot::Sniper ? kSniperPutAway : kSniperTakeOut) ? GunSlot::Sniper
                                                                                       : GunSlot::Pistol;
    default: return main;
    }
}

bool throughScope(GunSlot gun) { return gun == GunSlot::Sniper; }

const char* gunName(GunSlot gun) {
    switch (gun) {
    case GunSlot::Rifle: return "rifle";
    case GunSlot::Shotgun: return "shotgun";
    case GunSlot::Sniper: return "sniper";
    case GunSlot::Pistol: return "pistol";
    }
    return "?";
}

std::string gunList(const std::array<int, kGunSlots>& shots) {
    std::string out;
    for (int slot = 0; slot < kGunSlots; ++slot) {
        if (shots[slot] <= 0) continue;
        if (!out.empty()) out += '+';
        out += gunName(static_cast<GunSlot>(slot));
    }
    return out.empty() ? "none" : out;
}

BotArms::BotArms(Engine& engine, BotFingers& fingers) : engine_(engine), fingers_(fingers) {}

void BotArms::attach(Item& item) {
    item_ = &item;
    SceneObject* hud = item.canvasgame.get();
    switch_ = ObjectRef(findUnder(hud, "Switch Weapon"));
    mainButton_ = ObjectRef(findUnder(hud, "Main Weapon Button"));
    pistolButton_ = ObjectRef(findUnder(hud, "Pistol Button"));
    reload_ = ObjectRef(findUnder(hud, "Reload"));
}

Weapon* BotArms::gun(int slot) const {
    const manager* town = item_ ? item_->manajer.get() : nullptr;
    const WeaponSystem* weapons = town ? town->ws.get() : nullptr;
    if (!weapons || slot < 0 || slot >= weapons->weaponCount()) return nullptr;
    return dynamic_cast<Weapon*>(weapons->weaponAt(slot));
}

int BotArms::shownSlot() const {
    for (int slot = 0; slot < kGunSlots; ++slot)
        if (const Weapon* w = gun(slot); w && w->object().activeInTree()) return slot;
    return -1;
}

GunSlot BotArms::mainGun() const {
    const int main = nilaiplayer.weaponnow;
    return main >= 0 && main <= 2 && gun(main) ? static_cast<GunSlot>(main) : GunSlot::Pistol;
}

bool BotArms::dry(GunSlot slot) const {
    const Weapon* w = gun(static_cast<int>(slot));
    return !w || (w->currentAmmo <= 0 && w->currentcarry <= 0);
}

bool BotArms::aiming() const { return nilaiplayer.lagibidik; }

void BotArms::watch() {
    const int slot = shownSlot();
    const Weapon* w = gun(slot);
    const int ammo = w ? w->currentAmmo : 0;
    // A round gone from the magazine of the same gun is a shot; a reload only adds.
    if (w && slot == lastSlot_ && ammo < lastAmmo_) {
        shots_[slot] += lastAmmo_ - ammo;
        if (slot == static_cast<int>(GunSlot::Sniper) && aiming()) scopedShots_ += lastAmmo_ - ammo;
    }
    if (slot >= 0 && lastSlot_ >= 0 && slot != lastSlot_) ++switches_;
    lastSlot_ = slot;
    lastAmmo_ = ammo;
}

bool BotArms::tap(const ObjectRef& button) {
    if (!shown(button) || fingers_.isDown(BotFingers::Button)) return false;
    if (!fingers_.tap(*button)) return false;
    wait_ = kTapSettle;
    return true;
}

// Out with a gun: the switch button goes between the main weapon and the pistol, and when it
// did not get there the selectors are tried. The main weapon's selector also shows the sniper
// rifle's scope button.
void BotArms::getOut(GunSlot want) {
    const bool scopeNeeded = want == GunSlot::Sniper && !shown(item_->tombolsnipe);
    const ObjectRef& selector = want == GunSlot::Pistol ? pistolButton_ : mainButton_;
    const bool useSwitch = !scopeNeeded && switchTries_ % 2 == 0;
    if (tap(useSwitch ? switch_ : selector) || tap(useSwitch ? selector : switch_)) ++switchTries_;
}

bool BotArms::readyFor(float distance) {
    if (!item_) return false;
    const int now = shownSlot();
    if (now < 0) return false;
    const GunSlot main = mainGun();
    const GunSlot want = gunFor(main, dry(main), static_cast<GunSlot>(now), distance);
    const bool scoped = throughScope(want);
    const bool there = now == static_cast<int>(want) && aiming() == scoped;
    if (there) switchTries_ = 0;
    if (wait_ > 0) {
        --wait_;
        return there;
    }
    if (there) return true;
    if (aiming() && (!scoped || now != static_cast<int>(want))) { // the scope down before anything else
        tap(item_->tombolsnipe);
        return false;
    }
    if (now != static_cast<int>(want)) {
        getOut(want);
        return false;
    }
    // The sniper rifle is out: up with the scope (its button shows once the main weapon's
    // selector has been tapped).
    if (!tap(item_->tombolsnipe)) tap(mainButton_);
    return false;
}

void BotArms::tidy() {
    if (!item_ || fingers_.isDown(BotFingers::Button)) return;
    if (wait_ > 0) {
        --wait_;
        return;
    }
    const int now = shownSlot();
    if (now < 0) return;
    if (aiming()) {
        tap(item_->tombolsnipe);
        return;
    }
    // Reload a magazine that is half gone while nothing is near.
    const Weapon* w = gun(now);
    const bool canFill = w->Secondaryweapon || w->currentcarry > 0;
    if (!w->isReloading() && canFill && w->currentAmmo * 2 <= w->ammoCapacity && tap(reload_)) ++reloads_;
}

} // namespace holdout
