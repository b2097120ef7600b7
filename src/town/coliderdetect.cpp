/*
 * Turns the player's entering and leaving of a zone into state for the controller, flags in
 * nilaiplayer, and buttons and notices reached through the registry. Entry branches on jenis but
 * exit branches on the object's tag, so a zone's exit undoes its entry only when the scene sets
 * both to match. The roaming trigger works once a day and picks the one ambush zone that remains;
 * that zone later fires once and destroys itself.
 */
#include "town/coliderdetect.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/manager.h"
#include "town/plnquest.h"

#include <algorithm>

namespace holdout {

namespace {

bool isPlayer(const Collider& other) { return other.object().hasTag("Player"); }

void show(const ObjectRef& object, bool on) {
    if (SceneObject* o = object.get()) o->setActive(on);
}

Text* noticeText(const Item& item) {
    SceneObject* o = item.notifikasi.get();
    return o ? o->getComponent<Text>() : nullptr;
}

} // namespace

void coliderdetect::onSetUp() {
    item = Item::sgtitem;
    manager = holdout::manager::sgtmanager;
    plnquest = Ref<holdout::plnquest>(object().getComponent<holdout::plnquest>());
}

void coliderdetect::onTriggerEntered(Collider& other) {
    if (!isPlayer(other)) return;
    holdout::manager* town = manager.get();
    Item* it = item.get();
    // Leaving a zone does not clear this, so it names the zone entered last, not necessarily one
    // the player still stands in.
    if (town) town->posisiplayer = jenis;
    if (jenis == "Lootable") {
        if (town) town->lootyangdidatangi = ObjectRef(object());
        if (it) show(sudahdibuka ? it->tblinteract : it->tblsupply, true);
        nilaiplayer.dekatloot = true;
    } else if (jenis == "Pintumarkas") {
        if (it) show(it->tblinteract, true);
    } else if (jenis == "questpln") {
        if (!it) return;
        show(it->notifikasi, true);
        if (nilaiplayer.ambilkuncipln) {
            if (Text* t = noticeText(*it)) t->setText("Interact to start the quest.");
            show(it->tblinteract, true);
        } else if (Text* t = noticeText(*it)) {
            t->setText("You need an access to start 'Light the Street' quest.");
        }
    } else if (jenis == "triggerspawnroaming") {
        masukroaming();
    } else if (jenis == "triggerspawnmob") {
        masukmob();
    } else if (jenis == "mobpln") {
        // The spawner rests while the player is inside its zone; onTriggerExited enables it again.
        if (holdout::plnquest* spawner = plnquest.get()) spawner->setEnabled(false);
    }
}

void coliderdetect::masukroaming() {
    if (nilaiplayer.sudahprep) return;
    // Blocks every later entry that day, until manager::refreshstatus clears it.
    nilaiplayer.sudahprep = true;
    Item* it = item.get();
    if (it)
        if (RoamingPlacer* spawner = faceOf<RoamingPlacer>(it->espawn)) spawner->trigger();
    if (SceneObject* folder = it ? it->folderspawnmob.get() : nullptr) {
        if (folder->childCount() == 0) {
            Log::warning("the group of ambush zones " + folder->name() + " is empty; no ambush today");
        } else {
            const int kept = Random::range(0, static_cast<int>(folder->childCount()));
            // Detached first, so that destroying the folder removes the other ambush zones and
            // leaves this one.
            folder->child(static_cast<size_t>(kept))->setParent(nullptr);
        }
        engine().destroy(*folder);
    }
    // Grows by one on each day the trigger fires: 29 becomes 30, and 30 stays 30.
    nilaiplayer.batasmobspawn = std::min(nilaiplayer.batasmobspawn + 1, 30);
}

// Each point gets its own spawnmob call, so 3 points with batasmobspawn at 5 ask for 15 zombies.
// The zone is destroyed even when its list is empty.
void coliderdetect::masukmob() {
    for (const ObjectRef& point : Listgameobj) {
        titik = point;
        if (holdout::manager* town = manager.get()) town->spawnmob(point.get());
    }
    engine().destroy(object());
}

void coliderdetect::onTriggerExited(Collider& other) {
    if (!isPlayer(other)) return;
    Item* it = item.get();
    if (it) {
        show(it->tblinteract, false);
        show(it->tblsupply, false);
        if (Text* t = noticeText(*it)) t->setText("");
    }
    // By the zone object's tag, not its kind: the scene tags boxes, the quest trigger and
    // the quest spawners' zones.
    if (object().hasTag("Lootable")) {
        if (holdout::manager* town = manager.get()) {
            town->lootyangdidatangi = nullptr;
            town->batalambil();
        }
        nilaiplayer.dekatloot = false;
    } else if (object().hasTag("questpln")) {
        if (it) show(it->notifikasi, false);
    } else if (object().hasTag("mobpln")) {
        if (holdout::plnquest* spawner = plnquest.get()) spawner->setEnabled(true);
    }
}

} // namespace holdout
