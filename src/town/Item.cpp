/*
 * Registers the town's table of wired references and lists the ones its logic depends on. Other
 * code reaches the table through sgtitem, so a scene without a town leaves that handle empty and
 * readers have to test it, as playDisplayHidden does. The reference list is kept by hand beside
 * the fields of the struct: a new field that the logic reads needs its own entry here, or a gap in
 * the wiring goes unreported.
 */
#include "town/Item.h"

#include "platform/core/SceneObject.h"
#include "platform/core/SingleInstance.h"

namespace holdout {

void Item::onCreate() { registerSingleInstance(sgtitem, *this); }

bool playDisplayHidden() {
    const Item* town = Item::sgtitem.get();
    // Hidden needs proof: with no registered town, or with canvasgame unwired, the answer is false
    // and overlays keep drawing. The null tests must stay ahead of the activeInTree call.
    return town && town->canvasgame.get() && !town->canvasgame->activeInTree();
}

// itemkamera, allitem, uimata and zombie are for the scene's own wiring: nothing reads them.
void Item::declareReferences(ReferenceList& refs) const {
    // Entries follow the field order of the struct, which makes a left-out field easy to spot.
    // Each string repeats its field's name, so rename both together.
    refs.require("itemmedkit", itemmedkit);
    refs.require("player", player);
    refs.require("ammo", ammo);
    refs.require("foodDrink", foodDrink);
    refs.require("etc", etc);
    refs.require("senter", senter);
    refs.require("peluru", peluru);
    refs.require("tblsupply", tblsupply);
    refs.require("tblinteract", tblinteract);
    refs.require("fire", fire);
    refs.require("paneltouch", paneltouch);
    refs.require("darahplayer", darahplayer);
    refs.require("daysurvive", daysurvive);
    refs.require("medkit", medkit);
    refs.require("mainweapon", mainweapon);
    refs.require("sisamainweapon", sisamainweapon);
    refs.require("result", result);
    refs.require("point", point);
    refs.require("statusmakanan", statusmakanan);
    refs.require("canvaspause", canvaspause);
    // Being required does not guarantee a value, as a gap only warns; playDisplayHidden therefore
    // still tests this one.
    refs.require("canvasgame", canvasgame);
    refs.require("chomain", chomain);
    refs.require("chopistol", chopistol);
    refs.require("chomedkit", chomedkit);
    refs.require("castloot", castloot);
    refs.require("castmedkit", castmedkit);
    refs.require("uimainweapon", uimainweapon);
    refs.require("mainui", mainui);
    refs.require("uilose", uilose);
    refs.require("hp", hp);
    refs.require("iconm4", iconm4);
    refs.require("iconshotgun", iconshotgun);
    refs.require("iconsniper", iconsniper);
    refs.require("tombolsnipe", tombolsnipe);
    refs.require("boxlooted", boxlooted);
    refs.require("pointkillzombie", pointkillzombie);
    refs.require("notifikasi", notifikasi);
    refs.require("timerquest", timerquest);
    refs.require("suaramedkit", suaramedkit);
    refs.require("mobtheme", mobtheme);
    refs.require("morning", morning);
    refs.require("evening", evening);
    refs.require("night", night);
    // A shared clip, not a sound source in the scene like its neighbours.
    refs.require("reloadshotgun", reloadshotgun);
    refs.require("kokangshotgun", kokangshotgun);
    // The four skies are shared materials, so this registry holds a share in their ownership.
    refs.require("siang", siang);
    refs.require("sore", sore);
    refs.require("malam", malam);
    refs.require("gelap", gelap);
    refs.require("folderdasarspawn", folderdasarspawn);
    // Wired at set-up but destroyed once the boxes are placed, so later readers must expect it to
    // be gone.
    refs.require("foldersupplypoint", foldersupplypoint);
    refs.require("foldersupplypointbaru", foldersupplypointbaru);
    refs.require("ssiang", ssiang);
    refs.require("ssore", ssore);
    refs.require("smalam", smalam);
    refs.require("smalampln", smalampln);
    refs.require("folderpenghalangspawn", folderpenghalangspawn);
    refs.require("folderzombie", folderzombie);
    refs.require("folderspawnmob", folderspawnmob);
    refs.require("asap", asap);
    refs.require("triggerpln", triggerpln);
    refs.require("markas", markas);
    refs.require("cahayamalam", cahayamalam);
    refs.require("folderspawnpln", folderspawnpln);
    refs.require("postprocessing", postprocessing);
    // These last two refer to components, not to the objects that carry them.
    refs.require("espawn", espawn);
    refs.require("manajer", manajer);
}

} // namespace holdout
