// The firing control, step by step: rate of fire, the three ways of pulling the trigger, warm-up,
// accuracy, and the reload that an empty magazine starts by itself.
#include "weapons/WeaponFixture.h"

using namespace holdout;
using namespace holdout::test;

namespace {

using Firing = WeaponFixture;

// Shots expected are the held steps divided by the steps in one interval. At rate 2 the interval
// is 0.5 s, which is four steps of 0.125 s, so 16 held steps give 4 shots. At rate 0 the interval
// of 0.01 s is shorter than a step, and a step still fires only once.
TEST_F(Firing, HeldFireShootsOncePerWholeStepsOfTheShotInterval) {
    struct Case {
        float rate;
        float step;
        int held;
        int shots;
    };
    const Case cases[] = {
        {2.f, 0.125f, 16, 4},  // every 4th step
        {0.f, 0.02f, 10, 10},  // no rate: 0.01 s, so every step
        {10.f, 0.05f, 20, 10}, // every 2nd step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rate " << c.rate << " step " << c.step);
        startAfresh();
        // The step length goes in before ready(), so every step counted by holdFire has the length
        // of the case.
        engine->time().setStepLength(c.step);
        weapon->rateOfFire = c.rate;
        // A burst of 1000 cannot run out within 20 held steps, so no burst pause mixes into the
        // count.
        weapon->burstRate = 1000;
        ready();
        EXPECT_FLOAT_EQ(weapon->shotInterval(), c.rate == 0.f ? 0.01f : 1.f / c.rate);
        EXPECT_EQ(holdFire(c.held), c.shots);
    }
}

// At rate 50 an automatic weapon would shoot on each of the 20 steps, so a count of one can only
// come from the trigger staying disarmed while held.
TEST_F(Firing, SemiAutomaticShootsOncePerHoldAndReArmsWhenTheFireFieldIsLetGo) {
    weapon->autoFire = Auto::Semi;
    weapon->rateOfFire = 50.f;
    ready();
    EXPECT_EQ(holdFire(20), 1) << "one shot per hold";
    EXPECT_FALSE(weapon->isArmed());
    letGo();
    // Re-arming is seen in a step, not in letGo() itself, so one step has to pass before the
    // check.
    steps(1);
    EXPECT_TRUE(weapon->isArmed()) << "letting go of the touch field re-arms; it raises no Fire button-up";
    EXPECT_EQ(holdFire(20), 1);
}

// Three shots take three steps, then a pause of 1 s takes 50 more. Forty held steps therefore end
// inside the first pause with 3 shots, while 60 reach past it and fit a second burst, 6 in all.
TEST_F(Firing, ABurstPausesAfterItsShotsAndNoPauseMeansNone) {
    struct Case {
        float pause;
        int held;
        int shots;
    };
    // Rate 50 at 0.02 s: a shot every step while the gate is open.
    const Case cases[] = {{1.f, 40, 3}, {1.f, 60, 6}, {0.f, 40, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pause " << c.pause << " held " << c.held);
        startAfresh();
        weapon->rateOfFire = 50.f;
        weapon->burstRate = 3;
        weapon->burstPause = c.pause;
        // A magazine of 100 outlasts the longest run of 40 shots, so the automatic reload cannot
        // cut a case short.
        weapon->ammoCapacity = weapon->currentAmmo = 100;
        ready();
        EXPECT_EQ(holdFire(c.held), c.shots);
    }
}

TEST_F(Firing, WarmUpChargesWhileHeldFiresOnReleaseAndCancelDropsIt) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancel held" : "plain release");
        startAfresh();
        weapon->warmup = true;
        weapon->maxWarmup = 2.f;
        weapon->powerMultiplier = 2.f;
        weapon->allowCancel = true;
        ready();
        // 75 steps of 0.02 s charge about 1.5 s, below maxWarmup, so the cap plays no part in the
        // expected value.
        EXPECT_EQ(holdFire(75), 0) << "charging fires nothing";
        // Read before the release, because both a shot and a cancel put the charge back to zero.
        const float charged = weapon->charge(); // grows only while the gate is open
        EXPECT_NEAR(charged, 1.5f, 0.1f);
        // Escape has to go down while fire is still held, since the release is what would shoot.
        if (cancel) engine->service<Input>().keyDown(Key::Escape);
        letGo();
        steps(2);
        if (cancel) {
            EXPECT_EQ(weapon->currentAmmo, 30);
            EXPECT_TRUE(relay->taken.empty());
        } else {
            EXPECT_EQ(weapon->currentAmmo, 29) << "one shot per release";
            ASSERT_EQ(relay->taken.size(), 1u);
            // With a charge of 1.5 this is 10 * 1.5 * 2 = 30.
            EXPECT_NEAR(relay->taken[0], 10.f * charged * 2.f, 0.01f) << "damage times charge times multiplier";
        }
        EXPECT_EQ(weapon->charge(), 0.f);
    }
}

