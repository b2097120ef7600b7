// The phase of the day and the day's end at the base door.
#include "town/TownFixture.h"

#include <limits>

using namespace holdout;
using namespace holdout::test;

namespace {

// Plays days in the town scene and looks at what a phase or a day's end leaves behind. The two
// list helpers turn scenery and sounds into flags in a fixed order, which the expected lists in
// the tests must follow.
class DayCycle : public TownFixture {
protected:
    // Ends the day through the base door's zone and the interact button.
    void endDayAtTheDoor() {
        // Entering the zone brings up the interact button, and the message stands for pressing it.
        // A failed ASSERT here leaves only this helper, so the calling test still runs its own
        // checks.
        walkTo(*t.door);
        ASSERT_TRUE(shown(t.item->tblinteract));
        t.town->receiveMessage("interaksi", {});
    }
    std::vector<bool> phaseObjects() const {
        std::vector<bool> out;
        for (const ObjectRef* o : {&t.item->ssiang, &t.item->ssore, &t.item->smalam, &t.item->smalampln,
                                   &t.item->asap, &t.item->senter})
            out.push_back(shown(*o));
        return out;
    }
    std::vector<bool> phaseSounds() const {
        return {t.item->morning->enabled(), t.item->evening->enabled(), t.item->night->enabled()};
    }
};

using Flags = std::vector<bool>;

// Phase 3 has two looks, chosen by berhasilpln: "malam" with smalam while it is false, "gelap"
// with smalampln once it is true. It must therefore be set before gantihari runs.
TEST_F(DayCycle, EachPhaseSetsItsSkyLightFogSoundAndScenery) {
    struct Case {
        int hari;
        bool lit; // street lights restored
        const char* sky;
        Color ambient, fog;
        float density;
        Flags sounds;  // morning, evening, night
        Flags objects; // ssiang, ssore, smalam, smalampln, asap, senter
    };
    const Case cases[] = {
        {1, false, "siang", Color::rgba8(166, 166, 143, 255), Color::rgba8(123, 123, 103, 255), 0.03f,
         {true, false, false}, {true, false, false, false, true, false}},
        {2, false, "sore", Color::rgba8(125, 111, 88, 255), Color::rgba8(189, 159, 149, 255), 0.01f,
         {false, true, false}, {false, true, false, false, false, false}},
        {3, false, "malam", Color::rgba8(0, 0, 0, 255), Color::rgba8(0, 0, 0, 255), 0.01f,
         {false, false, true}, {false, false, true, false, false, true}},
        {3, true, "gelap", Color::rgba8(0, 0, 0, 255), Color::rgba8(0, 0, 0, 255), 0.01f,
         {false, false, true}, {false, false, false, true, false, true}},
    };
    continuedGame(nilaiplayer);
    startDay();
    Atmosphere& look = engine->service<Atmosphere>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "phase " << c.hari << (c.lit ? " lit" : ""));
        nilaiplayer.berhasilpln = c.lit;
        // Switched off before each phase, so the check below proves that gantihari itself turns
        // the fog on rather than finding it left on by the phase before.
        look.fog = false;
        t.town->gantihari(c.hari);
        ASSERT_TRUE(look.skybox);
        EXPECT_EQ(look.skybox->name, c.sky);
        EXPECT_EQ(look.ambientLight, c.ambient);
        EXPECT_EQ(look.fogColor, c.fog);
        EXPECT_FLOAT_EQ(look.fogDensity, c.density);
        EXPECT_TRUE(look.fog);
        EXPECT_EQ(phaseSounds(), c.sounds);
        EXPECT_EQ(phaseObjects(), c.objects);
        EXPECT_EQ(nilaiplayer.jam, 2) << "the phase never changes jam";
    }
}

TEST_F(DayCycle, AnUnknownPhaseTurnsEverythingOffAndKeepsTheLook) {
    continuedGame(nilaiplayer);
    startDay();
    Atmosphere& look = engine->service<Atmosphere>();
    // The values just outside the valid 1 to 3. Each round first applies phase 1, so that there is
    // a known look to keep and something switched on to turn off.
    for (int hari : {0, 4}) {
        SCOPED_TRACE(hari);
        t.town->gantihari(1);
        const Atmosphere before = look;
        t.town->gantihari(hari);
        EXPECT_EQ(look.skybox, before.skybox);
        EXPECT_EQ(look.ambientLight, before.ambientLight);
        EXPECT_EQ(look.fogColor, before.fogColor);
        EXPECT_EQ(look.fogDensity, before.fogDensity);
        EXPECT_EQ(phaseSounds(), Flags(3, false));
        EXPECT_EQ(phaseObjects(), Flags(6, false));
    }
}

