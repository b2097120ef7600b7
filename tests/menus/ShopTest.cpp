// The weapon shop as a player uses it between days: prices, buying, equipping, the developer
// balance, and the start of the next day.
#include "MenuFixture.h"

#include "menus/mainmenu.h"
#include "menus/shopmanager.h"

using namespace holdout;
using namespace holdout::test;

namespace {

constexpr const char* kCanvas = "Shop Canvas";
constexpr const char* kPrice = "Shop Canvas/Price";
constexpr const char* kPoints = "Shop Canvas/Points";
constexpr const char* kBuy = "Shop Canvas/Buy";
constexpr const char* kEquip = "Shop Canvas/Equip";
constexpr const char* kStart = "Shop Canvas/Start Day";
const std::string kCards[] = {"Shop Canvas/RIFLE", "Shop Canvas/SHOTGUN", "Shop Canvas/SNIPER RIFLE"};

struct Weapon {
    int number;
    int price; // at full price
    bool NilaiPlayer::*owned;
    bool playerdata::*saved;
};
const Weapon kWeapons[] = {
    {0, 100, &NilaiPlayer::dapatrifle, &playerdata::dapatrifle},
    {1, 250, &NilaiPlayer::dapatshotgun, &playerdata::dapatshotgun},
    {2, 500, &NilaiPlayer::dapatsniper, &playerdata::dapatsniper},
};

class WeaponShop : public MenuFixture {
protected:
    // The shop scene with its manager set up as the scene data would, then its first frame.
    void openShop(const std::function<void(shopmanager&)>& configure = {}) {
        load(kShopScene);
        shop = engine->findComponent<shopmanager>();
        ASSERT_NE(shop, nullptr);
        if (configure) configure(*shop);
        frames(1);
    }
    static std::string card(int weapon, const char* part = nullptr) {
        return part ? kCards[weapon] + "/" + part : kCards[weapon];
    }
    // Which cards show a mark ("Owned", "Equipped", "Selected").
    std::vector<bool> marks(const char* part) const {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i) out.push_back(shown(card(i, part)));
        return out;
    }

    shopmanager* shop = nullptr;
};

using Marks = std::vector<bool>;

TEST_F(WeaponShop, PricesFollowTheDiscountAndAreFreeWhileTesting) {
    struct Case {
        bool testing; // the town's developer switch
        int discount;
        int prices[3];
    };
    const Case cases[] = {
        {false, 1, {100, 250, 500}}, {false, 2, {50, 125, 250}}, {false, 3, {33, 83, 166}},
        {false, 0, {0, 0, 0}},       {true, 1, {0, 0, 0}},       {true, 3, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "discount " << c.discount << ", testing " << c.testing);
        newLaunch();
        nilaiplayer.testing = c.testing;
        openShop([&](shopmanager& s) { s.discount = c.discount; });
        EXPECT_EQ(textOf(kPrice), "Price: " + std::to_string(c.prices[0])) << "the rifle is selected first";
        for (int i : {2, 1, 0}) {
            ASSERT_TRUE(tap(card(i)));
            EXPECT_EQ(textOf(kPrice), "Price: " + std::to_string(c.prices[i]));
            Marks selected(3, false);
            selected[static_cast<size_t>(i)] = true;
            EXPECT_EQ(marks("Selected"), selected);
        }
    }
}

