// The pieces of the weapons and the controls the town talks to: switching weapons by slot, and
// letting go of a touch field.
#include "town/TownFixture.h"

using namespace holdout;
using namespace holdout::test;

namespace {

// These tests call the weapon system and the touch field directly and check what the town shows or
// stops in response. Each begins a day with a chosen main weapon, since the meaning of a weapon
// slot depends on it.
class Links : public TownFixture {
protected:
    // weaponnow is set after continuedGame, which fills the record, and before startDay, which
    // reads it.
    void begin(int weaponnow) {
        continuedGame(nilaiplayer);
        nilaiplayer.weaponnow = weaponnow;
        startDay();
    }
    // This reads each weapon's own active flag in slot order, so a test can check that exactly one
    // is switched on.
    std::vector<bool> weaponsShown() const {
        std::vector<bool> out;
        for (const Weapon* w : t.weapon) out.push_back(w->object().activeFlag());
        return out;
    }
};

TEST_F(Links, MainWeaponSlotsMeanTheEquippedOne) {
    struct Case {
        int weaponnow;
        int asked;
        int shown;
    };
    // Slots 0 to 2 all lead to the equipped main weapon: with weaponnow 1, asking for 2 still
    // shows 1. Slot 3 is the pistol, and with weaponnow 3 even slot 0 gives the pistol.
    const Case cases[] = {
        {1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {1, 3, 3}, {3, 0, 3}, {2, 1, 2}, {0, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "weaponnow " << c.weaponnow << " asked " << c.asked);
        begin(c.weaponnow);
        ASSERT_TRUE(t.weapons->receiveMessage("SetActiveWeapon", c.asked));
        EXPECT_EQ(t.weapons->shownIndex(), c.shown);
        std::vector<bool> expected(4, false);
        expected[static_cast<size_t>(c.shown)] = true;
        EXPECT_EQ(weaponsShown(), expected);
    }
}

TEST_F(Links, ASlotOutsideTheListIsReportedAndChangesNothing) {
    begin(1);
    // Emptying the log first keeps messages from the day's start out of the count.
    log->clear();
    t.weapons->SetActiveWeapon(7);
    EXPECT_EQ(warnings("Tried to switch to a weapon that does not exist."), 1);
    EXPECT_EQ(t.weapons->shownIndex(), 1);
    EXPECT_EQ(weaponsShown(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(Links, ASecondWeaponSystemIsReportedAndIgnored) {
    begin(0);
    log->clear();
    // The newcomer only logs; the shared pointer must keep naming the first system, which the rest
    // of the town uses.
    engine->createObject("Second Weapons").addComponent<WeaponSystem>();
    EXPECT_EQ(log->count("more than one instance found"), 1);
    EXPECT_EQ(WeaponSystem::sgtweaponsystem.get(), t.weapons);
}

TEST_F(Links, ReleasingATouchFieldStopsItsActAndZeroesTheLook) {
    begin(0);
    SceneObject* box = boxNamed("ammo(copy)");
    walkTo(*box);
    struct Case {
        int tipe;
        const char* what;
    };
    // One field is reused with a different tipe each time, so every pass must start the same
    // activities afresh.
    for (const Case& c : {Case{1, "fire"}, Case{2, "loot"}, Case{3, "medkit"}, Case{0, "look"}}) {
        SCOPED_TRACE(c.what);
        FixedTouchField& field = *t.lookArea;
        field.tipe = c.tipe;
        PointerEvent press;
        press.pointerId = 2;
        press.position = {300.f, 200.f};
        field.onPointerPressed(press);
        EXPECT_TRUE(field.Pressed);
        EXPECT_EQ(field.PointerId, 2);
        EXPECT_EQ(field.PointerOld, vec2(300.f, 200.f));
        nilaiplayer.lagitembak = nilaiplayer.suaratembak = true;
        nilaiplayer.inputanx = 9.f;
        nilaiplayer.inputany = 7.f;
        field.TouchDist = {9.f, 7.f};
        // Firing, opening a box and using a medkit all run at once, so the checks show that a
        // release stops only the act of its own tipe.
        t.town->ubahtekanambil(true);
        frames(10); // the take button fills the loot bar meanwhile
        nilaiplayer.health = 50.f;
        nilaiplayer.jumlahmedkit = 1;
        t.town->pakaimedkit();
        t.town->pakaimedkit();

        field.onPointerReleased(press);
        EXPECT_FALSE(field.Pressed);
        EXPECT_EQ(field.TouchDist, vec2(0.f));
        EXPECT_EQ(nilaiplayer.inputanx, 0.f);
        EXPECT_EQ(nilaiplayer.inputany, 0.f);
        // Only tipe 1 clears the firing flags, whereas the look input above is zeroed for every
        // tipe.
        EXPECT_EQ(nilaiplayer.lagitembak, c.tipe != 1);
        EXPECT_EQ(nilaiplayer.suaratembak, c.tipe != 1);
        EXPECT_EQ(shown(t.item->castloot), c.tipe != 2) << "a loot field's release cancels the opening";
        EXPECT_EQ(shown(t.item->castmedkit), c.tipe != 3) << "a medkit field's release stops the use";
        // Whatever the release left running is stopped here, or it would carry over into the next
        // pass.
        t.town->ubahtekanambil(false);
        t.town->batalmedkit();
        frames(1);
    }
}

} // namespace
