// Medkits: a six-second hold uses one, one per press.
#include "town/TownFixture.h"

using namespace holdout;
using namespace holdout::test;

namespace {

// Drives the medkit hold through the town's heal button and checks what it does to the player and
// the HUD. Each test calls begin to set health and medkits and start the day, then press, and lets
// game time run. Results are read from the shared nilaiplayer and from the cast bar, whose value
// is the seconds held so far. A finished hold costs one medkit and adds 13 health, up to 100.
class Medkits : public TownFixture {
protected:
    void begin(float health, int medkits) {
        continuedGame(nilaiplayer);
        nilaiplayer.health = health;
        nilaiplayer.jumlahmedkit = medkits;
        startDay();
    }
    // Only sets the held flag, so the hold advances when the test runs time afterwards.
    void press() { t.heal->held = true; }
    void release() {
        t.heal->held = false;
        t.town->receiveMessage("batalmedkit", {});
    }
};

TEST_F(Medkits, HoldingSixSecondsUsesOneAndHealsUpToAHundred) {
    struct Case {
        float health;
        int medkits;
        float after;
        int left;
    };
    const Case cases[] = {
        {95.f, 2, 100.f, 1}, // five were missing; the medkit is spent all the same
        {50.f, 1, 63.f, 0},
        {100.f, 2, 100.f, 2}, // full health: nothing happens
        {50.f, 0, 50.f, 0},   // none to use
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.health << " with " << c.medkits);
        begin(c.health, c.medkits);
        // A case uses a medkit exactly when its count should change: 2 to 1 does, 2 to 2 at full
        // health does not, and then bar, sound and animation must stay off.
        const bool uses = c.left != c.medkits;
        press();
        seconds(3);
        EXPECT_EQ(shown(t.item->castmedkit), uses);
        EXPECT_EQ(t.item->suaramedkit->enabled(), uses);
        EXPECT_EQ(animBool(t.item->itemmedkit, "use"), uses);
        if (uses) {
            EXPECT_NEAR(sliderValue(t.item->castmedkit), 3.f, 0.03f);
        }
        // Together with the first 3 seconds this makes 6.1, just past the six that are needed. 95
        // + 13 would be 108, so that case also shows the cap at 100.
        seconds(3.1);
        EXPECT_EQ(nilaiplayer.health, c.after);
        EXPECT_EQ(nilaiplayer.jumlahmedkit, c.left);
        EXPECT_EQ(textOf(t.item->medkit), std::to_string(c.left));
        EXPECT_FALSE(shown(t.item->castmedkit));
        EXPECT_FALSE(t.item->suaramedkit->enabled());
        release();
    }
}

TEST_F(Medkits, OnePressUsesOneMedkitHoweverLongItIsHeld) {
    begin(40.f, 2);
    press();
    // Long enough for two full holds with two medkits, so a hold that restarted by itself would
    // leave 0 medkits and 66 health.
    seconds(12);
    EXPECT_EQ(nilaiplayer.jumlahmedkit, 1);
    EXPECT_EQ(nilaiplayer.health, 53.f);
    release();
    press();
    seconds(6.1);
    EXPECT_EQ(nilaiplayer.jumlahmedkit, 0);
    EXPECT_EQ(nilaiplayer.health, 66.f);
}

TEST_F(Medkits, ReleasingEarlyDiscardsTheProgress) {
    begin(40.f, 2);
    press();
    seconds(5);
    release();
    press();
    // Ten seconds held in total, but never six in one press. Progress kept across the release
    // would have spent a medkit.
    seconds(5);
    EXPECT_EQ(nilaiplayer.jumlahmedkit, 2);
    EXPECT_NEAR(sliderValue(t.item->castmedkit), 5.f, 0.03f);
}

TEST_F(Medkits, CompletingAtZeroHealthSpendsTheMedkitAndEndsTheGame) {
    begin(40.f, 2);
    // Set after the day has started with 40, so the player is at zero only when the hold
    // completes.
    nilaiplayer.health = 0.f;
    press();
    seconds(6.1);
    EXPECT_EQ(nilaiplayer.jumlahmedkit, 1);
    EXPECT_TRUE(nilaiplayer.lose);
    EXPECT_EQ(nilaiplayer.health, 0.f);
}

TEST_F(Medkits, TheBarStandsStillWhileTimeIsFrozen) {
    begin(40.f, 2);
    press();
    seconds(2);
    walkTo(*t.door);
    nilaiplayer.adaambilmakanan = true;
    t.town->interaksi(); // the results panel freezes time
    ASSERT_EQ(engine->time().timeScale(), 0.f);
    // Read once time is frozen, not assumed to be 2, since the hold may go on during the walk to
    // the door.
    const float before = sliderValue(t.item->castmedkit);
    seconds(10);
    EXPECT_EQ(sliderValue(t.item->castmedkit), before);
    EXPECT_EQ(nilaiplayer.jumlahmedkit, 2);
}

} // namespace
