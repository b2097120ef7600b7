#pragma once
// The three supply boxes the town places each day, as engine templates: "ammo" (an army crate),
// "supply" (a cooler of food and drink) and "med" (a medical case). Their clones are named
// "ammo(copy)", "supply(copy)" and "med(copy)".
//
// Each box's root object is also its loot zone (kind and tag "Lootable"), because looting reads
// the zone's object for the box's name and its animation: the root carries the zone, the
// AnimationPlayer whose bool "buka" swings the lid open, and the parts as children ("Body",
// "Lid Hinge/Lid"). The templates never run; only their clones do.
#include "content/Zones.h"

namespace holdout {

class Engine;
class SceneObject;

struct SupplyBoxTemplates {
    SceneObject* ammo = nullptr;   // ammunition crate
    SceneObject* supply = nullptr; // food and drink cooler
    SceneObject* med = nullptr;    // medkit case
};

// Makes the three templates in the engine's current scene; zones are made by `fitZone`.
SupplyBoxTemplates makeSupplyBoxTemplates(Engine& engine, const ZoneFitter& fitZone = fitPlaceholderZone);

} // namespace holdout
