// The weapon system: the switch button alternates between the main weapon and the pistol, each
// switch is announced, showing another weapon than the scoped one ends aiming, and only the
// shown main weapon writes its total.
#include "weapons/ScopeView.h"
#include "weapons/WeaponFixture.h"

#include <algorithm>

using namespace holdout;
using namespace holdout::test;

namespace {

// A scope that records what the weapons ask of it.
struct ScopeRecorder : ComponentOf<ScopeRecorder>, ScopeView {
    Ref<Component> weapon;
    std::vector<bool> views;
    int lowered = 0;
    void kondisikanpenglihatan(bool value) override { views.push_back(value); }
    // Clears the aim flag as well as counting, so a test can see the call both in lowered and in
    // lagibidik.
    void lowerScope() override {
        ++lowered;
        nilaiplayer.lagibidik = false;
    }
    const Component* scopedWeapon() const override { return weapon.get(); }
};

// Adds three guns to the base fixture's rack, so the slots are 0 the plain gun, 1 the shotgun, 2
// the sniper rifle and 3 the pistol. The slot numbers in the tests below rest on the order of the
// names in SetUp().
class Switching : public WeaponFixture {
protected:
    // startAfresh() reaches this override through the virtual call, so each table case gets all
    // four guns and a new scope; pointers taken before it are stale afterwards.
    void SetUp() override {
        WeaponFixture::SetUp();
        SceneObject& rack = *weapon->object().parent();
        for (const char* name : {"Shotgun", "Sniper Rifle", "Pistol"}) {
            SceneObject& gun = engine->createObject(name, &rack);
            Weapon& w = gun.addComponent<Weapon>();
            w.type = WeaponType::Raycast;
            w.ammoCapacity = w.currentAmmo = 10;
            w.currentcarry = 40;
            w.Secondaryweapon = std::string(name) == "Pistol";
            system->weapons.emplace_back(gun);
        }
        scope = &rack.addComponent<ScopeRecorder>();
        scope->weapon = Ref<Component>(weaponAt(2));
        system->scope = Ref<Component>(*scope);
    }
    Weapon* weaponAt(int slot) const { return system->weapons[static_cast<size_t>(slot)]->getComponent<Weapon>(); }
    ScopeRecorder* scope = nullptr;
};

TEST_F(Switching, NextAndPreviousAlternateBetweenTheMainWeaponAndThePistol) {
    struct Case {
        int weaponnow;
        bool next;
        std::vector<int> shown; // after each of four presses
    };
    const Case cases[] = {
        {1, true, {3, 1, 3, 1}}, {2, true, {3, 2, 3, 2}}, {0, true, {3, 0, 3, 0}},
        {1, false, {3, 1, 3, 1}}, {3, true, {3, 3, 3, 3}}, // no main weapon: the pistol stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "weaponnow " << c.weaponnow << (c.next ? " next" : " previous"));
        // Must be set before ready(), whose frame runs the set-ups that pick the starting weapon.
        // With 1, the shotgun is up first and four presses give 3, 1, 3, 1.
        nilaiplayer.weaponnow = c.weaponnow;
        ready();
        std::vector<int> shown;
        for (int i = 0; i < 4; ++i) {
            c.next ? system->NextWeapon() : system->PreviousWeapon();
            shown.push_back(system->shownIndex());
        }
        EXPECT_EQ(shown, c.shown);
        startAfresh();
    }
}

TEST_F(Switching, EveryAcceptedSwitchIsAnnouncedAndAWrongSlotIsNot) {
    SceneObject& rack = *weapon->object().parent();
    auto& heard = rack.addComponent<MessageRecorder>();
    ready();
    // Drops what the set-up frame sent, so the counts and got[0] below concern the three calls
    // only.
    heard.got.clear();
    system->SetActiveWeapon(3);
    system->SetActiveWeapon(0);
    // Slots run from 0 to 3, so 7 is refused: it leaves one log line and adds nothing to either
    // count, which both stay at 2.
    system->SetActiveWeapon(7);
    // The shown weapon's stopped beam is heard too, once per accepted switch.
    const auto heardOf = [&](std::string_view name) {
        return std::count_if(heard.got.begin(), heard.got.end(), [&](const auto& m) { return m.first == name; });
    };
    EXPECT_EQ(heardOf("OnOrdnaxSwitch"), 2);
    EXPECT_EQ(heardOf("OnOrdnaxStopBeaming"), 2);
    ASSERT_FALSE(heard.got.empty());
    EXPECT_EQ(heard.got[0].first, "OnOrdnaxSwitch") << "announced before anything is shown";
    EXPECT_EQ(logged("Tried to switch to a weapon that does not exist."), 1);
}

TEST_F(Switching, ShowingThePistolEndsAimingButTheScopedRifleKeepsIt) {
    nilaiplayer.weaponnow = 2;
    ready();
    nilaiplayer.lagibidik = true;
    system->SetActiveWeapon(2);
    EXPECT_TRUE(nilaiplayer.lagibidik);
    EXPECT_EQ(scope->lowered, 0);
    system->SetActiveWeapon(3);
    EXPECT_FALSE(nilaiplayer.lagibidik) << "no aim flag left set under the pistol";
    EXPECT_EQ(scope->lowered, 1);
}

TEST_F(Switching, TheScopeStepsOnlyForItsOwnWeaponAndOnlyWhileStillAiming) {
    nilaiplayer.weaponnow = 2;
    ready();
    // Holds the trigger for 10 steps of 0.02 s, 0.2 s in all. The 60 steps run after a pull last
    // 1.2 s, enough to pass the second after which the view returns.
    const auto pull = [&] {
        nilaiplayer.lagitembak = true;
        steps(10);
        nilaiplayer.lagitembak = false;
    };
    system->SetActiveWeapon(3);
    // Set after the switch, since showing the pistol lowers the scope and would clear it.
    nilaiplayer.lagibidik = true;
    pull();
    steps(60);
    EXPECT_TRUE(scope->views.empty()) << "the pistol's shots never touch the scope";

    system->SetActiveWeapon(2);
    nilaiplayer.lagibidik = true;
    pull();
    steps(60);
    ASSERT_FALSE(scope->views.empty());
    EXPECT_FALSE(scope->views.front()) << "a shot lowers the view";
    EXPECT_TRUE(scope->views.back()) << "and a second later it is back";

    // Forgets the first pull's views, whose closing true would fail the loop below.
    scope->views.clear();
    pull();
    nilaiplayer.lagibidik = false; // the player lowers the scope within the second
    steps(60);
    ASSERT_FALSE(scope->views.empty());
    for (bool view : scope->views) EXPECT_FALSE(view) << "the view does not come back";
}

TEST_F(Switching, OnlyTheShownMainWeaponWritesTheGlobalRoundCount) {
    nilaiplayer.weaponnow = 1;
    ready();
    system->SetActiveWeapon(1);
    // With 10 rounds in the magazine and 7 carried, the total written is 17.
    weaponAt(1)->currentcarry = 7;
    steps(1);
    EXPECT_EQ(nilaiplayer.jumlahpelurushotgun, 17);
    system->SetActiveWeapon(3);
    // A write now would give 10 + 2 = 12, so an unchanged 17 shows that the hidden shotgun wrote
    // nothing.
    weaponAt(1)->currentcarry = 2;
    steps(2);
    EXPECT_EQ(nilaiplayer.jumlahpelurushotgun, 17) << "a hidden weapon keeps its books still";
}

} // namespace
