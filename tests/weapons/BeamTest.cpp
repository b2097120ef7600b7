// The beam between two mirrors on the range: how far it bounces, what it takes from what it
// touches, how it heats and cools when fired remotely every step, and that stopping it or
// switching weapons leaves no line and no sound behind.
#include "platform/render/LineDrawable.h"
#include "weapons/WeaponFixture.h"

#include <algorithm>
#include <glm/geometric.hpp>

using namespace holdout;
using namespace holdout::test;

namespace {

class Beam : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        wall->setActive(false);
        weapon->type = WeaponType::Beam;
        weapon->playerWeapon = false;
        weapon->beamMaterial = Material::unlit(Color{1.f, 1.f, 1.f, 1.f}, "Beam");
        weapon->fireSound = SoundClip::make("hum", 1000, std::vector<float>(200, 0.1f));
        mirrorLook = Material::lit(Color{0.8f, 0.9f, 1.f, 1.f}, "Mirror");
        // Two mirrors facing each other across the gun, 4 units apart, each with a recorder on
        // the object above its surface.
        left = &mirror("Left Mirror", -2.f, mirrorLook);
        right = &mirror("Right Mirror", 2.f, mirrorLook);
    }

    SceneObject& mirror(const char* name, float x, std::shared_ptr<Material> look) {
        SceneObject& target = engine->createObject(std::string(name) + " Target");
        SceneObject& surface = engine->createObject(name, &target);
        surface.transform().setPosition({x, 1.f, 50.f});
        surface.addComponent<BoxCollider>(vec3(0.2f, 10.f, 120.f));
        surface.addComponent<MeshDrawable>(Mesh::box({0.2f, 10.f, 120.f}), std::move(look));
        target.addComponent<MessageRecorder>();
        return surface;
    }
    // Aims the gun across the mirrors, `yaw` degrees from straight ahead (positive: to the right).
    void aim(float yaw) { weapon->transform().setAngles({0.f, yaw, 0.f}); }
    // Fires remotely once and runs a step, as a driver does every step.
    void beamStep() {
        weapon->RemoteFire();
        steps(1);
    }
    std::vector<vec3> line() const {
        const SceneObject* beam = weapon->beamObject();
        return beam ? beam->getComponent<LineDrawable>()->positions() : std::vector<vec3>{};
    }
    static int heardOf(const SceneObject& surface, std::string_view name, float value) {
        const auto& got = surface.parent()->getComponent<MessageRecorder>()->got;
        return static_cast<int>(std::count(got.begin(), got.end(), std::pair{std::string(name), value}));
    }

    std::shared_ptr<Material> mirrorLook;
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
};

TEST_F(Beam, BouncesBetweenMirrorsUpToItsReflections) {
    struct Case {
        int maxReflections;
        bool reflect;
        size_t points;
    };
    for (const Case c : {Case{5, true, 6}, Case{1, true, 2}, Case{0, true, 2}, Case{5, false, 2}}) {
        SCOPED_TRACE(::testing::Message() << "maxReflections " << c.maxReflections << " reflect " << c.reflect);
        weapon->maxReflections = c.maxReflections;
        weapon->reflect = c.reflect;
        ready();
        aim(45.f);
        beamStep();
        const std::vector<vec3> points = line();
        ASSERT_EQ(points.size(), c.points);
        EXPECT_EQ(points.front(), weapon->transform().position());
        for (size_t i = 1; i < points.size(); ++i) {
            // Hits alternate between the mirrors' faces, 3.8 apart, right first; at 45 degrees each
            // lies 3.8 further on.
            const float face = i % 2 == 1 ? 1.9f : -1.9f;
            EXPECT_NEAR(points[i].x, face, 1e-3f) << "point " << i;
            EXPECT_NEAR(points[i].z, 1.9f + 3.8f * static_cast<float>(i - 1), 1e-2f) << "point " << i;
        }
        startAfresh();
    }
}

TEST_F(Beam, ThatHitsNothingIsAStraightLineOfItsRange) {
    left->setActive(false);
    right->setActive(false);
    ready();
    aim(30.f);
    beamStep();
    const std::vector<vec3> points = line();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_LT(glm::length(points[1] - (points[0] + weapon->transform().forward() * weapon->range)), 1e-2f);
}

TEST_F(Beam, BouncesOnlyOffTheReflectionMaterial) {
    struct Case {
        const char* firstHit;
        float yaw;
        size_t points;
    };
    // The left mirror is drawn with another material than the right one.
    left->getComponent<MeshDrawable>()->setCommonMaterial(Material::lit(Color{0.3f, 0.3f, 0.3f, 1.f}, "Plain"));
    weapon->reflectionMaterial = mirrorLook;
    ready();
    for (const Case c : {Case{"the mirror", 45.f, 3}, Case{"the plain wall", -45.f, 2}}) {
        SCOPED_TRACE(c.firstHit);
        aim(c.yaw);
        beamStep();
        const std::vector<vec3> points = line();
        ASSERT_EQ(points.size(), c.points);
        EXPECT_NEAR(points.back().x, -1.9f, 1e-3f) << "it ends on the plain wall";
    }
}

