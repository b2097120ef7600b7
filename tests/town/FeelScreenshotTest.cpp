// What a fight looks like to the player in the real town, read back from a hidden 1280 x 720
// window under a (virtual) display: a blow's red edge on its side, the low-health vignette, and a
// round into a zombie with its spray of blood and the mark on the crosshair. The frames are kept
// as PNG files in HOLDOUT_SCREENSHOT_DIR, or else in a folder of the system's temporary directory.
#include "RealTownPictures.h"
#include "enemies/ObjectPooler.h"
#include "enemies/Zombie.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

#include <glm/geometric.hpp>

using namespace holdout;
using namespace holdout::test;

namespace {

const auto kRed = [](int r, int g, int b) { return r > 110 && r > g * 2 && r > b * 2; };

class FeelScreenshot : public RealTownPictures {
protected:
    void SetUp() override {
        RealTown::SetUp();
        beginPictures("holdout-feel-shots", "the fight's feedback");
        if (IsSkipped()) return;
        if (!openWindow(1280, 720)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
        playFrom(continuedGame);
        frames(10);
    }
    Texture2D capture(const std::string& name) {
        frames(1);
        return keepFrame("feel_" + name + "_1280x720.png");
    }
    vec3 ahead() const {
        vec3 f = item->itemkamera->transform().forward();
        f.y = 0.f;
        return glm::normalize(f);
    }
    SceneObject& zombieAt(const vec3& at, const vec3& facing) {
        SceneObject* z = ObjectPooler::instance->SpawnFromPool("roaming", at, quatLookRotation(facing));
        EXPECT_NE(z, nullptr);
        z->getComponent<AnimationPlayer>()->setSpeed(0.f);
        frames(2);
        return *z;
    }
};

TEST_F(FeelScreenshot, ABlowFromTheLeftReddensTheLeftEdge) {
    const vec3 at = named("Player")->transform().position();
    const vec3 left = -glm::cross(vec3(0.f, 1.f, 0.f), ahead());
    SceneObject& z = zombieAt(at + left * 1.2f, -left);
    z.sendMessage("hitplayer");
    frames(3);
    const Texture2D image = capture("damage_edge");
    // Strips along the two edges, clear of the HUD's controls (the red fire button among them).
    const float leftRed = shareOf(image, 0, 110, 60, 270, kRed);
    const float rightRed = shareOf(image, 1220, 110, 1280, 350, kRed);
    std::printf("red at the left edge %.3f, at the right %.3f\n", leftRed, rightRed);
    EXPECT_GT(leftRed, 0.3f);
    EXPECT_LT(rightRed, 0.05f);
}

TEST_F(FeelScreenshot, LowHealthPulsesRedRoundTheView) {
    nilaiplayer.health = 12.f;
    frames(40);
    const Texture2D image = capture("low_health");
    const float corners = shareOf(image, 0, 0, 100, 100, kRed) + shareOf(image, 1180, 620, 1280, 720, kRed);
    std::printf("red in two corners %.3f\n", corners);
    EXPECT_GT(corners, 0.2f);
}

TEST_F(FeelScreenshot, ARoundIntoAZombieSpraysBloodAndMarksTheCrosshair) {
    auto* rifle = static_cast<Weapon*>(WeaponSystem::sgtweaponsystem->weaponAt(0));
    ASSERT_NE(rifle, nullptr);
    rifle->accuracy = 100.f;
    rifle->accuracyDropPerShot = 0.f;
    rifle->accuracyRecoverRate = 1000.f;
    const vec3 eye = item->itemkamera->transform().position();
    SceneObject& z = zombieAt({eye.x + ahead().x * 3.f, eye.y - 1.6f, eye.z + ahead().z * 3.f}, -ahead());
    z.getComponent<Zombie>()->health = 1000.f;
    SceneObject* spine = z.findChild("Hips/Spine");
    SceneObject& aim = engine->createObject("Test Aim");
    const vec3 target = spine->transform().transformPoint(spine->getComponent<BoxCollider>()->center());
    aim.transform().setPlacement(eye, quatLookRotation(glm::normalize(target - eye)));
    rifle->raycastStartSpot = ObjectRef(aim);
    frames(2);
    vec2 at;
    ASSERT_TRUE(spotOf(item->fire.get(), at));
    const int loaded = rifle->currentAmmo;
    input->touchDown(0, at);
    for (int i = 0; i < 30 && rifle->currentAmmo == loaded; ++i) frames(1);
    input->touchUp(0, at);
    frames(2); // the flash is out, the spray and the mark still show
    ASSERT_EQ(rifle->hitMarker().kind(), HitMarkKind::Body);
    const Texture2D image = capture("hit_spray");
    const auto darkRed = [](int r, int g, int b) { return r > 50 && r < 170 && g < 40 && b < 40; };
    const float blood = shareOf(image, 540, 220, 740, 500, darkRed);
    std::printf("dark red round the hit %.4f\n", blood);
    EXPECT_GT(blood, 0.002f);
}

} // namespace
