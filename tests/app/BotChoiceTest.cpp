// The scripted player's choices that need no town: the gun for a fight at a given range, the
// guns named in the day line, and the gun it carries out of the shop.
#include "app/BotArms.h"
#include "app/ScriptedPlayer.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using G = GunSlot;

// Each row is one call to gunFor: the main gun carried, whether it is dry, the gun now in hand,
// the distance and the gun that must come out. No scene or engine is needed, so a failing row
// points at the choice itself.
TEST(BotChoice, TheGunSuitsTheRangeAndThePistolStandsInForADryMainWeapon) {
    struct Case {
        const char* name;
        G main;
        bool dry;
        // The gun in hand matters between two marks, so small changes of distance near a limit do
        // not cause a swap each time. At 12 a shotgun in hand stays out but a pistol in hand is
        // not put away for it; by 15 even the shotgun in hand gives way.
        G shown;
        float distance;
        G want;
    };
    const Case cases[] = {
        {"no main weapon: the pistol, near or far", G::Pistol, false, G::Pistol, 3.f, G::Pistol},
        {"no main weapon, far", G::Pistol, false, G::Pistol, 25.f, G::Pistol},
        {"the rifle at any range", G::Rifle, false, G::Rifle, 2.f, G::Rifle},
        {"the rifle far off", G::Rifle, false, G::Pistol, 27.f, G::Rifle},
        {"a dry rifle: the pistol", G::Rifle, true, G::Rifle, 5.f, G::Pistol},
        {"the shotgun close in", G::Shotgun, false, G::Pistol, 6.f, G::Shotgun},
        {"the shotgun's reach: further off the pistol", G::Shotgun, false, G::Pistol, 12.f, G::Pistol},
        {"the shotgun out stays out a little further", G::Shotgun, false, G::Shotgun, 12.f, G::Shotgun},
        {"the shotgun out is put away well beyond its reach", G::Shotgun, false, G::Shotgun, 15.f, G::Pistol},
        {"a dry shotgun: the pistol even close in", G::Shotgun, true, G::Shotgun, 3.f, G::Pistol},
        {"the sniper rifle at range", G::Sniper, false, G::Pistol, 20.f, G::Sniper},
        {"the sniper rifle close in: the pistol", G::Sniper, false, G::Pistol, 5.f, G::Pistol},
        {"the sniper rifle out stays out a little nearer", G::Sniper, false, G::Sniper, 9.f, G::Sniper},
        {"between the marks the pistol out stays out", G::Sniper, false, G::Pistol, 9.f, G::Pistol},
        {"a dry sniper rifle: the pistol at range", G::Sniper, true, G::Sniper, 20.f, G::Pistol},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gunFor(c.main, c.dry, c.shown, c.distance), c.want);
    }
    EXPECT_TRUE(throughScope(G::Sniper));
    for (const G other : {G::Rifle, G::Shotgun, G::Pistol}) EXPECT_FALSE(throughScope(other));
}

TEST(BotChoice, TheDayLineNamesTheGunsThatFiredInSlotOrder) {
    struct Case {
        // Counts by slot: rifle, shotgun, sniper, pistol. A single shot is enough for a gun to be
        // named, and the count itself does not show in the text.
        std::array<int, kGunSlots> shots;
        const char* line;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, "none"},
        {{0, 0, 0, 12}, "pistol"},
        {{40, 0, 0, 3}, "rifle+pistol"},
        {{0, 5, 0, 30}, "shotgun+pistol"},
        {{0, 0, 7, 0}, "sniper"},
        {{1, 1, 1, 1}, "rifle+shotgun+sniper+pistol"},
    };
    for (const Case& c : cases) EXPECT_EQ(gunList(c.shots), c.line);
}

TEST(BotChoice, TheShopTriesANewGunThenTheRifleForTheQuestThenTakesTurns) {
    struct Case {
        const char* name;
        // Rifle, shotgun and sniper in that order; the pistol has no entry.
        std::array<bool, 3> owned;
        // Index into owned of the gun just bought, or -1 for none. The carry field uses the same
        // numbering, with -1 when there is no gun to take.
        int bought;
        bool questAhead;
        int day;
        int carry;
    };
    // Turns go by the day modulo the number of guns owned, counted over the owned guns alone. Day
    // 8 with three guns gives 8 % 3 = 2, the sniper rifle. Day 5 with only the shotgun and sniper
    // gives 5 % 2 = 1, the second owned gun, which is index 2.
    const Case cases[] = {
        {"nothing owned", {false, false, false}, -1, false, 3, -1},
        {"the rifle just bought", {true, false, false}, 0, false, 1, 0},
        {"the shotgun just bought beats the quest", {true, true, false}, 1, true, 4, 1},
        {"the quest ahead: the rifle", {true, true, true}, -1, true, 5, 0},
        {"the quest ahead without the rifle: turns", {false, true, true}, -1, true, 5, 2},
        {"turns, day 4 of two guns", {true, true, false}, -1, false, 4, 0},
        {"turns, day 5 of two guns", {true, true, false}, -1, false, 5, 1},
        {"turns, day 8 of three guns", {true, true, true}, -1, false, 8, 2},
        {"one gun owned", {false, false, true}, -1, false, 7, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shopChoice(c.owned, c.bought, c.questAhead, c.day), c.carry);
    }
}

} // namespace
} // namespace holdout
