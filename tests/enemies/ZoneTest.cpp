// The town's trigger zones, walked into and out of by the player's capsule.
#include "town/TownFixture.h"

using namespace holdout;
using namespace holdout::test;

namespace {

class Zones : public TownFixture {
protected:
    void begin() {
        continuedGame(nilaiplayer);
        startDay();
    }
    // A collider not tagged "Player" (a zombie, say) that can be moved into zones.
    SceneObject& stranger() {
        SceneObject& z = engine->createObject("Zombie Walker");
        z.setTag("mob");
        z.transform().setPosition({0.f, 1.f, 300.f});
        z.addComponent<CapsuleCollider>(0.4f, 1.8f);
        return z;
    }
    // Sets the position outright, without walking there; the single frame is what lets the overlap
    // with the zone be noticed.
    void moveTo(SceneObject& who, const SceneObject& zone) {
        who.transform().setPosition(zone.transform().position());
        frames(1);
    }
};

TEST_F(Zones, OnlyThePlayerCounts) {
    begin();
    SceneObject& zombie = stranger();
    // A marker no zone writes: had any of the five zones below recorded the zombie, the word would
    // be gone at the end.
    t.town->posisiplayer = "before";
    SceneObject* box = boxNamed("med(copy)");
    for (SceneObject* zone : {t.door, t.quest, t.roaming, box, t.questSpawnerZone}) {
        SCOPED_TRACE(zone->name());
        moveTo(zombie, *zone);
        // Taken out again each time, so that leaving is tried as well as entering and the next
        // zone is entered from outside.
        zombie.transform().setPosition({0.f, 1.f, 300.f});
        frames(1);
    }
    EXPECT_EQ(t.town->posisiplayer, "before");
    EXPECT_FALSE(shown(t.item->tblinteract));
    EXPECT_FALSE(shown(t.item->tblsupply));
    EXPECT_FALSE(shown(t.item->notifikasi));
    EXPECT_FALSE(nilaiplayer.sudahprep);
    EXPECT_FALSE(nilaiplayer.dekatloot);
    // The player's entry would switch this spawner off, and the roaming trigger would raise the 7
    // below to 8.
    EXPECT_TRUE(t.questSpawner->enabled());
    EXPECT_EQ(nilaiplayer.batasmobspawn, 7);
}

TEST_F(Zones, EnteringABoxRecordsItAndOffersTheRightButton) {
    begin();
    struct Case {
        bool opened;
        bool take, interact;
    };
    for (const Case& c : {Case{false, true, false}, Case{true, false, true}}) {
        SCOPED_TRACE(c.opened);
        SceneObject* box = boxNamed("ammo(copy)");
        // Set before the walk, because the choice of button is made on entry: an unopened box
        // offers taking, an opened one interacting.
        box->getComponent<coliderdetect>()->sudahdibuka = c.opened;
        walkTo(*box);
        EXPECT_EQ(t.town->posisiplayer, "Lootable");
        EXPECT_EQ(t.town->lootyangdidatangi.get(), box);
        EXPECT_EQ(shown(t.item->tblsupply), c.take);
        EXPECT_EQ(shown(t.item->tblinteract), c.interact);
        EXPECT_TRUE(nilaiplayer.dekatloot);
        walkAway();
        // Leaving drops the reference and the near-loot flag together, while posisiplayer stays,
        // so that word alone does not prove a box is at hand.
        EXPECT_EQ(t.town->lootyangdidatangi.get(), nullptr);
        EXPECT_FALSE(nilaiplayer.dekatloot);
        EXPECT_EQ(t.town->posisiplayer, "Lootable") << "the last kind entered is kept";
    }
}

TEST_F(Zones, TheQuestZoneAsksForTheAccessCard) {
    struct Case {
        bool card;
        const char* notice;
        bool interact;
    };
    const Case cases[] = {
        {false, "You need an access to start 'Light the Street' quest.", false},
        {true, "Interact to start the quest.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // Each case loads the game and starts the day anew, so the card is already set or missing
        // when the player reaches the zone.
        continuedGame(nilaiplayer);
        nilaiplayer.ambilkuncipln = c.card;
        startDay();
        walkTo(*t.quest);
        EXPECT_EQ(t.town->posisiplayer, "questpln");
        EXPECT_TRUE(shown(t.item->notifikasi));
        EXPECT_EQ(textOn(t.item->notifikasi), c.notice);
        EXPECT_EQ(shown(t.item->tblinteract), c.interact);
        walkAway();
        EXPECT_FALSE(shown(t.item->notifikasi));
        EXPECT_EQ(textOn(t.item->notifikasi), "");
    }
}

TEST_F(Zones, TheRoamingTriggerFiresOnceADayAndKeepsOneAmbushZone) {
    begin();
    // Emptied so that the counts below cover this walk and not the start of the day.
    log->clear();
    // References are taken before the walk because the trigger destroys all but one zone: a
    // destroyed one then reads as null from get(), where a raw pointer would dangle.
    const std::vector<ObjectRef> zones(t.ambushZones.begin(), t.ambushZones.end());
    walkTo(*t.roaming);
    EXPECT_TRUE(nilaiplayer.sudahprep);
    EXPECT_EQ(nilaiplayer.batasmobspawn, 8);
    EXPECT_EQ(t.town->posisiplayer, "triggerspawnroaming");
    EXPECT_FALSE(shown(t.item->folderdasarspawn)) << "the spawn bases are switched off";
    EXPECT_FALSE(shown(t.item->folderpenghalangspawn)) << "and the barriers";
    // This town has no pool to draw zombies from, so the placing ends in this one message; its
    // count also shows below that the second visit places nothing.
    EXPECT_EQ(log->count("no zombie pool in the town: 16 roaming zombies not placed"), 1);
    EXPECT_EQ(t.item->folderspawnmob.get(), nullptr);
    int kept = 0;
    for (const ObjectRef& z : zones)
        if (SceneObject* zone = z.get()) {
            ++kept;
            EXPECT_EQ(zone->parent(), nullptr) << "the kept zone stands at the top of the scene";
        }
    EXPECT_EQ(kept, 1);

    // Again, the same day: only the position is recorded.
    walkAway();
    // The first visit left the same word here, so it is overwritten to prove that the second visit
    // records it again.
    t.town->posisiplayer = "elsewhere";
    walkTo(*t.roaming);
    EXPECT_EQ(t.town->posisiplayer, "triggerspawnroaming");
    EXPECT_EQ(nilaiplayer.batasmobspawn, 8);
    EXPECT_EQ(log->count("no zombie pool in the town: 16 roaming zombies not placed"), 1);
}

TEST_F(Zones, ZombiesPerAmbushPointGrowByOneAndStopAtThirty) {
    struct Case {
        int before, after;
    };
    // The rise is one a day up to the limit: 29 becomes 30, and 30 stays 30. Each case needs a day
    // of its own, since the trigger fires once a day.
    for (const Case& c : {Case{5, 6}, Case{29, 30}, Case{30, 30}}) {
        SCOPED_TRACE(c.before);
        continuedGame(nilaiplayer);
        nilaiplayer.batasmobspawn = c.before;
        startDay();
        walkTo(*t.roaming);
        EXPECT_EQ(nilaiplayer.batasmobspawn, c.after);
    }
}

TEST_F(Zones, AnEmptyGroupOfAmbushZonesIsOneWarningAndTheDayGoesOn) {
    // Has to come before begin(), which starts the day with the town as planned. The trigger still
    // does the rest of its work: the count goes from 7 to 8 with no zone to keep.
    plan.ambushZones = 0;
    begin();
    walkTo(*t.roaming);
    EXPECT_EQ(warnings("is empty; no ambush today"), 1);
    EXPECT_TRUE(nilaiplayer.sudahprep);
    EXPECT_EQ(nilaiplayer.batasmobspawn, 8);
    walkAway();
    walkTo(*t.door);
    EXPECT_TRUE(shown(t.item->tblinteract)) << "the day goes on";
}

TEST_F(Zones, AnAmbushZoneFiresOnceStartingTheMusicAtEachPoint) {
    begin();
    // Held as a reference because the zone destroys itself once it has fired, and the test asks
    // afterwards whether it is gone.
    const ObjectRef ambush(t.ambushZones[0]);
    walkTo(*ambush);
    EXPECT_EQ(t.town->posisiplayer, "triggerspawnmob");
    EXPECT_TRUE(t.item->mobtheme->isPlaying());
    frames(1);
    EXPECT_EQ(ambush.get(), nullptr) << "the zone removes itself";
    // Silenced first, so that music heard after the second zone can only have been started by that
    // zone.
    t.item->mobtheme->stop();
    walkAway();
    walkTo(*t.ambushZones[1]);
    EXPECT_TRUE(t.item->mobtheme->isPlaying()) << "another zone plays it again";
}

TEST_F(Zones, LeavingAnyZoneHidesBothButtonsAndBlanksTheNotice) {
    continuedGame(nilaiplayer);
    // With the card the quest zone offers the interact button and a notice, which gives the exit
    // something to hide.
    nilaiplayer.ambilkuncipln = true;
    startDay();
    // The door's zone reaches over the quest zone here.
    t.door->transform().setPosition(t.quest->transform().position() + vec3(1.5f, 0.f, 0.f));
    frames(1);
    walkTo(*t.quest);
    // The door's centre is now 1.5 along x from the quest's. At 0.8 the player is in both zones;
    // at 2.2 it is just as near the door, 0.7 to the other side, but out of the quest zone.
    t.player->transform().setPosition(t.quest->transform().position() + vec3(0.8f, 0.f, 0.f));
    frames(1);
    EXPECT_EQ(t.town->posisiplayer, "Pintumarkas");
    // Must hold before the exit, or finding the button hidden afterwards would prove nothing.
    ASSERT_TRUE(shown(t.item->tblinteract));
    // Out of the quest zone but still at the door.
    t.player->transform().setPosition(t.quest->transform().position() + vec3(2.2f, 0.f, 0.f));
    frames(1);
    EXPECT_FALSE(shown(t.item->tblinteract));
    EXPECT_FALSE(shown(t.item->tblsupply));
    EXPECT_FALSE(shown(t.item->notifikasi));
    EXPECT_EQ(textOn(t.item->notifikasi), "");
}

TEST_F(Zones, LeavingAZoneNotTaggedLootableKeepsTheBoxAtHand) {
    begin();
    SceneObject* box = boxNamed("med(copy)");
    walkTo(*box);
    // Leaving a door zone that overlaps the box changes nothing about the box.
    SceneObject& odd = engine->createObject("Odd Zone");
    // Two units wide and centred 1.5 from the box, this zone spans 0.5 to 2.5 along x. The step to
    // 0.6 puts the player's middle inside it, and the step to -0.6 takes it out while still at the
    // box.
    odd.transform().setPosition(box->transform().position() + vec3(1.5f, 0.f, 0.f));
    odd.addComponent<BoxCollider>(vec3(2.f)).setTrigger(true);
    odd.addComponent<coliderdetect>().jenis = "Pintumarkas";
    frames(2);
    t.player->transform().setPosition(box->transform().position() + vec3(0.6f, 0.f, 0.f));
    frames(1);
    t.player->transform().setPosition(box->transform().position() - vec3(0.6f, 0.f, 0.f));
    frames(1);
    EXPECT_EQ(t.town->lootyangdidatangi.get(), box);
    EXPECT_TRUE(nilaiplayer.dekatloot);
}

TEST_F(Zones, AQuestSpawnerPausesWhileThePlayerStandsOnIt) {
    begin();
    walkTo(*t.questSpawnerZone);
    EXPECT_EQ(t.town->posisiplayer, "mobpln");
    EXPECT_FALSE(t.questSpawner->enabled());
    walkAway();
    EXPECT_TRUE(t.questSpawner->enabled());
    walkTo(*t.questSpawnerZone);
    EXPECT_FALSE(t.questSpawner->enabled()) << "as often as the player crosses it";
    // Leaving switches the spawner back on, so the last check can show that the zone without a
    // spawner leaves it alone.
    walkAway();

    // A spawner zone without a spawner only records the position.
    walkTo(*t.bareSpawnerZone);
    EXPECT_EQ(t.town->posisiplayer, "mobpln");
    EXPECT_TRUE(t.questSpawner->enabled());
}

TEST_F(Zones, AnUnknownKindIsOnlyRecorded) {
    begin();
    SceneObject& odd = engine->createObject("Odd Zone");
    odd.transform().setPosition({0.f, 1.f, 100.f});
    odd.addComponent<BoxCollider>(vec3(2.f)).setTrigger(true);
    // Kinds are compared with their case: "Lootable" would have offered a button and set
    // dekatloot.
    odd.addComponent<coliderdetect>().jenis = "lootable"; // not the exact kind
    frames(1);
    walkTo(odd);
    EXPECT_EQ(t.town->posisiplayer, "lootable");
    EXPECT_FALSE(shown(t.item->tblsupply));
    EXPECT_FALSE(nilaiplayer.dekatloot);
    // Interacting with an unknown kind recorded must do nothing, so the day count stays at 2.
    t.town->interaksi();
    EXPECT_EQ(nilaiplayer.daysurvive, 2);
}

} // namespace