TEST_F(WeaponShop, BuyingNeedsTheWholePrice) {
    struct Case {
        const Weapon& weapon;
        int points;
        bool bought;
    };
    const Case cases[] = {
        {kWeapons[0], 100, true}, {kWeapons[1], 250, true}, {kWeapons[2], 500, true},
        {kWeapons[0], 99, false}, {kWeapons[1], 249, false}, {kWeapons[2], 499, false},
    };
    const std::vector<uint8_t> marker = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    for (const Case& c : cases) {
        const int w = c.weapon.number;
        SCOPED_TRACE(::testing::Message() << "weapon " << w << " with " << c.points << " points");
        writeEarlierSave([&](NilaiPlayer& s) {
            s.point = c.points;
            s.weaponnow = 3;
        });
        openShop();
        ASSERT_TRUE(tap(card(w)));
        ASSERT_TRUE(shown(kBuy));
        EXPECT_FALSE(shown(kEquip));
        writeSaveBytes(marker); // any save from here on replaces these bytes
        ASSERT_TRUE(tap(kBuy));

        const int left = c.bought ? 0 : c.points;
        EXPECT_EQ(nilaiplayer.point, left);
        EXPECT_EQ(nilaiplayer.*c.weapon.owned, c.bought);
        EXPECT_EQ(textOf(kPoints), "Point: " + std::to_string(left));
        EXPECT_EQ(shown(card(w, "Owned")), c.bought);
        EXPECT_EQ(shown(kBuy), !c.bought);
        EXPECT_EQ(shown(kEquip), c.bought);
        EXPECT_EQ(marks("Equipped"), Marks(3, false)) << "buying does not equip";
        EXPECT_EQ(nilaiplayer.weaponnow, 3);
        if (c.bought) {
            const std::optional<playerdata> saved = readSave();
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->point, 0);
            EXPECT_TRUE((*saved).*c.weapon.saved);
        } else {
            EXPECT_EQ(saveBytes(), marker) << "a refused purchase saves nothing";
        }
    }
}

TEST_F(WeaponShop, AfterNewGameNothingIsOwnedOrEquipped) {
    writeEarlierSave([](NilaiPlayer& s) {
        s.lanjutan = true;
        s.point = 900;
        s.dapatrifle = s.dapatshotgun = s.dapatsniper = true;
        s.weaponnow = 2;
    });
    start(kMainMenuScene);
    ASSERT_TRUE(tap("Menu Rig/Menu Canvas/Warning/Box/Close"));
    ASSERT_TRUE(tap("Menu Rig/Menu Canvas/Buttons/New Game"));
    ASSERT_TRUE(runUntilScene(kTownScene));
    // The day ends and its results lead to the shop.
    openShop();
    EXPECT_EQ(marks("Equipped"), Marks(3, false));
    EXPECT_EQ(marks("Owned"), Marks(3, false));
    EXPECT_EQ(marks("Selected"), (Marks{true, false, false}));
    EXPECT_TRUE(shown(kBuy));
    EXPECT_FALSE(shown(kEquip));
    EXPECT_EQ(textOf(kPrice), "Price: 100");
    EXPECT_EQ(textOf(kPoints), "Point: 0");
}

TEST_F(WeaponShop, EquippedMarkShowsOnlyAnOwnedMainWeapon) {
    struct Case {
        const char* name;
        bool save;
        int weaponnow;
        bool rifle, shotgun, sniper;
        Marks equipped;
    };
    const Case cases[] = {
        {"first start: rifle slot but no rifle", false, 0, false, false, false, {false, false, false}},
        {"rifle slot, rifle not owned", true, 0, false, true, true, {false, false, false}},
        {"rifle owned and equipped", true, 0, true, false, false, {true, false, false}},
        {"shotgun equipped", true, 1, false, true, false, {false, true, false}},
        {"sniper equipped without a rifle", true, 2, false, false, true, {false, false, true}},
        {"no main weapon", true, 3, true, true, true, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newLaunch();
        std::filesystem::remove(savePath());
        if (c.save)
            writeEarlierSave([&](NilaiPlayer& s) {
                s.weaponnow = c.weaponnow;
                s.dapatrifle = c.rifle;
                s.dapatshotgun = c.shotgun;
                s.dapatsniper = c.sniper;
            });
        openShop();
        EXPECT_EQ(nilaiplayer.weaponnow, c.weaponnow);
        EXPECT_EQ(marks("Equipped"), c.equipped);
        EXPECT_EQ(marks("Owned"), (Marks{c.rifle, c.shotgun, c.sniper}));
    }
}

TEST_F(WeaponShop, TestingBalancePaysInsteadOfThePoints) {
    writeEarlierSave([](NilaiPlayer& s) { s.point = 1000; });
    openShop([](shopmanager& s) {
        s.testing = true;
        s.testingpoint = 300;
    });
    EXPECT_EQ(textOf(kPoints), "300") << "the developer balance has no prefix";

    ASSERT_TRUE(tap(card(1)));
    ASSERT_TRUE(tap(kBuy));
    EXPECT_TRUE(nilaiplayer.dapatshotgun);
    EXPECT_EQ(shop->testingpoint, 50);
    EXPECT_EQ(textOf(kPoints), "50");
    EXPECT_EQ(nilaiplayer.point, 1000);
    const std::optional<playerdata> saved = readSave();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->point, 1000);
    EXPECT_TRUE(saved->dapatshotgun);

    // The game's points would pay for the rifle; the balance in use does not.
    ASSERT_TRUE(tap(card(0)));
    ASSERT_TRUE(tap(kBuy));
    EXPECT_FALSE(nilaiplayer.dapatrifle);
    EXPECT_EQ(shop->testingpoint, 50);
    EXPECT_TRUE(shown(kBuy));
}

