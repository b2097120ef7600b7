// Reloads: from the reserve, shell by shell paced by the shell clip with the pump at the end, the
// pistol's endless reserve, and the refusals.
#include "weapons/WeaponFixture.h"

using namespace holdout;
using namespace holdout::test;

namespace {

// Adds a step counter for reloads to the fixture, so that tests can compare the time a reload
// takes with the weapon's settings.
class Reloading : public WeaponFixture {
protected:
    // Steps until the reload is done; how many it took.
    int stepsUntilLoaded(int limit = 1000) {
        int n = 0;
        // The limit keeps a reload that never ends from hanging the test; the count returned is
        // then far too large and fails the caller's timing check.
        while (weapon->isReloading() && n < limit) {
            steps(1);
            ++n;
        }
        return n;
    }
};

// A reload moves the smaller of the gap in the magazine of 30 and the reserve. With 10 loaded and
// 90 carried the gap is 20, leaving 30 and 70; with 0 and 12 all twelve move. The pistol fills its
// gap whatever it carries.
TEST_F(Reloading, RoundsComeFromTheReserveAndASmallReserveFillsPartly) {
    struct Case {
        bool pistol;
        int magazine, carried;
        int magazineAfter, carriedAfter;
    };
    const Case cases[] = {
        {false, 0, 12, 12, 0},   // the reserve runs dry
        {false, 10, 90, 30, 70}, // the gap is filled
        {true, 0, 0, 30, 0},     // the pistol never runs out, and its reserve is not touched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pistol " << c.pistol << " " << c.magazine << "+" << c.carried);
        startAfresh();
        weapon->Secondaryweapon = c.pistol;
        // Two cases start with an empty magazine, which would otherwise start a reload before the
        // one asked for below.
        weapon->reloadAutomatically = false;
        weapon->currentAmmo = c.magazine;
        weapon->currentcarry = c.carried;
        weapon->reloadTime = 1.f;
        weapon->rateOfFire = 10.f;
        ready();
        system->reload();
        EXPECT_TRUE(weapon->isReloading());
        const int took = stepsUntilLoaded();
        // 1.1 s is 55 steps, and the tolerance allows about two steps either way.
        EXPECT_NEAR(took * kStep, 1.f + 0.1f, 0.05f) << "reloadTime plus one shot interval";
        EXPECT_EQ(weapon->currentAmmo, c.magazineAfter);
        EXPECT_EQ(weapon->currentcarry, c.carriedAfter);
    }
}

TEST_F(Reloading, IsRefusedWhenFullOrWithNoReserve) {
    SceneObject& owner = *weapon->object().parent();
    auto& heard = owner.addComponent<MessageRecorder>();
    weapon->reloadSound = SoundClip::make("reload", 1000, std::vector<float>(100, 0.1f));
    ready();
    // Whatever was announced during set-up must not count as a reload message.
    heard.got.clear();
    weapon->Reload(); // full
    EXPECT_FALSE(weapon->isReloading());
    // The magazine now has room, so only the empty reserve can be the reason for refusing.
    weapon->currentAmmo = 3;
    weapon->currentcarry = 0;
    weapon->Reload(); // nothing to load
    EXPECT_FALSE(weapon->isReloading());
    EXPECT_TRUE(heard.got.empty()) << "no OnOrdnaxReload for a refused reload";
    EXPECT_EQ(weapon->audio()->playingOneShots(), 0);
    // The same recorder and sound now answer to a reload that is accepted, which shows that the
    // silence before came from the refusals.
    weapon->currentcarry = 5;
    weapon->Reload();
    ASSERT_EQ(heard.got.size(), 1u);
    EXPECT_EQ(heard.got[0].first, "OnOrdnaxReload");
    EXPECT_EQ(weapon->audio()->playingOneShots(), 1);
}

// Loading 6 - 2 = 4 shells at half a second each puts the pump at 2 s and takes the reserve from
// 20 to 16. The first shell sounds inside Reload(), before the loop starts counting, so only three
// are seen there.
TEST_F(Reloading, ShellByShellIsPacedByTheShellClipAndEndsWithThePump) {
    // Half-second shells, 6 in the tube, 2 left: -1.5 s on the timer, four shells, pump at 2 s.
    weapon->reloadonebyone = true;
    weapon->reloadAutomatically = false;
    weapon->ammoCapacity = 6;
    weapon->currentAmmo = 2;
    weapon->currentcarry = 20;
    weapon->rateOfFire = 10.f;
    weapon->reloadSound = SoundClip::make("shell in", 1000, std::vector<float>(50, 0.1f));
    ready();
    weapon->Reload();
    std::vector<int> shellSteps;
    int pumpStep = -1;
    // 150 steps are 3 s, well past the pump, so a shell too many would be counted as well.
    for (int i = 1; i <= 150; ++i) {
        // A new shell shows as a rise in the number of playing sounds across one step, so the
        // count has to be taken just before stepping.
        const int before = weapon->audio()->playingOneShots();
        steps(1);
        if (weapon->audio()->playingOneShots() > before) shellSteps.push_back(i);
        // Keeps only the first step in which the pump plays. If it never plays, the -1 stays and
        // fails the timing check.
        if (pumpStep < 0 && pumpSound->isPlaying()) pumpStep = i;
    }
    EXPECT_EQ(shellSteps.size(), 3u) << "three more shells after the first, at 0.5, 1.0 and 1.5 s";
    EXPECT_NEAR(pumpStep * kStep, 2.f, 0.05f);
    EXPECT_EQ(weapon->currentAmmo, 6);
    EXPECT_EQ(weapon->currentcarry, 16);
}

TEST_F(Reloading, HoldingFireWithAnEmptyReserveDryFiresEveryShot) {
    weapon->currentAmmo = 0;
    weapon->currentcarry = 0;
    weapon->rateOfFire = 10.f;
    weapon->burstRate = 1000;
    weapon->dryFireSound = SoundClip::make("click", 1000, std::vector<float>(20, 0.1f));
    ready();
    // 30 steps are 0.6 s, several shot intervals of 0.1 s, so the trigger is tried repeatedly and
    // each try has to leave the magazine, the reload state and the relay untouched.
    holdFire(30);
    EXPECT_FALSE(weapon->isReloading());
    EXPECT_EQ(weapon->currentAmmo, 0);
    EXPECT_TRUE(relay->taken.empty());
}

// The total is magazine plus reserve, 30 + 90 = 120. It goes to the one counter that weaponnow
// selects: 0 rifle, 1 shotgun, 2 sniper. A 3 selects none, and a pistol writes nothing even when
// weaponnow is 0.
TEST_F(Reloading, TheBooksWriteTheMainWeaponsTotalButNeverThePistols) {
    struct Case {
        int weaponnow;
        bool pistol;
        int rifle, shotgun, sniper;
    };
    const Case cases[] = {
        {0, false, 120, -1, -1}, {1, false, -1, 120, -1}, {2, false, -1, -1, 120}, {3, false, -1, -1, -1},
        {0, true, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "weaponnow " << c.weaponnow << " pistol " << c.pistol);
        startAfresh();
        nilaiplayer.weaponnow = c.weaponnow;
        // -1 marks a counter as not written, since no total here can come to that value.
        nilaiplayer.jumlahpelururifle = nilaiplayer.jumlahpelurushotgun = nilaiplayer.jumlahpelurusniper = -1;
        weapon->Secondaryweapon = c.pistol;
        system->weapons.resize(4); // the slot weaponnow names must exist for the switch
        // All slots share the fixture's weapon, so whichever index weaponnow holds, the weapon
        // under test is the one in use.
        for (size_t i = 1; i < 4; ++i) system->weapons[i] = system->weapons[0];
        ready();
        steps(1);
        EXPECT_EQ(nilaiplayer.jumlahpelururifle, c.rifle);
        EXPECT_EQ(nilaiplayer.jumlahpelurushotgun, c.shotgun);
        EXPECT_EQ(nilaiplayer.jumlahpelurusniper, c.sniper);
    }
}

} // namespace
