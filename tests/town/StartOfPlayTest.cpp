// The start of a day in the town: the saved game, a new game's first day, the main weapon and
// its rounds, the day-start reset, and the display operations the controls call.
#include "town/TownFixture.h"

using namespace holdout;
using namespace holdout::test;

namespace {

// Starts a day in the town from a chosen saved state and checks what that start leaves in the
// shared nilaiplayer values, the weapons and the display. Order matters: continuedGame fills in a
// saved game, a test then overrides single values, and only after that does startDay run and act
// on them. Later tests go on from a started day, calling the town's operations by name as the
// controls do, or ending the game and leaving the scene. Since nilaiplayer, the time scale and the
// sound pause outlast a single day, tests that loop over cases set them up again each time.
class StartOfPlay : public TownFixture {};

TEST_F(StartOfPlay, ANewGamesFirstDayResetsTheEightValuesAndIsMarkedToContinue) {
    // What the main menu's new game left, with values a new game would not hold.
    nilaiplayer.lanjutan = false;
    // Each value differs from the one a first day sets, so a reset that was skipped shows up: 40
    // roamers must become 10, and 20 health must become 100.
    nilaiplayer.killcount = 5;
    nilaiplayer.zombieroaming = 40;
    nilaiplayer.jumlahmedkit = 3;
    nilaiplayer.jam = 3;
    nilaiplayer.daysurvive = 9;
    nilaiplayer.health = 20.f;
    nilaiplayer.batasmobspawn = 12;
    nilaiplayer.weaponnow = 3;
    nilaiplayer.point = 33;
    startDay();

    EXPECT_EQ(nilaiplayer.killcount, 0);
    EXPECT_EQ(nilaiplayer.zombieroaming, 10);
    EXPECT_EQ(nilaiplayer.jumlahmedkit, 0);
    EXPECT_EQ(nilaiplayer.jam, 1);
    EXPECT_EQ(nilaiplayer.daysurvive, 0);
    EXPECT_EQ(nilaiplayer.health, 100.f);
    EXPECT_EQ(nilaiplayer.batasmobspawn, 5);
    EXPECT_TRUE(nilaiplayer.lanjutan);
    EXPECT_EQ(nilaiplayer.point, 33) << "points are not part of the restart";
    // The equipped weapon is not reset either: slot 3, set above, is still the one reported at the
    // start.
    EXPECT_TRUE(log->contains(LogLevel::Debug, "weapon now 3"));
    // The day-start reset and the display.
    EXPECT_EQ(nilaiplayer.areadengarzombie, 20.f);
    EXPECT_EQ(nilaiplayer.healAmmount, 13);
    EXPECT_EQ(nilaiplayer.maxcastingloottime, 4.f);
    EXPECT_EQ(nilaiplayer.maxhealtime, 6.f);
    EXPECT_EQ(textOf(t.item->daysurvive), "DAY : 0");
    EXPECT_EQ(textOf(t.item->medkit), "0");
    EXPECT_EQ(textOf(t.item->darahplayer), "100");
    EXPECT_EQ(healthBarColour(), Color::rgba8(121, 182, 87, 255));
    EXPECT_EQ(t.item->hp->value(), 100.f);
    EXPECT_EQ(t.look->mousesensitivity, 10.f);
    EXPECT_EQ(sliderValue(t.item->castloot), 0.f);
    // The sliders' ranges come from the day-start times checked above, 4 for looting and 6 for
    // healing, so a full bar means a finished action.
    EXPECT_EQ(t.item->castloot->getComponent<Slider>()->maxValue(), 4.f);
    EXPECT_EQ(t.item->castmedkit->getComponent<Slider>()->maxValue(), 6.f);
    EXPECT_TRUE(shown(t.item->triggerpln)) << "the quest is not done";
    EXPECT_TRUE(unsetReferencesEmpty());
}

TEST_F(StartOfPlay, AContinuedGameKeepsWhatWasSaved) {
    continuedGame(nilaiplayer);
    startDay();
    EXPECT_EQ(nilaiplayer.killcount, 21);
    EXPECT_EQ(nilaiplayer.zombieroaming, 16);
    EXPECT_EQ(nilaiplayer.jumlahmedkit, 2);
    EXPECT_EQ(nilaiplayer.jam, 2);
    EXPECT_EQ(nilaiplayer.daysurvive, 2);
    EXPECT_EQ(nilaiplayer.health, 70.f);
    EXPECT_EQ(nilaiplayer.batasmobspawn, 7);
    EXPECT_EQ(textOf(t.item->daysurvive), "DAY : 2");
    EXPECT_EQ(textOf(t.item->medkit), "2");
    EXPECT_EQ(textOf(t.item->darahplayer), "70");
    // At 70 health the bar has another colour than at 100, which shows that it was painted from
    // the saved health and not from a full one.
    EXPECT_EQ(healthBarColour(), Color::rgba8(182, 161, 87, 255));
}

TEST_F(StartOfPlay, TheMainWeaponGetsItsSavedRoundsAndTheDisplayShowsItsIcon) {
    struct Case {
        int weaponnow;
        bool owned[3]; // rifle, shotgun, sniper rifle
        const char* icon; // the icon shown, or none
        int magazine; // the saved total fills the magazine (of 30) first...
        int carried;  // ...and the rest is carried by the weapon of slot weaponnow
        bool mainGroupShown;
    };
    const Case cases[] = {
        {0, {true, false, false}, "Rifle Icon", 30, 90, true},
        {1, {true, true, false}, "Shotgun Icon", 30, 34, true},
        {2, {false, false, true}, "Sniper Icon", 25, 0, true}, // fewer saved rounds than a magazine
        // The pistol's reserve is endless: it keeps its magazine and carries nothing.
        {3, {false, false, false}, nullptr, 12, 0, false},
        // No main weapon equipped, but one owned: the day-start reset shows the group again.
        {3, {false, true, false}, nullptr, 12, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "weaponnow " << c.weaponnow);
        // Filled in afresh for each case, because the day before has changed the shared values;
        // the overrides below must follow it or they would be lost.
        continuedGame(nilaiplayer);
        nilaiplayer.weaponnow = c.weaponnow;
        nilaiplayer.dapatrifle = c.owned[0];
        nilaiplayer.dapatshotgun = c.owned[1];
        nilaiplayer.dapatsniper = c.owned[2];
        nilaiplayer.jumlahpelururifle = 120;
        nilaiplayer.jumlahpelurushotgun = 64;
        nilaiplayer.jumlahpelurusniper = 25;
        startDay();
        // The saved total is split between magazine and reserve: 120 rifle rounds give 30 and 90,
        // 64 shotgun rounds give 30 and 34, and 25 sniper rounds all fit in the magazine and leave
        // 0.
        EXPECT_EQ(t.weapon[static_cast<size_t>(c.weaponnow)]->currentcarry, c.carried);
        EXPECT_EQ(t.weapon[static_cast<size_t>(c.weaponnow)]->currentAmmo, c.magazine);
        frames(1);
        const int saved[] = {nilaiplayer.jumlahpelururifle, nilaiplayer.jumlahpelurushotgun, nilaiplayer.jumlahpelurusniper};
        // The saved totals cover slots 0 to 2 only, so slot 3, the pistol, must not index the
        // array. For the others the total has to survive the split and a frame of play: 30 + 34 is
        // still 64.
        if (c.weaponnow < 3) {
            EXPECT_EQ(saved[c.weaponnow], c.magazine + c.carried) << "no round is made at the start of a day";
        }
        // With no icon expected, the null pointer ends the condition early, before a string is
        // built from it, and all three icons must be hidden.
        for (const char* icon : {"Rifle Icon", "Shotgun Icon", "Sniper Icon"})
            EXPECT_EQ(t.item->uimainweapon->findChild(icon)->activeFlag(), c.icon && std::string(icon) == c.icon) << icon;
        EXPECT_EQ(shown(t.item->uimainweapon), c.mainGroupShown);
        EXPECT_EQ(t.weapons->shownIndex(), c.weaponnow) << "the weapon system shows the equipped slot";
    }
}

TEST_F(StartOfPlay, ASavedMainWeaponWithNoSlotIsOneWarningAndTheDayGoesOn) {
    // The slots run from 0 to 3, so these are one past the end, one below the start and one well
    // beyond.
    for (int weaponnow : {7, -1, 4}) {
        SCOPED_TRACE(weaponnow);
        // Cleared for each case so that the count of exactly 1 belongs to this day alone.
        log->clear();
        continuedGame(nilaiplayer);
        nilaiplayer.weaponnow = weaponnow;
        startDay();
        EXPECT_EQ(warnings("has no slot in the weapon list"), 1);
        EXPECT_EQ(textOf(t.item->daysurvive), "DAY : 2") << "the day-start reset ran";
        EXPECT_EQ(boxes().size(), 5u) << "the supplies are placed";
        for (const Weapon* w : t.weapon) EXPECT_EQ(w->currentcarry, 0);
        // An ammunition box then has no weapon to fill: nothing breaks.
        t.town->lootyangdidatangi = ObjectRef(boxNamed("ammo(copy)"));
        t.town->posisiplayer = "Lootable";
        boxNamed("ammo(copy)")->getComponent<coliderdetect>()->sudahdibuka = true;
        t.town->interaksi();
        frames(1);
        // The box is used up although no weapon takes its rounds: five boxes become four.
        EXPECT_EQ(boxes().size(), 4u);
    }
}

TEST_F(StartOfPlay, HealthAtOrBelowZeroWhenTheDayStartsEndsTheGame) {
    // Zero is the boundary and must already count as dead, just like a value below it.
    for (float health : {0.f, -5.f}) {
        SCOPED_TRACE(health);
        continuedGame(nilaiplayer);
        nilaiplayer.health = health;
        startDay();
        EXPECT_TRUE(nilaiplayer.lose);
        EXPECT_TRUE(animBool(t.item->mainui, "Die"));
        // The 2 days and 21 kills come from the saved game, so a death at the very start still
        // reports the earlier progress.
        EXPECT_EQ(textOf(t.item->result), "Survived 2 Days \nZombies killed 21");
        EXPECT_EQ(nilaiplayer.health, health) << "the fatal change changes nothing";
        seconds(6.1);
        EXPECT_TRUE(shown(t.item->uilose));
        EXPECT_EQ(engine->time().timeScale(), 0.f);
        // The game over has stopped time and may have paused sound, and neither belongs to the day
        // that ended. Both are put back so that the next case does not start frozen.
        SoundListener::setPause(false);
        engine->time().setTimeScale(1.f);
    }
}

TEST_F(StartOfPlay, TheDayStartLetsGoOfHoldsLeftFromTheLastScene) {
    continuedGame(nilaiplayer);
    // These are set after the saved game is filled in and before the day starts, so only the day
    // start itself can have cleared them.
    nilaiplayer.lagitembak = true;
    nilaiplayer.suaratembak = true;
    nilaiplayer.inputanx = 14.f;
    nilaiplayer.inputany = -3.f;
    nilaiplayer.sudahprep = true;
    nilaiplayer.dekatloot = true;
    nilaiplayer.adaambilmakanan = true;
    nilaiplayer.lose = true;
    nilaiplayer.killcountharian = 9;
    startDay();
    EXPECT_FALSE(nilaiplayer.lagitembak);
    EXPECT_FALSE(nilaiplayer.suaratembak);
    EXPECT_EQ(nilaiplayer.inputanx, 0.f);
    EXPECT_EQ(nilaiplayer.inputany, 0.f);
    EXPECT_FALSE(nilaiplayer.sudahprep);
    EXPECT_FALSE(nilaiplayer.dekatloot);
    EXPECT_FALSE(nilaiplayer.adaambilmakanan);
    EXPECT_FALSE(nilaiplayer.lose);
    EXPECT_EQ(nilaiplayer.killcountharian, 0);
}

TEST_F(StartOfPlay, TheStreetLightsBurnAtNightOnceTheQuestIsDone) {
    struct Case {
        bool done;
        int jam;
        bool lighteffect;
        bool trigger, lights, effect;
    };
    // The trigger shows exactly while the quest is not done. The lights need both the finished
    // quest and jam 3, and the effect needs lighteffect on top of that: the third row meets all
    // three conditions, while the last fails on jam 1 alone.
    const Case cases[] = {
        {false, 3, true, true, false, false},
        {true, 3, false, false, true, false},
        {true, 3, true, false, true, true},
        {true, 1, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "done " << c.done << " jam " << c.jam);
        continuedGame(nilaiplayer);
        nilaiplayer.berhasilpln = c.done;
        nilaiplayer.jam = c.jam;
        nilaiplayer.lighteffect = c.lighteffect;
        startDay();
        EXPECT_EQ(shown(t.item->triggerpln), c.trigger);
        EXPECT_EQ(shown(t.item->cahayamalam), c.lights);
        EXPECT_EQ(shown(t.item->postprocessing), c.effect);
    }
}

TEST_F(StartOfPlay, SelectionMarkersAndTheScopeButton) {
    continuedGame(nilaiplayer);
    nilaiplayer.weaponnow = 2;
    nilaiplayer.dapatsniper = true;
    startDay();
    // Choosing one marker must also put out the other two, so the one passed in is the only one
    // left showing.
    ASSERT_TRUE(t.town->receiveMessage("ubahtombol", ObjectRef(t.item->chomedkit)));
    EXPECT_TRUE(shown(t.item->chomedkit));
    EXPECT_FALSE(shown(t.item->chomain));
    EXPECT_FALSE(shown(t.item->chopistol));
    EXPECT_FALSE(shown(t.item->itemmedkit));

    struct Case {
        int weaponnow;
        bool mainweapon;
        bool scope;
    };
    // The scope button needs both slot 2 and the main weapon in hand; each other case breaks one
    // of the two. No new day is started between cases, so the operation has to look at weaponnow
    // when it is called.
    for (const Case& c : {Case{2, true, true}, Case{2, false, false}, Case{0, true, false}, Case{3, true, false}}) {
        nilaiplayer.weaponnow = c.weaponnow;
        t.town->receiveMessage("aktifkansnipe", c.mainweapon);
        EXPECT_EQ(shown(t.item->tombolsnipe), c.scope) << "weaponnow " << c.weaponnow << " main " << c.mainweapon;
    }
}

TEST_F(StartOfPlay, EveryControlOperationIsDeclared) {
    OperationList ops;
    // Created outside the engine: declaring the operations needs neither a scene nor a started
    // component.
    manager m;
    m.declareOperations(ops);
    const std::pair<const char*, ArgKind> expected[] = {
        {"ubahtekanambil", ArgKind::Bool}, {"ubahtombol", ArgKind::Object}, {"aktifkansnipe", ArgKind::Bool},
        {"interaksi", ArgKind::None},      {"pakaimedkit", ArgKind::None},  {"batalmedkit", ArgKind::None},
        {"resulting", ArgKind::Bool},      {"kemenu", ArgKind::None},       {"rescene", ArgKind::None},
        {"lagiambil", ArgKind::None},      {"batalambil", ArgKind::None},
    };
    for (const auto& [name, kind] : expected) {
        const Operation* op = ops.find(name);
        // Asserted rather than expected, because the next line reads through the pointer.
        ASSERT_NE(op, nullptr) << name;
        EXPECT_EQ(op->argument, kind) << name;
    }
}

TEST_F(StartOfPlay, ASecondRegistryOrControllerIsReportedAndIgnored) {
    continuedGame(nilaiplayer);
    startDay();
    Item* first = Item::sgtitem.get();
    manager* firstTown = manager::sgtmanager.get();
    ASSERT_EQ(first, t.item);
    ASSERT_EQ(firstTown, t.town);
    log->clear();
    engine->createObject("Second Registry").addComponent<Item>();
    engine->createObject("Second Controller").addComponent<manager>();
    frames(1);
    // One report from each of the two duplicates; the log was cleared after the day started, so
    // nothing earlier is counted.
    EXPECT_EQ(log->count("more than one instance found"), 2);
    EXPECT_EQ(Item::sgtitem.get(), first);
    EXPECT_EQ(manager::sgtmanager.get(), firstTown);
}

TEST_F(StartOfPlay, AfterAGameOverRestartAndMenuUnfreezeTimeAndSoundBeforeLoading) {
    struct Case {
        const char* operation;
        int scene;
    };
    for (const Case& c : {Case{"rescene", kTownScene}, Case{"kemenu", kMainMenuScene}}) {
        SCOPED_TRACE(c.operation);
        continuedGame(nilaiplayer);
        startDay();
        dieAndWait();
        ASSERT_EQ(engine->time().timeScale(), 0.f);
        ASSERT_TRUE(SoundListener::pause());
        ASSERT_TRUE(shown(t.item->uilose));
        ASSERT_TRUE(t.town->receiveMessage(c.operation, {}));
        // Checked before another frame runs: the operation itself must release time and sound,
        // while the scene is only compared after the next frame. Otherwise the loaded scene would
        // begin with time standing still.
        EXPECT_EQ(engine->time().timeScale(), 1.f);
        EXPECT_FALSE(SoundListener::pause());
        EXPECT_FALSE(engine->service<AudioSystem>().paused());
        frames(1);
        EXPECT_EQ(scene(), c.scene);
    }
    EXPECT_TRUE(log->contains(LogLevel::Debug, "rescene"));
}

TEST_F(StartOfPlay, ARestartAfterAGameOverStartsTheFirstDayOfANewGame) {
    continuedGame(nilaiplayer);
    startDay();
    dieAndWait();
    t.town->rescene();
    frames(1);
    EXPECT_EQ(scene(), kTownScene);
    EXPECT_EQ(Item::sgtitem.get(), t.item) << "the fresh town's registry is the registered one";
    // The game that ended had 2 days, 21 kills and 70 health at its start. Finding 0, 0 and 100
    // here shows that the restart went through the new-game reset and did not pick the saved game
    // up again.
    EXPECT_EQ(nilaiplayer.daysurvive, 0);
    EXPECT_EQ(nilaiplayer.killcount, 0);
    EXPECT_EQ(nilaiplayer.health, 100.f);
    EXPECT_TRUE(nilaiplayer.lanjutan);
    EXPECT_EQ(textOf(t.item->daysurvive), "DAY : 0");
    EXPECT_FALSE(nilaiplayer.lose);
}

} // namespace