TEST_F(WeaponShop, EquipMakesTheSelectedOwnedWeaponTheMainOne) {
    writeEarlierSave([](NilaiPlayer& s) {
        s.dapatrifle = s.dapatshotgun = true;
        s.weaponnow = 0;
    });
    openShop();
    EXPECT_EQ(marks("Equipped"), (Marks{true, false, false}));
    EXPECT_TRUE(shown(kEquip));

    ASSERT_TRUE(tap(card(1)));
    EXPECT_TRUE(shown(kEquip));
    EXPECT_FALSE(shown(kBuy));
    ASSERT_TRUE(tap(kEquip));
    EXPECT_EQ(nilaiplayer.weaponnow, 1);
    EXPECT_EQ(marks("Equipped"), (Marks{false, true, false}));
    const std::optional<playerdata> saved = readSave();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->weaponnow, 1);

    // An unowned weapon offers Buy, never Equip.
    ASSERT_TRUE(tap(card(2)));
    EXPECT_FALSE(shown(kEquip));
    EXPECT_TRUE(shown(kBuy));
    EXPECT_FALSE(tap(kEquip));
    EXPECT_EQ(nilaiplayer.weaponnow, 1);
}

TEST_F(WeaponShop, StartNextDayLoadsTheTownBehindTheLoadingScreen) {
    openShop();
    std::vector<BarWatch::Sample> bar;
    auto& watch = at("Shop").addComponent<BarWatch>();
    watch.bar = shop->sliderloading;
    watch.samples = &bar;

    ASSERT_TRUE(tap(kStart));
    EXPECT_FALSE(shown(kCanvas));
    EXPECT_TRUE(shown("Loading Canvas"));
    EXPECT_TRUE(isTip(textOf("Loading Canvas/Tip"))) << textOf("Loading Canvas/Tip");
    EXPECT_EQ(scene(), kShopScene) << "the load waits a second";
    ASSERT_TRUE(runUntilScene(kTownScene));
    ASSERT_GE(bar.size(), 2u);
    EXPECT_FLOAT_EQ(bar[bar.size() - 2].value, 0.5f);
    EXPECT_FLOAT_EQ(bar.back().value, 1.f);
    EXPECT_NEAR(bar.back().filled, 1.f, 1e-3f);
}

TEST_F(WeaponShop, MainMenuButtonLeavesAtOnce) {
    openShop();
    ASSERT_TRUE(tap("Shop Canvas/Main Menu"));
    EXPECT_EQ(scene(), kMainMenuScene) << "no loading screen on the way";
    EXPECT_TRUE(shown("Menu Rig/Menu Canvas"));
}

} // namespace
