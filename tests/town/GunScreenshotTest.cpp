// The guns as the player sees them in the real town, read back from a hidden 1280 x 720 window
// under a (virtual) display: each gun held, a shot's muzzle flash, bullet holes on a wall and the
// sniper rifle's scope. The frames are kept as PNG files in HOLDOUT_SCREENSHOT_DIR, or else in a
// folder of the system's temporary directory named in the test's output.
#include "RealTownPictures.h"
#include "content/Firearms.h"
#include "platform/input/Window.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawable.h"
#include "platform/render/Renderer.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

#include <glm/geometric.hpp>

#include <cstdio>
#include <cstdlib>

using namespace holdout;
using namespace holdout::test;

namespace {

class GunScreenshot : public RealTownPictures {
protected:
    void SetUp() override {
        RealTown::SetUp();
        beginPictures("holdout-gun-shots", "the guns");
        if (IsSkipped()) return;
        if (!openWindow(1280, 720)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
    }

    // A day with this main weapon (0 rifle, 1 shotgun, 2 sniper rifle, 3 none: the pistol).
    void playWith(int mainWeapon) {
        playFrom([mainWeapon](NilaiPlayer& s) {
            continuedGame(s);
            s.weaponnow = mainWeapon;
            s.dapatrifle = mainWeapon == 0;
            s.dapatshotgun = mainWeapon == 1;
            s.dapatsniper = mainWeapon == 2;
            s.jumlahpelururifle = 120;
            s.jumlahpelurushotgun = 40;
            s.jumlahpelurusniper = 20;
        });
        frames(10);
    }
    const Weapon* shown() const {
        const WeaponSystem* system = WeaponSystem::sgtweaponsystem.get();
        for (int slot = 0; system && slot < system->weaponCount(); ++slot)
            if (const Component* w = system->weaponAt(slot); w && w->object().activeInTree())
                return static_cast<const Weapon*>(w);
        return nullptr;
    }
    // A plastered wall across the view, four metres ahead.
    SceneObject& wallAhead() {
        const Transform& eye = item->itemkamera->transform();
        vec3 ahead = eye.forward();
        ahead.y = 0.f;
        ahead = glm::normalize(ahead);
        SceneObject& wall = engine->createObject("Test Wall");
        wall.transform().setPlacement(eye.position() + ahead * 4.f, quatLookRotation(ahead));
        wall.addComponent<BoxCollider>(vec3(8.f, 6.f, 0.2f));
        wall.addComponent<MeshDrawable>(Mesh::box({8.f, 6.f, 0.2f}), Material::lit(Color::rgba8(200, 188, 164)));
        return wall;
    }
    // Holds the fire control until the shown gun has fired `rounds` more times.
    void fire(int rounds, bool letGo = true) {
        const Weapon* gun = shown();
        ASSERT_NE(gun, nullptr);
        vec2 at;
        ASSERT_TRUE(spotOf(item->fire.get(), at));
        const int loaded = gun->currentAmmo;
        input->touchDown(0, at);
        for (int i = 0; i < 600 && gun->currentAmmo > loaded - rounds; ++i) frames(1);
        if (letGo) {
            input->touchUp(0, at);
            frames(1);
        }
        ASSERT_EQ(gun->currentAmmo, loaded - rounds);
    }
    Texture2D capture(const std::string& name) { return keepFrame("gun_" + name + "_1280x720.png"); }
};

const auto kDark = [](int r, int g, int b) { return r + g + b < 150; };

TEST_F(GunScreenshot, EachGunHeldLowAtTheRight) {
    const char* names[] = {"rifle", "shotgun", "sniper_rifle", "pistol"};
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(names[slot]);
        playWith(slot);
        ASSERT_NE(shown(), nullptr);
        EXPECT_EQ(shown()->object().name(), kFirearmNames[slot]);
        const Texture2D image = capture(std::string("held_") + names[slot]);
        // The gun's dark metal fills part of the lower right and leaves the upper left clear.
        EXPECT_GT(shareOf(image, 700, 420, 1280, 720, kDark), 0.04f);
        EXPECT_LT(shareOf(image, 0, 0, 500, 300, kDark), shareOf(image, 700, 420, 1280, 720, kDark));
    }
}

TEST_F(GunScreenshot, AShotsMuzzleFlash) {
    playWith(0);
    fire(1, false);
    const Texture2D image = capture("muzzle_flash");
    const auto flame = [](int r, int g, int b) { return r > 230 && g > 150 && b < 200; };
    EXPECT_GT(shareOf(image, 560, 300, 1280, 720, flame), 0.001f) << "a yellow flame at the barrel";
}

TEST_F(GunScreenshot, BulletHolesOnAWall) {
    playWith(3);
    wallAhead();
    frames(2);
    for (int shot = 0; shot < 8; ++shot) fire(1);
    seconds(0.5);
    const Texture2D image = capture("bullet_holes");
    EXPECT_GT(shareOf(image, 540, 260, 740, 460, kDark), 0.002f) << "dark holes around the crosshair";
}

TEST_F(GunScreenshot, TheScopeView) {
    playWith(2);
    // The scope's button shows once the player picks the sniper rifle on the HUD.
    ASSERT_TRUE(tap(named("Main Weapon Button")));
    ASSERT_TRUE(tap(item->tombolsnipe));
    frames(5);
    const Texture2D image = capture("scope");
    EXPECT_GT(shareOf(image, 0, 0, 200, 720, kDark), 0.9f) << "the scope's black surround at the left edge";
}

} // namespace

namespace {

// The crosshair against the pale sky: each white bar keeps a dark rim a pixel wide between it and
// the sky, so it still reads where the sky is nearly white.
TEST_F(GunScreenshot, TheCrosshairsOutlineHoldsAgainstThePaleSky) {
    playWith(0);
    nilaiplayer.inputany = 350.f; // a drag up the screen: the view tips up to the sky
    frames(1);
    nilaiplayer.inputany = 0.f;
    frames(5);
    const Texture2D image = capture("crosshair_sky");
    const Weapon* rifle = shown();
    ASSERT_NE(rifle, nullptr);
    const int cx = image.width / 2, cy = image.height / 2;
    const int g = static_cast<int>(rifle->crosshairGap());
    const int top = cy - g - rifle->crosshairLength; // the top bar's upper end
    const auto brightness = [&](int x, int y) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
        return (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3;
    };
    const int sky = brightness(cx, top - 12);
    ASSERT_GT(sky, 150) << "the view looks at the sky";
    EXPECT_GT(brightness(cx, top + 4), 200) << "the bar itself is white";
    for (const auto& [x, y] : {std::pair{cx, top - 1}, {cx - 3, top + 4}, {cx + 2, top + 4}})
        EXPECT_LT(brightness(x, y), sky - 60) << "a dark rim at " << x << ", " << y;
}

} // namespace
