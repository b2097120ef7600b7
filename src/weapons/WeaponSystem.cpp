#include "weapons/WeaponSystem.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"
#include "state/nilaiplayer.h"
#include "weapons/Weapon.h"

namespace holdout {

void WeaponSystem::onCreate() { registerSingleInstance(sgtweaponsystem, *this); }

void WeaponSystem::onSetUp() {
    weaponIndex = startingWeaponIndex;
    SetActiveWeapon(startingWeaponIndex);
}

bool WeaponSystem::receiveMessage(std::string_view name, const MessageArg& arg) {
    if (name == "SetActiveWeapon") SetActiveWeapon(static_cast<int>(messageFloat(arg)));
    else if (name == "NextWeapon") NextWeapon();
    else if (name == "PreviousWeapon") PreviousWeapon();
    else if (name == "reload") reload();
    else return false;
    return true;
}

void WeaponSystem::declareOperations(OperationList& ops) const {
    ops.add("SetActiveWeapon", ArgKind::Int);
    ops.add("NextWeapon");
    ops.add("PreviousWeapon");
    ops.add("reload");
}

void WeaponSystem::NextWeapon() {
    weaponIndex += 1;
    if (weaponIndex > weaponCount() - 1) weaponIndex = 0;
    SetActiveWeapon(weaponIndex);
}

void WeaponSystem::PreviousWeapon() {
    weaponIndex -= 1;
    if (weaponIndex < 0) weaponIndex = weaponCount() - 1;
    SetActiveWeapon(weaponIndex);
}

// A named message, so the weapon answers it once it can reload; until then nobody does.
void WeaponSystem::reload() {
    if (SceneObject* o = weaponnow.get()) o->sendMessage("Reload");
}

Component* WeaponSystem::weaponAt(int slot) const {
    if (slot < 0 || slot >= weaponCount()) return nullptr;
    SceneObject* o = weapons[static_cast<size_t>(slot)].get();
    return o ? o->getComponent<Weapon>() : nullptr;
}

void WeaponSystem::SetActiveWeapon(int index) {
    if (index <= 2) index = nilaiplayer.weaponnow;
    if (index < 0 || index >= weaponCount()) {
        Log::warning("Tried to switch to a weapon that does not exist.  Make sure you have all the correct weapons "
                     "in your weapons array.");
        return;
    }
    weaponIndex = index;
    for (const ObjectRef& w : weapons)
        if (SceneObject* o = w.get()) o->setActive(false);
    weaponnow = weapons[static_cast<size_t>(index)];
    if (SceneObject* o = weaponnow.get()) o->setActive(true);
}

} // namespace holdout
