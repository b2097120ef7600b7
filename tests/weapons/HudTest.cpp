// What the shown weapon draws and writes in the GUI pass: the four bars of the crosshair, opened
// by lost accuracy, each on a one-pixel dark outline, and the ammunition counters.
#include "weapons/WeaponFixture.h"

#include "platform/ui/Gui.h"

using namespace holdout;
using namespace holdout::test;

namespace {

using WeaponHud = WeaponFixture;

TEST_F(WeaponHud, TheFourBarsStandAroundTheCentreAndOpenWithLostAccuracy) {
    weapon->accuracy = 80.f;
    weapon->accuracyRecoverRate = 0.f; // stays at its widest: accuracy 0
    ready();
    steps(1);
    const vec2 screen = Gui::screenSize();
    const float cx = static_cast<float>(static_cast<int>(screen.x) / 2);
    const float cy = static_cast<float>(static_cast<int>(screen.y) / 2);
    const float g = 10.f + 80.f * 0.8f;
    // The outlines first, so each bar lies on its own: plain dark quads one pixel wider all round.
    ASSERT_EQ(gui().size(), 8u);
    const Rect bars[] = {{cx - 10.f - g, cy - 2.f, 10.f, 4.f},
                         {cx + g, cy - 2.f, 10.f, 4.f},
                         {cx - 2.f, cy - 10.f - g, 4.f, 10.f},
                         {cx - 2.f, cy + g, 4.f, 10.f}};
    const char* names[] = {"left", "right", "top", "bottom"};
    for (size_t i = 0; i < 4; ++i) {
        const Quad2D& outline = gui()[i];
        const Quad2D& bar = gui()[i + 4];
        EXPECT_EQ(bar.screen, bars[i]) << names[i];
        EXPECT_TRUE(bar.texture) << names[i];
        EXPECT_EQ(outline.screen, (Rect{bars[i].x - 1.f, bars[i].y - 1.f, bars[i].width + 2.f, bars[i].height + 2.f}))
            << names[i];
        EXPECT_FALSE(outline.texture) << names[i];
        EXPECT_LT(outline.color.r + outline.color.g + outline.color.b, 0.3f) << names[i] << ": dark";
        EXPECT_GT(outline.color.a, 0.5f) << names[i];
    }
    EXPECT_FLOAT_EQ(weapon->crosshairGap(), g);
}

// The crosshair belongs to the HUD: none once lost, none while the HUD is put away (the results
// panel in its place), none when the scope hides it.
TEST_F(WeaponHud, NoCrosshairOnceLostOrHiddenButTheCountersStillWrite) {
    struct Case {
        bool pistol;
        bool lose;
        bool hudAway;
        bool show;
        const char* pistolText;
        const char* magazine;
        const char* carried;
    };
    const Case cases[] = {{false, false, false, true, "", "30", "90"},
                          {false, true, false, true, "", "30", "90"},
                          {false, false, true, true, "", "30", "90"},
                          {true, false, false, false, "30", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pistol " << c.pistol << " lose " << c.lose << " hud away " << c.hudAway);
        startAfresh();
        SceneObject& hud = engine->createObject("HUD");
        item->canvasgame = ObjectRef(hud);
        weapon->Secondaryweapon = c.pistol;
        weapon->showCrosshair = c.show;
        ready();
        nilaiplayer.lose = c.lose;
        hud.setActive(!c.hudAway);
        steps(1);
        EXPECT_EQ(gui().size(), c.show && !c.lose && !c.hudAway ? 8u : 0u); // four bars on their outlines
        EXPECT_EQ(item->peluru->text(), c.pistolText);
        EXPECT_EQ(item->mainweapon->text(), c.magazine);
        EXPECT_EQ(item->sisamainweapon->text(), c.carried);
    }
}

TEST_F(WeaponHud, ANegativeReserveIsWrittenWithItsSign) {
    weapon->currentcarry = -4;
    ready();
    steps(1);
    EXPECT_EQ(item->sisamainweapon->text(), "-4");
}

TEST_F(WeaponHud, RecoilKicksTheModelBackAndUpAndItEasesBack) {
    SceneObject& model = engine->createObject("Model", &weapon->object());
    weapon->weaponModel = ObjectRef(model);
    weapon->recoil = true;
    weapon->recoilRecoveryRate = 5.f;
    weapon->rateOfFire = 1.f;
    ready();
    fireOnce();
    EXPECT_LT(model.transform().localPosition().z, -0.09f) << "kicked straight back";
    EXPECT_FALSE(weapon->modelAtRest(0.01f));
    steps(200);
    EXPECT_TRUE(weapon->modelAtRest(0.001f));
}

} // namespace