TEST_F(DayCycle, TheDaysEndAppliesTheFoodRuleAndTheWakeUpDelay) {
    struct Case {
        float health;
        bool food;
        int jam;
        float healthAfter;
        int jamAfter;
    };
    // Going without food costs 10 health, and the delay is chosen from what is left: none from 80
    // up, one phase from 45 up to below 80, two below 45. Phases past 3 wrap around: health 50
    // without food in phase 3 leaves 40, so 3 + 2 = 5 becomes 2.
    const Case cases[] = {
        {100.f, true, 1, 100.f, 1}, // healthy and fed: the same phase
        {50.f, false, 1, 40.f, 3},  // below 45 after the rule: two phases later
        {50.f, false, 3, 40.f, 2},  // night plus two wraps to the afternoon
        {80.f, true, 2, 80.f, 2},   // exactly 80: no delay
        {45.f, true, 2, 45.f, 3},   // exactly 45: one phase
        {90.f, false, 3, 80.f, 3},
        {85.f, false, 3, 75.f, 1},  // night plus one is the morning
        {5.f, false, 1, -5.f, 3},   // starved: the next day's set-up ends the game
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "health " << c.health << " food " << c.food << " jam " << c.jam);
        continuedGame(nilaiplayer);
        // Health and phase are set before startDay because the set-up loads them from the save
        // written there.
        nilaiplayer.health = c.health;
        nilaiplayer.jam = c.jam;
        startDay();
        nilaiplayer.adaambilmakanan = c.food;
        endDayAtTheDoor();
        EXPECT_EQ(nilaiplayer.health, c.healthAfter);
        EXPECT_EQ(nilaiplayer.jam, c.jamAfter);
        // The continued game starts with 2 days survived and 16 roaming zombies, so one day's end
        // adds 1 and 3.
        EXPECT_EQ(nilaiplayer.daysurvive, 3);
        EXPECT_EQ(nilaiplayer.zombieroaming, 19);
        // This holds even for the case that ends at -5: the door shows the results as usual, and
        // the loss comes with the next startDay.
        EXPECT_FALSE(nilaiplayer.lose);
        EXPECT_TRUE(shown(t.item->canvaspause));
        EXPECT_FALSE(shown(t.item->canvasgame));
        EXPECT_EQ(engine->time().timeScale(), 0.f);
        EXPECT_TRUE(SoundListener::pause());
        const std::optional<playerdata> s = saved();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->jam, c.jamAfter) << "the results panel saves the next day's phase";
        EXPECT_EQ(s->daysurvive, 3);
        EXPECT_EQ(s->health, c.healthAfter);
        // Leaving the results panel goes on to the shop with time and sound running.
        t.town->receiveMessage("resulting", false);
        EXPECT_EQ(engine->time().timeScale(), 1.f);
        EXPECT_FALSE(SoundListener::pause());
        frames(1);
        EXPECT_EQ(scene(), kShopScene);
    }
}

// Covers the step after the results panel. Health 5 without food becomes -5, the scene moves on,
// and the second startDay finds the negative health and sets lose. Loading keeps -5 as it is, so
// the loss is not hidden by a correction of the value.
TEST_F(DayCycle, StarvingAtTheDoorEndsTheGameOnTheNextDay) {
    continuedGame(nilaiplayer);
    nilaiplayer.health = 5.f;
    startDay();
    endDayAtTheDoor();
    t.town->resulting(false);
    frames(1);
    startDay();
    EXPECT_TRUE(nilaiplayer.lose);
    EXPECT_EQ(nilaiplayer.health, -5.f);
}

