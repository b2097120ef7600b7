// Camera projection both ways, viewports, and which camera is the main one.
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace holdout {
namespace {

// Gives each test a fresh engine with one camera, moves it or changes its fields, and compares its
// answers with numbers worked out for an 800 by 600 screen. World points are projected to the
// screen, and rays from the screen are projected back again, so the two directions check each
// other. The engine is declared before the references because members are initialised in order and
// it makes the objects they refer to.
class CameraTest : public ::testing::Test {
protected:
    Engine engine;
    SceneObject& eye = engine.createObject("Eye");
    Camera& camera = eye.addComponent<Camera>();
    const vec2 screen{800.f, 600.f};
};

TEST_F(CameraTest, WorldPointsLandWhereTheFieldOfViewPutsThem) {
    eye.transform().setPosition({1.f, 2.f, 3.f});
    const vec3 centre = camera.worldToScreenPoint({1.f, 2.f, 13.f}, screen);
    EXPECT_NEAR(centre.x, 400.f, 1e-3f);
    EXPECT_NEAR(centre.y, 300.f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    // Half the vertical field of view above the axis is the top edge; +X is to the right.
    const float top = 10.f * std::tan(glm::radians(camera.fieldOfView * 0.5f));
    // Screen y grows upwards, so the top edge is 600 and not 0.
    EXPECT_NEAR(camera.worldToScreenPoint({1.f, 2.f + top, 13.f}, screen).y, 600.f, 1e-2f);
    EXPECT_GT(camera.worldToScreenPoint({2.f, 2.f, 13.f}, screen).x, 400.f);
}

TEST_F(CameraTest, ScreenPointRaysPassThroughWhatThePointShows) {
    eye.transform().setPosition({0.f, 1.f, 0.f});
    eye.transform().setAngles({20.f, 45.f, 0.f});
    camera.fieldOfView = 10.f; // a scoped view
    for (const vec2 p : {vec2(400.f, 300.f), vec2(0.f, 0.f), vec2(799.f, 599.f), vec2(123.f, 456.f)}) {
        const Ray ray = camera.screenPointToRay(p, screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
        // A point on the ray, here 50 units out, must project back to the pixel the ray came from.
        const vec3 back = camera.worldToScreenPoint(ray.origin + ray.direction * 50.f, screen);
        EXPECT_NEAR(back.x, p.x, 0.05f);
        EXPECT_NEAR(back.y, p.y, 0.05f);
    }
    const Ray centre = camera.screenPointToRay({400.f, 300.f}, screen);
    const vec3 forward = eye.transform().forward();
    EXPECT_NEAR(glm::dot(centre.direction, forward), 1.f, 1e-5f);
}

TEST_F(CameraTest, ViewportPlacesTheViewInItsPartOfTheScreen) {
    // The right half of the screen: it starts at x = 400 and is 400 wide, so a point straight
    // ahead lands at 400 + 200 = 600.
    camera.viewport = {0.5f, 0.f, 0.5f, 1.f};
    EXPECT_FLOAT_EQ(camera.aspect(screen), 400.f / 600.f);
    const vec3 p = camera.worldToScreenPoint({0.f, 0.f, 5.f}, screen);
    EXPECT_NEAR(p.x, 600.f, 1e-3f);
    EXPECT_NEAR(p.y, 300.f, 1e-3f);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneOrTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), &camera);
    // Made after the first camera, so it is the tag and not the order that makes it win.
    Camera& tagged = engine.createObject("Player camera").addComponent<Camera>();
    tagged.object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(), &camera);
    eye.setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

} // namespace
} // namespace holdout
