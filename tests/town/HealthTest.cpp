// The player's health, the game over and the results panel.
#include "town/TownFixture.h"

using namespace holdout;
using namespace holdout::test;

namespace {

// The tests share a day already running from a continued game, so the health bar, the door and the
// boxes exist before anything changes. Health is set directly in nilaiplayer as a starting value,
// then changed through ubahdarahplayer, and the outcome is read from the same record, the widgets,
// the log and the save. Effects that come later, such as the game over, are reached by letting
// game time run between the checks.
class Health : public TownFixture {
protected:
    // The continued game has to be in nilaiplayer before startDay, because the day is set up from
    // those values.
    void SetUp() override {
        TownFixture::SetUp();
        continuedGame(nilaiplayer);
        startDay();
    }
};

// The bar is green from 80 up, yellow from 45 to 79 and red below 45. The results panel uses the
// same green and red for its food line.
const Color kGreen = Color::rgba8(121, 182, 87, 255);
const Color kYellow = Color::rgba8(182, 161, 87, 255);
const Color kRed = Color::rgba8(182, 87, 87, 255);

TEST_F(Health, ChangesAreCappedAtAHundredAndColourTheBar) {
    struct Case {
        float before, change, after;
        const char* text;
        Color colour;
    };
    // The pairs straddle each limit: 81 to 80 stays green while 80 to 79 turns yellow. The cap
    // works only upwards: 95 + 13 would be 108 and gives 100, but 5 - 10 is kept and written as -5
    // while the slider stops at 0. The last case adds nothing, yet must replace the "-5" left by
    // the case before it.
    const Case cases[] = {
        {100.f, 13.f, 100.f, "100", kGreen}, {95.f, 13.f, 100.f, "100", kGreen}, {81.f, -1.f, 80.f, "80", kGreen},
        {80.f, -1.f, 79.f, "79", kYellow},   {46.f, -1.f, 45.f, "45", kYellow},  {45.f, -1.f, 44.f, "44", kRed},
        {1.f, -1.f, 0.f, "0", kRed},         {5.f, -10.f, -5.f, "-5", kRed},     {30.f, 0.f, 30.f, "30", kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " + " << c.change);
        nilaiplayer.health = c.before;
        t.town->receiveMessage("ubahdarahplayer", c.change);
        EXPECT_EQ(nilaiplayer.health, c.after);
        EXPECT_EQ(textOf(t.item->darahplayer), c.text);
        EXPECT_EQ(healthBarColour(), c.colour);
        EXPECT_EQ(t.item->hp->value(), std::max(c.after, 0.f)) << "the bar holds its range";
        EXPECT_FALSE(nilaiplayer.lose) << "health reaching 0 is not yet death";
    }
}

TEST_F(Health, InvulnerabilityIgnoresEveryChange) {
    // The label still reads 70 from the day's start, since the test writes 50 straight into the
    // record and the ignored call doesn't refresh the text.
    t.town->infhealth = true;
    for (float change : {-1.f, -10.f, 13.f, 0.f}) {
        nilaiplayer.health = 50.f;
        t.town->ubahdarahplayer(change);
        EXPECT_EQ(nilaiplayer.health, 50.f);
        EXPECT_EQ(textOf(t.item->darahplayer), "70") << "nothing is redrawn";
    }
    // At zero health a change would normally start the game over, so the flag must stop that path
    // too.
    nilaiplayer.health = 0.f;
    t.town->ubahdarahplayer(-1.f);
    EXPECT_FALSE(nilaiplayer.lose);
    // Nor the day's end without food.
    walkTo(*t.door);
    // No food was taken today, which would otherwise cost 10 health at the door.
    nilaiplayer.health = 60.f;
    t.town->interaksi();
    EXPECT_EQ(nilaiplayer.health, 60.f);
    EXPECT_EQ(nilaiplayer.jam, 3) << "60 wakes one phase later";
}

TEST_F(Health, TheNextChangeAtZeroStartsTheGameOverWhichFreezesAfterSixSeconds) {
    nilaiplayer.daysurvive = 3;
    nilaiplayer.killcount = 57;
    nilaiplayer.health = 1.f;
    // This call takes 1 down to 0 and does no more; the game over needs a call that finds health
    // already at zero.
    t.town->ubahdarahplayer(-1.f);
    EXPECT_FALSE(nilaiplayer.lose);
    PointerEvent press;
    // Both touch fields are held and the firing and look values set, so that the game over has
    // something to clear.
    t.fire->onPointerPressed(press);
    t.lookArea->onPointerPressed(press);
    nilaiplayer.lagitembak = true;
    nilaiplayer.suaratembak = true;
    nilaiplayer.inputanx = 8.f;
    nilaiplayer.inputany = 4.f;

    // Health stays at 0 here instead of going to -1.
    t.town->ubahdarahplayer(-1.f);
    EXPECT_TRUE(nilaiplayer.lose);
    EXPECT_EQ(nilaiplayer.health, 0.f);
    EXPECT_TRUE(animBool(t.item->mainui, "Die"));
    EXPECT_FALSE(t.fire->Pressed);
    EXPECT_FALSE(t.lookArea->Pressed);
    EXPECT_FALSE(nilaiplayer.lagitembak);
    EXPECT_FALSE(nilaiplayer.suaratembak);
    EXPECT_EQ(nilaiplayer.inputanx, 0.f);
    EXPECT_EQ(nilaiplayer.inputany, 0.f);
    EXPECT_EQ(textOf(t.item->result), "Survived 3 Days \nZombies killed 57");

    // The two waits bracket the six seconds: at 5.9 nothing has happened yet, at 6.1 the panel is
    // up and time is frozen.
    seconds(5.9);
    EXPECT_FALSE(shown(t.item->uilose));
    EXPECT_EQ(engine->time().timeScale(), 1.f);
    EXPECT_FALSE(log->contains(LogLevel::Debug, "gameover"));
    EXPECT_TRUE(nilaiplayer.lanjutan);

    seconds(0.2);
    EXPECT_TRUE(shown(t.item->uilose));
    EXPECT_EQ(engine->time().timeScale(), 0.f);
    EXPECT_TRUE(SoundListener::pause());
    EXPECT_FALSE(nilaiplayer.lanjutan);
    EXPECT_EQ(log->count("gameover"), 1);
    // The flag must be cleared in the file as well as in memory, while the kill count is kept.
    const std::optional<playerdata> s = saved();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->lanjutan) << "the main menu no longer offers to continue";
    EXPECT_EQ(s->killcount, 57);
}