// A save holding counts no game reaches: the day is played with them in range, so the sums of
// the day (an ambush +1, a day +1, roaming zombies +3) neither overflow nor run for ever, and
// the phase of the day is one that exists.
TEST_F(DayCycle, ADayFromASaveWithUnreachableCountsEndsWithSumsInRange) {
    continuedGame(nilaiplayer);
    nilaiplayer.zombieroaming = std::numeric_limits<int32_t>::max();
    nilaiplayer.batasmobspawn = std::numeric_limits<int32_t>::max();
    nilaiplayer.daysurvive = std::numeric_limits<int32_t>::max();
    nilaiplayer.jam = -2;
    startDay(); // the save is written with these, and the town's set-up loads it
    EXPECT_EQ(nilaiplayer.zombieroaming, 100);
    EXPECT_EQ(nilaiplayer.jam, 1);
    EXPECT_TRUE(shown(t.item->ssiang)) << "the morning's scenery: a phase was applied";
    walkTo(*t.roaming);
    EXPECT_TRUE(nilaiplayer.sudahprep) << "the roaming trigger fired";
    // The trigger's +1 does not carry the count past 30, although the save held the largest
    // int32_t.
    EXPECT_EQ(nilaiplayer.batasmobspawn, 30);
    nilaiplayer.adaambilmakanan = true;
    endDayAtTheDoor();
    EXPECT_EQ(nilaiplayer.zombieroaming, 100);
    // Loading brings the count down to 1,000,000,000 and the day's end adds 1. The bound is
    // applied on loading, not to this sum, which still fits easily in an int32_t.
    EXPECT_EQ(nilaiplayer.daysurvive, 1'000'000'001);
    // The next phase depends on the health left at the door, so only its range is checked here.
    EXPECT_GE(nilaiplayer.jam, 1);
    EXPECT_LE(nilaiplayer.jam, 3);
}

TEST_F(DayCycle, RoamingZombiesGrowByThreeADayAndStopAtAHundred) {
    // Makes the first startDay begin a new game from the first-start values, with 10 roaming
    // zombies and no days survived.
    nilaiplayer.lanjutan = false;
    std::vector<int> seen;
    for (int day = 0; day < 32; ++day) {
        startDay();
        // Without food each day would cost 10 health, and a player starting at 100 would be lost
        // long before the 32nd day.
        nilaiplayer.adaambilmakanan = true;
        endDayAtTheDoor();
        seen.push_back(nilaiplayer.zombieroaming);
        t.town->resulting(false);
        frames(1);
    }
    EXPECT_EQ(seen[0], 13);
    EXPECT_EQ(seen[1], 16);
    // Entry i is the count after i + 1 days: 10 + 29 * 3 = 97 here, and the next day gives exactly
    // 100.
    EXPECT_EQ(seen[28], 97);
    EXPECT_EQ(seen[29], 100) << "the 30th day's end reaches the cap";
    EXPECT_EQ(seen[31], 100);
    EXPECT_EQ(nilaiplayer.daysurvive, 32);
}

// No release event is ever sent for the two presses. The day's end must therefore clear both the
// controls' own Pressed marks and the firing and look values in the global state, or they would
// carry on into the next scene.
TEST_F(DayCycle, TheDaysEndLetsGoOfTheFireControlAndTheLook) {
    continuedGame(nilaiplayer);
    startDay();
    nilaiplayer.adaambilmakanan = true;
    PointerEvent press;
    press.pointerId = 0;
    t.fire->onPointerPressed(press);
    t.lookArea->onPointerPressed(press);
    nilaiplayer.lagitembak = true;
    nilaiplayer.suaratembak = true;
    nilaiplayer.inputanx = 30.f;
    nilaiplayer.inputany = 12.f;
    endDayAtTheDoor();
    EXPECT_FALSE(t.fire->Pressed);
    EXPECT_FALSE(t.lookArea->Pressed);
    EXPECT_FALSE(nilaiplayer.lagitembak);
    EXPECT_FALSE(nilaiplayer.suaratembak);
    EXPECT_EQ(nilaiplayer.inputanx, 0.f);
    EXPECT_EQ(nilaiplayer.inputany, 0.f);
}

TEST_F(DayCycle, TheBaseDoorDoesNothingOnceThePlayerHasDied) {
    continuedGame(nilaiplayer);
    startDay();
    nilaiplayer.health = 0.f;
    // Setting health to 0 does not end the game by itself; lose is set when a change of health is
    // applied, so this call is needed.
    t.town->ubahdarahplayer(-1.f);
    ASSERT_TRUE(nilaiplayer.lose);
    // The helper still expects the interact button to show after death, so it is the interaction
    // that must do nothing. The three counts below are those the continued game began with.
    endDayAtTheDoor();
    EXPECT_EQ(nilaiplayer.daysurvive, 2);
    EXPECT_EQ(nilaiplayer.jam, 2);
    EXPECT_EQ(nilaiplayer.zombieroaming, 16);
    EXPECT_FALSE(shown(t.item->canvaspause));
    EXPECT_EQ(engine->time().timeScale(), 1.f);
    // The game over still runs its course.
    seconds(6.1);
    EXPECT_TRUE(shown(t.item->uilose));
    EXPECT_FALSE(shown(t.item->canvaspause));
}

// Unlike the case that falls from 5 to -5 and still gets its results panel, health is already 0
// when the door is used, so the loss comes at once and the day is not completed.
TEST_F(DayCycle, GoingHungryAtZeroHealthEndsTheGameInsteadOfTheDay) {
    continuedGame(nilaiplayer);
    startDay();
    nilaiplayer.health = 0.f; // a hit took the last point; no change has come since
    endDayAtTheDoor();
    EXPECT_TRUE(nilaiplayer.lose);
    EXPECT_FALSE(shown(t.item->canvaspause)) << "no results panel for a dead player";
    seconds(6.1);
    EXPECT_TRUE(shown(t.item->uilose));
    const std::optional<playerdata> s = saved();
    ASSERT_TRUE(s);
    // The save must not offer the lost game for continuing: with lanjutan false, the next start
    // takes the first-start values.
    EXPECT_FALSE(s->lanjutan);
}

} // namespace