TEST_F(Firing, AccuracyStartsWidestRecoversTowardsRestAndDropsPerPellet) {
    weapon->accuracy = 80.f;
    weapon->accuracyRecoverRate = 10.f; // a fifth of the way back per step
    weapon->accuracyDropPerShot = 5.f;
    weapon->shotPerRound = 4;
    weapon->rateOfFire = 1.f;
    ready();
    // The bound is 20. One step of recovery from zero gives 16 and two would give 28.8, so the
    // weapon has to be read straight after ready().
    EXPECT_LT(weapon->currentAccuracyNow(), 80.f * 0.25f) << "a fresh hitscan weapon starts at its widest";
    steps(60);
    EXPECT_NEAR(weapon->currentAccuracyNow(), 80.f, 0.01f);
    holdFire(1);
    letGo();
    // Four drops leave 60 and one step wins back a fifth of the lost 20, giving 64, just under the
    // bound of 65. A single drop for the whole shot would leave at least 75 and fail.
    EXPECT_LT(weapon->currentAccuracyNow(), 80.f - 4 * 5.f + 5.f) << "four pellets, four drops, a step of recovery";
    steps(60);
    EXPECT_NEAR(weapon->currentAccuracyNow(), 80.f, 0.01f);
}

TEST_F(Firing, AnEmptyMagazineReloadsByItselfAndShootsAgainAfterTheReload) {
    weapon->rateOfFire = 50.f;
    weapon->burstRate = 1000;
    weapon->ammoCapacity = weapon->currentAmmo = 3;
    weapon->reloadTime = 1.f;
    ready();
    EXPECT_EQ(holdFire(3), 3);
    EXPECT_TRUE(weapon->isReloading()) << "started in the tick that emptied the magazine";
    int held = 0;
    // Fire stays held throughout, one step at a time, so the loop both times the reload and shows
    // that it blocks shots. The limit of 200 ends the loop if the reload never does.
    while (weapon->isReloading() && held < 200) {
        EXPECT_EQ(holdFire(1), 0) << "nothing fires during the reload";
        ++held;
    }
    EXPECT_NEAR(held * kStep, 1.f + 0.02f, 0.045f) << "reloadTime plus a shot interval, in whole steps";
    // Three rounds went from the reserve of 90 into the magazine.
    EXPECT_EQ(weapon->currentcarry, 87);
    EXPECT_GE(holdFire(2), 1) << "the magazine refilled and firing goes on";
}

TEST_F(Firing, RemoteFireAnnouncesItselfThenShootsAfterTheDelay) {
    SceneObject& owner = *weapon->object().parent();
    auto& heard = owner.addComponent<MessageRecorder>();
    weapon->playerWeapon = false;
    weapon->delayBeforeFire = 0.2f;
    ready();
    waitForGate();
    // Messages from the set-up are dropped, so the first entry can only come from RemoteFire().
    heard.got.clear();
    weapon->RemoteFire();
    ASSERT_FALSE(heard.got.empty());
    // No step has run since the call, so the announcement is sent from within RemoteFire() and not
    // by a later update.
    EXPECT_EQ(heard.got[0].first, "OnOrdnaxFire");
    EXPECT_EQ(weapon->currentAmmo, 30) << "nothing before the delay";
    // The delay of 0.2 s is ten steps; two more leave room for rounding.
    steps(12);
    EXPECT_EQ(weapon->currentAmmo, 29);
    EXPECT_EQ(relay->taken.size(), 1u);
}

} // namespace
