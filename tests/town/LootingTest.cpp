// Looting: where the day's boxes stand, opening one by holding, and what each kind gives.
#include "town/TownFixture.h"

#include <cmath>

using namespace holdout;
using namespace holdout::test;

namespace {

// The tests walk the player to a box, hold the take button until it opens, then interact to
// receive its contents. Opening and taking are separate steps, and the second gives nothing unless
// the first was completed. Results are read from nilaiplayer, the weapons' reserves and the HUD.
// Tests that need other starting values set them between continuedGame and startDay instead of
// calling begin.
class Looting : public TownFixture {
protected:
    void begin() {
        continuedGame(nilaiplayer);
        startDay();
    }
    static bool opened(const SceneObject* box) { return box->getComponent<coliderdetect>()->sudahdibuka; }
    // Holds the take button for this long, then lets go.
    void hold(double s) {
        // The button goes through the town's messages by name, so this also covers that route.
        t.town->receiveMessage("ubahtekanambil", true);
        seconds(s);
        t.town->receiveMessage("ubahtekanambil", false);
    }
    // Opens the box of this name and takes what it holds.
    void loot(const std::string& name) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run afterwards.
        SceneObject* box = boxNamed(name);
        ASSERT_NE(box, nullptr) << name;
        walkTo(*box);
        // Opening takes four seconds; the extra tenth leaves room for frame rounding.
        hold(4.1);
        ASSERT_TRUE(opened(box));
        t.town->receiveMessage("interaksi", {});
        // The taken box is gone from the scene only after a frame, and callers look for it right
        // away.
        frames(1);
    }
};

TEST_F(Looting, EachGroupGetsOneBoxOfItsKindAtOneOfItsPointsStandingUpright) {
    // Each number is how many points that group has, so this makes six groups. The first gets the
    // medkits, the second the food and all later ones ammunition.
    plan.supplyPoints = {2, 3, 1, 2, 2, 4};
    begin();
    const std::vector<SceneObject*> placed = boxes();
    ASSERT_EQ(placed.size(), 6u);
    const char* kinds[] = {"med(copy)", "supply(copy)", "ammo(copy)", "ammo(copy)", "ammo(copy)", "ammo(copy)"};
    for (size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(placed[i]->name(), kinds[i]);
        // It stands on one of its group's points (x marks the group), turned like it about the vertical only.
        const vec3 at = placed[i]->transform().position();
        EXPECT_FLOAT_EQ(at.x, 20.f * static_cast<float>(i + 1));
        const Spot* spot = nullptr;
        for (const Spot& p : supplySpots)
            if (glm::distance(p.position, at) < 1e-4f) spot = &p;
        ASSERT_NE(spot, nullptr);
        const vec3 angles = placed[i]->transform().angles();
        // Angles may come back just under 360 instead of near 0. Shifting by 180 around the
        // remainder folds them: 359.9995 becomes 539.9995, then 179.9995, then -0.0005, which
        // passes.
        EXPECT_NEAR(std::fmod(angles.x + 180.f, 360.f) - 180.f, 0.f, 1e-3f);
        EXPECT_NEAR(std::fmod(angles.z + 180.f, 360.f) - 180.f, 0.f, 1e-3f);
        EXPECT_NEAR(angles.y, spot->yaw, 1e-3f);
        EXPECT_FALSE(opened(placed[i]));
    }
    EXPECT_EQ(t.item->foldersupplypoint.get(), nullptr) << "the points are gone once the boxes stand";
}

TEST_F(Looting, AnEmptySupplyGroupIsOneWarningAndTheOthersGetTheirBoxes) {
    // Groups 2 and 4 are empty, hence two warnings and three boxes. Group 2 is the food group, so
    // this day has no food box, and the day still starts.
    plan.supplyPoints = {2, 0, 1, 0, 2};
    begin();
    EXPECT_EQ(warnings("has no points"), 2);
    std::vector<std::string> names;
    for (const SceneObject* b : boxes()) names.push_back(b->name());
    EXPECT_EQ(names, (std::vector<std::string>{"med(copy)", "ammo(copy)", "ammo(copy)"}));
    EXPECT_EQ(textOf(t.item->daysurvive), "DAY : 2");
}

