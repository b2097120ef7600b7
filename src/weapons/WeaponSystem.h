#pragma once
// The player's firearms, of which one is shown at a time. Slots 0, 1 and 2 hold the rifle, the
// shotgun and the sniper rifle, slot 3 the pistol; a request for any of slots 0 to 2 means the
// equipped main weapon (nilaiplayer.weaponnow), so with none equipped it shows the pistol.
//
// Next and previous step over the main-weapon slots that are not the equipped one, so they
// alternate between the main weapon and the pistol. Showing a weapon other than the scope's own
// ends aiming (the aim flag cannot outlive the sniper rifle being held). A weapon is shown with
// its beam stopped: its source silent and no line left over.
//
// Failure: a slot outside the list is one warning and nothing changes; a second weapon system
// warns at creation and stays unregistered.
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Handle.h"
#include "platform/physics/LayerBits.h"
#include "town/TownLinks.h"

#include <vector>
#include <span>

namespace holdout {

struct WeaponSystem : ComponentOf<WeaponSystem>, WeaponRack {
    // The registered weapon system of the current town ("singleton weapon system").
    static inline Ref<WeaponSystem> sgtweaponsystem;

    std::vector<ObjectRef> weapons; // the weapon objects, each with a Weapon, by slot
    int startingWeaponIndex = 0;    // slot shown at first-frame set-up
    LayerBits mask;                 // invertMask false: layers rays pass through; true: the only ones they hit
    bool invertMask = false;
    Ref<Component> scope;           // the sniper scope (it shows ScopeView); may be unset

    // Registers as sgtweaponsystem unless a live one is registered.
    void onCreate() override;
    // Shows the starting slot.
    void onSetUp() override;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<WeaponSystem>> operations();

    // Shows the weapon of a slot; slots 0 to 2 are redirected to the equipped main weapon.
    void SetActiveWeapon(int index) override;
    // Shows the next slot, wrapping to 0.
    void NextWeapon();
    // Shows the previous slot, wrapping to the last.
    void PreviousWeapon();
    // Asks the shown weapon to reload; with nothing shown yet, nothing happens.
    void reload();
    int weaponCount() const override { return static_cast<int>(weapons.size()); }
    // The Weapon of a slot, or none.
    Component* weaponAt(int slot) const override;
    // The slot shown now.
    int shownIndex() const { return weaponIndex; }

private:
    int stepFrom(int direction) const; // the next slot that shows a weapon the player carries
    int weaponIndex = 0;  // slot shown now, after redirection
    ObjectRef weaponnow;  // the weapon object shown now
};

} // namespace holdout
