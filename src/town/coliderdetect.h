#pragma once
// A trigger zone of the town. Its kind (jenis) says what it marks: a supply box, the base door,
// the street-light quest, the day's roaming trigger, an ambush zone, or the area around a quest
// spawner. Only the player's collider counts (an object tagged "Player"); every other collider,
// zombies included, is ignored. The zone tells the town controller where the player stands and
// shows or hides the action buttons and the notice.
//
// Failure: nothing throws. With no registry or controller in the scene the zone records nothing;
// an empty group of ambush zones is one warning and the day goes on without an ambush.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "town/TownLinks.h"

#include <string>
#include <vector>

namespace holdout {

struct Item;
struct manager;
struct plnquest;

struct coliderdetect : ComponentOf<coliderdetect>, LootLid { // collider detect
    std::string jenis;                  // kind: "Lootable", "Pintumarkas", "questpln", "triggerspawnroaming",
                                        // "triggerspawnmob", "mobpln" (pintu markas: base door)
    bool sudahdibuka = false;           // already opened (a supply box)
    ObjectRef titik;                    // the ambush point being handled (titik: point)
    std::vector<ObjectRef> Listgameobj; // the points of an ambush zone, in order of use

    // Fetches the registry, the controller and the zone's own quest spawner.
    void onSetUp() override;
    void onTriggerEntered(Collider& other) override;
    void onTriggerExited(Collider& other) override;

    bool isOpened() const override { return sudahdibuka; }
    void setOpened(bool opened) override { sudahdibuka = opened; }

private:
    void masukroaming();  // the roaming trigger's once-a-day work (masuk: enter)
    void masukmob();      // an ambush zone fires

    Ref<holdout::plnquest> plnquest; // the quest spawner on this zone's object, if any
    Ref<holdout::manager> manager;   // the town controller
    Ref<Item> item;                  // the registry
};

} // namespace holdout
