// Looting: the day's supply boxes, opening one by holding the take button, and taking what it
// holds with the interact button, which also ends the day at the base door and starts the quest.
#include "town/manager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/TownLinks.h"
#include "town/internal/SceneParts.h"

#include <algorithm>

namespace holdout {

using namespace townparts;

namespace {

// Group 1 holds the medkit box, group 2 the food box, every later group an ammunition box.
const ObjectRef& boxTemplateFor(const Item& item, int group) {
    if (group == 1) return item.etc;
    if (group == 2) return item.foodDrink;
    return item.ammo;
}

// The box at hand, or none once it is gone or on its way out.
SceneObject* liveBox(const ObjectRef& box) {
    SceneObject* o = box.get();
    return o && !o->isDestroying() ? o : nullptr;
}

} // namespace

void manager::spawnsupply() {
    Item* it = registry();
    if (!it) return;
    SceneObject* folder = it->foldersupplypoint.get();
    if (!folder) return;
    const std::vector<SceneObject*> groups = folder->children();
    for (size_t i = 0; i < groups.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        SceneObject* group = groups[i];
        if (group->childCount() == 0) {
            Log::warning("supply point group " + numberText(number) + " (" + group->name() +
                         ") has no points; no box there today");
            continue;
        }
        const SceneObject* templ = boxTemplateFor(*it, number).get();
        if (!templ) continue; // an unset template is reported with the registry's references
        const SceneObject& spot = *group->child(static_cast<size_t>(Random::range(0, static_cast<int>(group->childCount()))));
        SceneObject& box = engine().cloneObject(*templ, spot.transform().position(), identityQuat());
        // Boxes stand upright whatever the point's tilt: only its turn about the vertical is kept.
        const vec3 angles = spot.transform().angles();
        box.transform().setRotation(quatFromEuler({0.f, angles.y, 0.f}));
        box.setParent(it->foldersupplypointbaru.get());
    }
    engine().destroy(*folder);
}

void manager::lagiambil() {
    SceneObject* box = liveBox(lootyangdidatangi);
    LootLid* lid = box ? box->getComponent<LootLid>() : nullptr;
    if (!lid || lid->isOpened() || !nilaiplayer.dekatloot) return;
    Item* it = registry();
    if (castingloottime < nilaiplayer.maxcastingloottime) {
        castingloottime += engine().time().delta();
        if (it) {
            show(it->castloot, true);
            if (Slider* bar = sliderOn(it->castloot)) bar->setValue(castingloottime);
        }
        return;
    }
    lid->setOpened(true);
    if (it) show(it->tblsupply, false);
    nilaiplayer.inputany = 0.f;
    nilaiplayer.inputanx = 0.f;
    if (it) show(it->tblinteract, true);
    animloot = Ref<AnimationPlayer>(box->getComponent<AnimationPlayer>());
    if (AnimationPlayer* a = animloot.get()) a->setBool("buka", true);
    batalambil();
}

void manager::batalambil() {
    tekanambil = false;
    if (Item* it = registry()) show(it->castloot, false);
    castingloottime = 0.f;
}

void manager::interaksi() {
    if (posisiplayer == "Lootable")
        ambilisi();
    else if (posisiplayer == "Pintumarkas")
        akhirhari();
    else if (posisiplayer == "questpln")
        mulaiquest();
}

void manager::ambilisi() {
    SceneObject* box = liveBox(lootyangdidatangi);
    const LootLid* lid = box ? box->getComponent<LootLid>() : nullptr;
    if (!lid || !lid->isOpened()) return;
    Item* it = registry();
    const std::string& kind = box->name();
    if (kind == "ammo(copy)") {
        tambahpeluru();
        if (WeaponRack* rack = faceOf<WeaponRack>(ws)) rack->SetActiveWeapon(0);
        if (it) ubahtombol(it->chomain.get());
        aktifkansnipe(true);
    } else if (kind == "supply(copy)") {
        nilaiplayer.adaambilmakanan = true;
    } else if (kind == "med(copy)") {
        nilaiplayer.jumlahmedkit = std::min(nilaiplayer.jumlahmedkit + 6, 6);
    } else {
        Log::debug("error");
    }
    uptext();
    if (it) show(it->tblinteract, false);
    nilaiplayer.point += 10;
    jumlahboxlooted += 1;
    engine().destroy(*box);
}

void manager::tambahpeluru() {
    AmmoCarrier* weapon = faceOf<AmmoCarrier>(wp);
    if (!weapon) return; // no weapon at weaponnow: reported at set-up
    const int cap = weapon->carryCapacity();
    const int found = Random::range(cap / 3, cap);
    // A reserve already above the cap (a save from a bigger pouch) is kept, never cut down.
    if (weapon->carriedRounds() < cap) weapon->setCarriedRounds(std::min(weapon->carriedRounds() + found, cap));
}

} // namespace holdout
