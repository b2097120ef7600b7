#pragma once
// One firearm of the player. Only its ammunition is here so far: the rounds in the magazine
// (which the scene presets), the rounds carried beside it, and how many the ammunition pickup
// lets it carry. Firing, reloading, recoil and the rest come with the weapons' own work.
#include "platform/core/Component.h"
#include "town/TownLinks.h"

namespace holdout {

struct Weapon : ComponentOf<Weapon>, AmmoCarrier {
    int ammoCarryCapacity = 0;    // largest reserve; enforced by the ammunition pickup, not here
    int currentAmmo = 0;          // rounds in the magazine; the scene sets the starting value
    int currentcarry = 0;         // reserve rounds outside the magazine (the rounds carried)

    int carriedRounds() const override { return currentcarry; }
    void setCarriedRounds(int rounds) override { currentcarry = rounds; }
    int carryCapacity() const override { return ammoCarryCapacity; }
};

} // namespace holdout