TEST_F(Looting, OpeningTakesFourSecondsOfUnbrokenHolding) {
    begin();
    SceneObject* box = boxNamed("ammo(copy)");
    walkTo(*box);
    EXPECT_TRUE(shown(t.item->tblsupply));
    EXPECT_FALSE(shown(t.item->tblinteract));
    EXPECT_TRUE(nilaiplayer.dekatloot);

    t.town->ubahtekanambil(true);
    seconds(3.9);
    EXPECT_TRUE(shown(t.item->castloot));
    // The slider's value is the seconds held so far.
    EXPECT_NEAR(sliderValue(t.item->castloot), 3.9f, 0.03f);
    t.town->ubahtekanambil(false);
    frames(1);
    EXPECT_FALSE(shown(t.item->castloot));
    EXPECT_FALSE(opened(box));

    // Holding again starts from nothing.
    t.town->ubahtekanambil(true);
    // Had the first hold's 3.9 seconds been kept, the box would have opened almost at once.
    seconds(3.9);
    EXPECT_FALSE(opened(box));
    EXPECT_NEAR(sliderValue(t.item->castloot), 3.9f, 0.03f);
    seconds(0.2);
    EXPECT_TRUE(opened(box));
    EXPECT_FALSE(shown(t.item->tblsupply));
    EXPECT_TRUE(shown(t.item->tblinteract));
    EXPECT_FALSE(shown(t.item->castloot));
    EXPECT_TRUE(animBool(ObjectRef(box), "buka"));
    EXPECT_EQ(nilaiplayer.inputanx, 0.f);
}

TEST_F(Looting, LeavingTheBoxCancelsTheOpeningAndComingBackToAnOpenedBoxOffersInteract) {
    begin();
    SceneObject* box = boxNamed("med(copy)");
    walkTo(*box);
    t.town->ubahtekanambil(true);
    seconds(2);
    walkAway();
    EXPECT_FALSE(shown(t.item->castloot));
    EXPECT_FALSE(shown(t.item->tblsupply));
    EXPECT_FALSE(nilaiplayer.dekatloot);
    EXPECT_EQ(t.town->lootyangdidatangi.get(), nullptr);
    // The test never lets go of the button itself. Two seconds before leaving and three after make
    // five, enough to open the box if the hold had gone on.
    seconds(3);
    EXPECT_FALSE(opened(box)) << "the hold was let go by leaving";

    walkTo(*box);
    hold(4.1);
    ASSERT_TRUE(opened(box));
    walkAway();
    walkTo(*box);
    EXPECT_TRUE(shown(t.item->tblinteract));
    EXPECT_FALSE(shown(t.item->tblsupply));
    EXPECT_TRUE(nilaiplayer.dekatloot);
}

TEST_F(Looting, AClosedBoxGivesNothingOnInteract) {
    begin();
    SceneObject* box = boxNamed("med(copy)");
    walkTo(*box);
    t.town->interaksi();
    frames(1);
    // All five boxes are still standing and the points are still the continued game's 40.
    EXPECT_EQ(boxes().size(), 5u);
    EXPECT_EQ(nilaiplayer.point, 40);
}

TEST_F(Looting, AMedkitBoxFillsUpToSix) {
    // The box fills up to six instead of adding a fixed number, and a player who already carries
    // six still uses it up and earns the 10 points.
    for (int carried : {0, 3, 6}) {
        SCOPED_TRACE(carried);
        continuedGame(nilaiplayer);
        nilaiplayer.jumlahmedkit = carried;
        startDay();
        loot("med(copy)");
        EXPECT_EQ(nilaiplayer.jumlahmedkit, 6);
        EXPECT_EQ(textOf(t.item->medkit), "6");
        EXPECT_EQ(nilaiplayer.point, 50);
        EXPECT_EQ(boxNamed("med(copy)"), nullptr) << "taken boxes are destroyed";
        EXPECT_FALSE(shown(t.item->tblinteract));
        // Taken inside its own zone: no exit came, and the stale box counts as none.
        EXPECT_TRUE(nilaiplayer.dekatloot);
        // The player still counts as near loot, but the box is gone, so holding must not bring up
        // the bar and interacting must not pay a second time.
        t.town->ubahtekanambil(true);
        frames(5);
        EXPECT_FALSE(shown(t.item->castloot));
        t.town->interaksi();
        EXPECT_EQ(nilaiplayer.point, 50);
    }
}

