#pragma once
// The HUD parts the town registry (Item) holds, in one list: each line names a registry field and
// the TownHud part of the same name. The town scene wires the registry from it, and the tests
// check it against the registry's own list of required fields (Item::declareReferences) and
// against the HUD that is built, so a part added to the HUD is one line here.
#include "content/TownHud.h"

#include <string_view>
#include <utility>
#include <vector>

// OBJECT(name): an object; TEXT(name): a Text; SLIDER(name): a Slider.
#define HOLDOUT_HUD_REGISTRY(OBJECT, TEXT, SLIDER)                                                         \
    TEXT(peluru) OBJECT(tblsupply) OBJECT(tblinteract) OBJECT(fire) OBJECT(paneltouch) TEXT(darahplayer)   \
    TEXT(daysurvive) TEXT(medkit) TEXT(mainweapon) TEXT(sisamainweapon) TEXT(result) TEXT(point)           \
    TEXT(statusmakanan) OBJECT(canvaspause) OBJECT(canvasgame) OBJECT(chomain) OBJECT(chopistol)           \
    OBJECT(chomedkit) OBJECT(castloot) OBJECT(castmedkit) OBJECT(uimainweapon) OBJECT(uimata) OBJECT(mainui) \
    OBJECT(uilose) SLIDER(hp) OBJECT(iconm4) OBJECT(iconshotgun) OBJECT(iconsniper) OBJECT(tombolsnipe)     \
    TEXT(boxlooted) TEXT(pointkillzombie) OBJECT(notifikasi) OBJECT(timerquest)

namespace holdout {

struct Item;

// Points the registry's HUD fields at the parts of `hud`.
void wireHudRegistry(const TownHud& hud, Item& registry);

// The HUD objects the registry names, by field name, in the list's order.
std::vector<std::pair<std::string_view, const SceneObject*>> hudRegistryObjects(const TownHud& hud);

} // namespace holdout
