/*
 * Keeps one weapon object of a list active and the rest switched off. Stepping, named messages and
 * first-frame set-up all end in SetActiveWeapon, which redirects the main-weapon slots, checks the
 * range, and only then touches scope, beam and objects. The slot number drives stepping, while the
 * handle to the shown object is what a reload goes through.
 */
#include "weapons/WeaponSystem.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "state/nilaiplayer.h"
#include "weapons/ScopeView.h"
#include "weapons/Weapon.h"

#include <array>

namespace holdout {

void WeaponSystem::onCreate() { registerSingleInstance(sgtweaponsystem, *this); }

void WeaponSystem::onSetUp() {
    // Set beforehand so that stepping has a slot to start from even if the call below refuses the
    // request.
    weaponIndex = startingWeaponIndex;
    SetActiveWeapon(startingWeaponIndex);
}

std::span<const OperationEntry<WeaponSystem>> WeaponSystem::operations() {
    // Static because the returned span still points into the table after the call ends.
    static constexpr std::array<OperationEntry<WeaponSystem>, 4> table{{
        {"SetActiveWeapon", ArgKind::Int, [](WeaponSystem& self, const MessageArg& arg) { self.SetActiveWeapon(messageInt(arg)); }},
        {"NextWeapon", ArgKind::None, [](WeaponSystem& self, const MessageArg&) { self.NextWeapon(); }},
        {"PreviousWeapon", ArgKind::None, [](WeaponSystem& self, const MessageArg&) { self.PreviousWeapon(); }},
        {"reload", ArgKind::None, [](WeaponSystem& self, const MessageArg&) { self.reload(); }},
    }};
    return table;
}

void WeaponSystem::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool WeaponSystem::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

// Slots 0 to 2 all mean the equipped main weapon; stepping onto one that is not it would show
// the main weapon again, so a switch button would never reach the pistol.
int WeaponSystem::stepFrom(int direction) const {
    const int count = weaponCount();
    for (int i = 1; i <= count; ++i) {
        // The second remainder handles steps below zero, as C++ keeps the sign: from slot 0 of 4,
        // one back gives -1, then 3. From slot 3 with main weapon 1, one forward tries 0, skips it
        // and returns 1.
        const int slot = ((weaponIndex + direction * i) % count + count) % count;
        if (slot > 2 || slot == nilaiplayer.weaponnow) return slot;
    }
    return weaponIndex;
}

void WeaponSystem::NextWeapon() {
    if (weaponCount() == 0) return;
    weaponIndex = stepFrom(1);
    SetActiveWeapon(weaponIndex);
}

void WeaponSystem::PreviousWeapon() {
    if (weaponCount() == 0) return;
    weaponIndex = stepFrom(-1);
    SetActiveWeapon(weaponIndex);
}

void WeaponSystem::reload() {
    if (SceneObject* o = weaponnow.get())
        if (Weapon* w = o->getComponent<Weapon>()) w->Reload();
}

Component* WeaponSystem::weaponAt(int slot) const {
    if (slot < 0 || slot >= weaponCount()) return nullptr;
    SceneObject* o = weapons[static_cast<size_t>(slot)].get();
    return o ? o->getComponent<Weapon>() : nullptr;
}

void WeaponSystem::SetActiveWeapon(int index) {
    // Negative requests are redirected as well, so the range check below judges the redirected
    // slot.
    if (index <= 2) index = nilaiplayer.weaponnow;
    if (index < 0 || index >= weaponCount()) {
        Log::warning("Tried to switch to a weapon that does not exist.  Make sure you have all the correct weapons "
                     "in your weapons array.");
        return;
    }
    // Sent only once the slot is known to exist; a refused request announces nothing.
    object().sendUpward("OnOrdnaxSwitch");
    weaponIndex = index;
    if (ScopeView* view = faceOf<ScopeView>(scope); view && nilaiplayer.lagibidik)
        if (view->scopedWeapon() != weaponAt(index)) view->lowerScope();
    // A weapon is always shown silent and without a beam left over.
    if (SceneObject* o = weapons[static_cast<size_t>(index)].get())
        if (Weapon* shown = o->getComponent<Weapon>()) shown->StopBeam();
    // Switches off every weapon, the chosen one included, so asking for the slot already shown
    // turns it off and on again.
    for (const ObjectRef& w : weapons)
        if (SceneObject* o = w.get()) o->setActive(false);
    // An empty handle in the list leaves nothing shown, and reload then does nothing.
    weaponnow = weapons[static_cast<size_t>(index)];
    if (SceneObject* o = weaponnow.get()) o->setActive(true);
}

} // namespace holdout