// The second routine starts 3 seconds after the first. When the first freezes time at 6 seconds,
// the second still has about 3 to wait, and scaled time no longer moves, so even 10 more seconds
// add no second "gameover".
TEST_F(Health, EveryFurtherChangeAtZeroStartsAnotherRoutineAndTheFirstFreezes) {
    nilaiplayer.health = 0.f;
    t.town->ubahdarahplayer(-1.f);
    seconds(3);
    t.town->ubahdarahplayer(-1.f);
    seconds(3.1);
    EXPECT_EQ(engine->time().timeScale(), 0.f);
    seconds(10);
    EXPECT_EQ(log->count("gameover"), 1) << "the later routine waits in frozen time";
}

TEST_F(Health, TheResultsPanelShowsTheDay) {
    struct Case {
        bool food;
        const char* foodText;
        Color colour;
    };
    const Case cases[] = {{true, "Foods & Drinks: Check", kGreen},
                          {false, "Foods & Drinks: None (-10 Health)", kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foodText);
        continuedGame(nilaiplayer);
        startDay();
        // Four boxes looted today (40 points) and seven zombies killed (7 points).
        int looted = 0;
        for (SceneObject* box : boxes()) {
            // Leaving out the supply box is what makes the day end without food; the other four of
            // the five boxes still give the same 40 points.
            if (box->name() == "supply(copy)" && !c.food) continue;
            if (looted == 4) break;
            walkTo(*box);
            // The button is never let go here: walkAway ends the hold, so the next box starts from
            // nothing.
            t.town->ubahtekanambil(true);
            seconds(4.1);
            t.town->interaksi();
            walkAway();
            ++looted;
        }
        ASSERT_EQ(looted, 4);
        // The kill counter and the points are separate values, so both are set. The total is the
        // 40 of the continued game + 40 for boxes + 7 for kills = 87.
        nilaiplayer.killcountharian = 7;
        nilaiplayer.point += 7;
        walkTo(*t.door);
        t.town->interaksi();
        EXPECT_EQ(textOf(t.item->boxlooted), "Box(es) looted: 4/5 (40 points)");
        EXPECT_EQ(textOf(t.item->pointkillzombie), "Zombie(s) killed today: 7 (7 point)");
        EXPECT_EQ(textOf(t.item->point), "Point: 87");
        EXPECT_EQ(textOf(t.item->daysurvive), "Days Survived: 3");
        EXPECT_EQ(textOf(t.item->statusmakanan), c.foodText);
        EXPECT_EQ(t.item->statusmakanan->color, c.colour);
        t.town->resulting(false);
        frames(1);
    }
}

} // namespace