TEST_F(Looting, ABoxOfAnotherKindIsLoggedAndStillCounts) {
    begin();
    // The crate's name matches none of the known kinds. It is marked as opened because a closed
    // box would be turned away before its kind matters.
    SceneObject& crate = engine->cloneObject(engine->createTemplate("crate"));
    crate.addComponent<coliderdetect>().sudahdibuka = true;
    // The visited box and the player's place are set by hand, standing in for walking into the
    // box's zone.
    t.town->lootyangdidatangi = ObjectRef(crate);
    t.town->posisiplayer = "Lootable";
    t.town->interaksi();
    EXPECT_TRUE(log->contains(LogLevel::Debug, "error"));
    EXPECT_EQ(nilaiplayer.point, 50);
    // The points went from 40 to 50, but no goods were handed over: the medkits stay at the 2
    // carried before.
    EXPECT_EQ(nilaiplayer.jumlahmedkit, 2);
}

TEST_F(Looting, AFoodBoxFeedsTheDay) {
    begin();
    loot("supply(copy)");
    EXPECT_TRUE(nilaiplayer.adaambilmakanan);
    EXPECT_EQ(nilaiplayer.point, 50);
}

TEST_F(Looting, AnAmmunitionBoxAddsAThirdToAllOfTheCapAndNeverCutsTheReserve) {
    struct Case {
        int before;
        int low, high; // the carried rounds afterwards lie in [low, high]
    };
    // The cap is 90, so a box adds at least 30. From 0 that gives 30 to 89; from 50 it gives at
    // least 80, and anything past 90 is cut to 90.
    const Case cases[] = {
        {0, 30, 89}, {50, 80, 90}, {89, 90, 90}, {90, 90, 90},
        {120, 120, 120}, // a reserve already above the cap stays as it is
    };
    for (const Case& c : cases) {
        for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
            SCOPED_TRACE(::testing::Message() << "before " << c.before << " seed " << seed);
            continuedGame(nilaiplayer);
            // For the case of 120 the record holds 150: 30 go into the magazine and 120 stay in
            // reserve.
            nilaiplayer.jumlahpelururifle = c.before + 30; // the day fills the magazine of 30 first
            startDay();
            ASSERT_EQ(t.weapon[0]->currentcarry, c.before);
            // Seeding just before the box is opened makes the drawn amount repeatable. The bounds
            // must hold for every seed, as the exact amount is not checked.
            Random::seed(seed);
            loot("ammo(copy)");
            EXPECT_GE(t.weapon[0]->currentcarry, c.low);
            EXPECT_LE(t.weapon[0]->currentcarry, c.high);
            EXPECT_TRUE(shown(t.item->chomain));
            EXPECT_EQ(t.weapons->shownIndex(), 0) << "the main weapon is taken up";
        }
    }
}

TEST_F(Looting, WithNoMainWeaponTheAmmunitionGoesToThePistol) {
    plan.rifleCapacity = 90;
    continuedGame(nilaiplayer);
    nilaiplayer.weaponnow = 3;
    startDay();
    // The pouch is set after startDay and before the box is taken, since the amount is worked out
    // from the capacity at that moment. A third of 60 is 20, so an empty pouch ends with 20 to 59.
    t.weapon[3]->ammoCarryCapacity = 60; // the pistol's pouch
    loot("ammo(copy)");
    EXPECT_GE(t.weapon[3]->currentcarry, 20);
    EXPECT_LE(t.weapon[3]->currentcarry, 59);
    // The rifle's reserve must stay empty, which shows that the rounds went to the weapon in use
    // and not to slot 0.
    EXPECT_EQ(t.weapon[0]->currentcarry, 0);
    EXPECT_EQ(t.weapons->shownIndex(), 3);
    EXPECT_FALSE(shown(t.item->tombolsnipe));
}

TEST_F(Looting, TheSniperRifleBringsBackTheScopeButton) {
    continuedGame(nilaiplayer);
    nilaiplayer.weaponnow = 2;
    nilaiplayer.dapatsniper = true;
    startDay();
    loot("ammo(copy)");
    // Taking ammunition brings up the main weapon, and with the sniper rifle that includes its
    // scope button; with only the pistol the button stays hidden.
    EXPECT_TRUE(shown(t.item->tombolsnipe));
    EXPECT_GE(t.weapon[2]->currentcarry, 10);
    EXPECT_LE(t.weapon[2]->currentcarry, 30);
}

} // namespace