TEST_F(Beam, TakesItsPowerFromEverySurfaceItTouchesEachStep) {
    weapon->beamPower = 2.f;
    weapon->shooterAIEnabled = true;
    ready();
    aim(45.f);
    for (int i = 0; i < 4; ++i) beamStep();
    // Five hits a step: the right mirror at the 1st, 3rd and 5th, the left at the 2nd and 4th.
    EXPECT_EQ(heardOf(*right, "ChangeHealth", -2.f), 12);
    EXPECT_EQ(heardOf(*left, "ChangeHealth", -2.f), 8);
    EXPECT_EQ(heardOf(*right, "Damage", 0.02f), 12);
}

TEST_F(Beam, FiredEveryStepOverheatsThenRestsUntilHalfCool) {
    ready();
    aim(45.f);
    const float top = weapon->maxBeamHeat;
    std::vector<bool> on;
    std::vector<float> heatBefore;
    for (int i = 0; i < 200; ++i) {
        heatBefore.push_back(weapon->beamHeatNow());
        beamStep();
        on.push_back(weapon->beamObject() != nullptr);
    }
    const auto firstOff = static_cast<size_t>(std::find(on.begin(), on.end(), false) - on.begin());
    ASSERT_LT(firstOff, on.size());
    EXPECT_NEAR(static_cast<float>(firstOff) * kStep, top, 2.f * kStep) << "runs until the heat reaches the top";
    int restarts = 0;
    for (size_t i = 1; i < on.size(); ++i) {
        if (on[i] && !on[i - 1]) {
            ++restarts;
            EXPECT_LE(heatBefore[i], top * 0.5f) << "back on only once half cool, step " << i;
            EXPECT_GT(heatBefore[i], top * 0.5f - 4.f * kStep) << "and not left to cool right down, step " << i;
        }
        if (!on[i] && on[i - 1]) {
            EXPECT_GE(heatBefore[i], top) << "off only when overheated, step " << i;
        }
    }
    EXPECT_GE(restarts, 2);
}

TEST_F(Beam, ThatNeverHeatsRunsOn) {
    weapon->infiniteBeam = true;
    ready();
    int off = 0;
    for (int i = 0; i < 200; ++i) {
        beamStep();
        off += weapon->beamObject() == nullptr;
    }
    EXPECT_EQ(off, 0);
    EXPECT_EQ(weapon->beamHeatNow(), 0.f);
}

TEST_F(Beam, StoppingRemovesTheLineAndSilencesTheSource) {
    auto& heard = weapon->object().parent()->addComponent<MessageRecorder>();
    ready();
    aim(45.f);
    for (int i = 0; i < 3; ++i) beamStep();
    ASSERT_NE(weapon->object().findChild("laser_beam"), nullptr);
    EXPECT_TRUE(weapon->audio()->isPlaying());
    EXPECT_EQ(weapon->audio()->clip, weapon->fireSound);
    LineDrawable& drawn = *weapon->beamObject()->getComponent<LineDrawable>();
    EXPECT_EQ(drawn.material()->getColor("tint"), Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_NE(drawn.commonMaterial(), weapon->beamMaterial) << "the tint goes on the line's own copy";
    EXPECT_EQ(drawn.startWidth, 0.5f);
    EXPECT_EQ(drawn.endWidth, 1.f);
    EXPECT_EQ(std::count(heard.got.begin(), heard.got.end(), std::pair{std::string("OnOrdnaxBeaming"), -1.f}), 3);

    heard.got.clear();
    steps(1); // no beam step since the last physics step
    EXPECT_EQ(weapon->object().findChild("laser_beam"), nullptr);
    EXPECT_EQ(weapon->beamObject(), nullptr);
    EXPECT_FALSE(weapon->audio()->isPlaying());
    EXPECT_EQ(std::count(heard.got.begin(), heard.got.end(), std::pair{std::string("OnOrdnaxStopBeaming"), -1.f}), 1);
}

TEST_F(Beam, SwitchingToTheWeaponStopsItsBeam) {
    ready();
    aim(45.f);
    weapon->RemoteFire(); // a beam step, and no physics step after it
    ASSERT_NE(weapon->object().findChild("laser_beam"), nullptr);
    system->SetActiveWeapon(0);
    EXPECT_EQ(weapon->object().findChild("laser_beam"), nullptr) << "shown again without the old line";
    EXPECT_FALSE(weapon->audio()->isPlaying());
}

} // namespace
