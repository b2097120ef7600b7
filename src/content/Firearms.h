#pragma once
// The player's four firearms as assets/weapons.json tunes them: one template per gun ("rifle",
// "shotgun", "sniper rifle", "pistol"), each taking the same values (damage, rates, firing mode,
// magazine, carried rounds, pellets, accuracy, reload, recoil). A template makes the gun's object
// with its Weapon set from the file, its model and its effects (content/GunModels); the town
// then hangs the guns in the player's hand.
//
// Failure: the file is checked in full when the town loads, numbers against their limits too, so
// a bad value stops the load with a message naming the file, line and value.
#include <memory>

namespace holdout {

class TemplateLibrary;

// The tuning file, under the assets folder.
inline constexpr const char* kFirearmFile = "weapons.json";

// The templates weapons.json names.
std::shared_ptr<const TemplateLibrary> firearmTemplates();

// Names of the guns' objects, by weapon slot (0 rifle, 1 shotgun, 2 sniper rifle, 3 pistol).
inline constexpr const char* kFirearmNames[] = {"Rifle", "Shotgun", "Sniper Rifle", "Pistol"};

} // namespace holdout
