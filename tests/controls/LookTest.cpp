// The look: body yaw and head pitch from the look input by the sensitivity rule, the pitch held
// within -90..90 from the head's own first pitch, and the camera shake on top of it: its jolts,
// its return, and never a tilt carried into the look or past straight up.
#include "controls/ControlsFixture.h"

#include <cmath>

using namespace holdout;
using namespace holdout::test;

namespace {

class Look : public ControlsFixture {
protected:
    // One frame of look input, then none.
    void drag(vec2 pixels) {
        nilaiplayer.inputanx = pixels.x;
        nilaiplayer.inputany = pixels.y;
        frames(1);
        nilaiplayer.inputanx = 0.f;
        nilaiplayer.inputany = 0.f;
    }
    void openWithHeadPitch(float pitch) {
        open({1920.f, 1080.f}, [this, pitch](Engine&) { rig.head->transform().setLocalAngles({pitch, 0.f, 0.f}); });
    }
};

TEST_F(Look, ADragTurnsBySensitivityDegreesPerHundredPixels) {
    struct Case {
        float sensitivity;
        vec2 drag;
        float yaw;   // degrees right
        float pitch; // degrees down
    };
    const Case cases[] = {
        {10.f, {50.f, 0.f}, 5.f, 0.f},
        {1.f, {50.f, 0.f}, 0.5f, 0.f}, // through the scope
        {10.f, {-120.f, 0.f}, -12.f, 0.f},
        {10.f, {0.f, 100.f}, 0.f, -10.f}, // finger up looks up
        {20.f, {0.f, -40.f}, 0.f, 8.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sensitivity << ": " << c.drag.x << ", " << c.drag.y);
        open();
        look->setLookSensitivity(c.sensitivity);
        const float yaw0 = yaw();
        drag(c.drag);
        EXPECT_NEAR(wrapAngle(yaw() - yaw0), c.yaw, 1e-3f);
        EXPECT_NEAR(headPitch(), c.pitch, 1e-3f);
        EXPECT_NEAR(look->xaxisclamp, c.pitch, 1e-4f);
        // The body only turns about the vertical; the head only pitches.
        EXPECT_NEAR(wrapAngle(rig.player->transform().angles().x), 0.f, 1e-3f);
        EXPECT_NEAR(wrapAngle(rig.head->transform().localAngles().y), 0.f, 1e-3f);
        // Looking down tips the view down.
        if (c.pitch > 0.f) {
            EXPECT_LT(rig.cameraObject->transform().forward().y, 0.f);
        }
    }
}

TEST_F(Look, ThePitchStartsFromTheHeadsOwnAndStopsAtStraightDownAndUp) {
    openWithHeadPitch(30.f);
    EXPECT_NEAR(look->xaxisclamp, 30.f, 1e-3f);
    EXPECT_NEAR(headPitch(), 30.f, 1e-3f) << "nothing moved, nothing turned";

    drag({0.f, -800.f}); // 80 degrees down from 30
    EXPECT_FLOAT_EQ(look->xaxisclamp, 90.f);
    EXPECT_NEAR(viewPitch(), 90.f, 0.05f);
    drag({0.f, 50.f}); // the first drag back moves off the limit at once
    EXPECT_FLOAT_EQ(look->xaxisclamp, 85.f);
    EXPECT_NEAR(viewPitch(), 85.f, 0.01f);

    drag({0.f, 3000.f});
    EXPECT_FLOAT_EQ(look->xaxisclamp, -90.f);
    EXPECT_NEAR(viewPitch(), -90.f, 0.05f);
}

TEST_F(Look, AShakeTiltsTheCameraOnTopAndNeverIntoTheLooksPitch) {
    openWithHeadPitch(20.f);
    playershake& shake = *controls.shake;
    shake.power = 5.f;
    shake.normalizeduration = 0.f; // the jolts add up: the hardest case for the look
    shake.shouldshake = true;
    float lowest = 90.f;
    for (int i = 0; i < 20; ++i) {
        drag({0.f, 0.f});
        EXPECT_FLOAT_EQ(look->xaxisclamp, 20.f);
        EXPECT_NEAR(headPitch(), 20.f, 1e-3f);
        lowest = std::min(lowest, viewPitch());
    }
    EXPECT_LT(lowest, 19.f) << "the camera was jolted upwards";

    // Looking straight up while it shakes: the view never tips over past straight up.
    shake.shouldshake = false;
    frames(1);
    shake.duration = shake.initialduration;
    shake.duration2 = -1.f;
    rig.cameraObject->transform().setLocalAngles(vec3(0.f));
    drag({0.f, 2000.f});
    shake.shouldshake = true;
    for (int i = 0; i < 30; ++i) {
        drag({0.f, 10.f}); // still pushing up
        EXPECT_FLOAT_EQ(look->xaxisclamp, -90.f);
        EXPECT_GE(viewPitch(), -90.f - 0.05f);
    }
}

class Shake : public ControlsFixture {};

TEST_F(Shake, JoltsUpwardsForItsDurationThenReturnsToRest) {
    struct Case {
        float slowdown;
        int steps; // physics steps the shake runs, at 0.02 s each
    };
    const Case cases[] = {{1.f, 50}, {2.f, 25}, {0.5f, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slowdown);
        open();
        playershake& shake = *controls.shake;
        shake.slowdownamount = c.slowdown;
        shake.normalizeduration = 100.f; // rest angles taken once
        shake.shouldshake = true;
        int running = 0;
        bool jolted = false;
        while (shake.shouldshake && running < 500) {
            frames(1);
            ++running;
            const float tilt = wrapAngle(rig.cameraObject->transform().localAngles().x);
            EXPECT_LE(tilt, 1e-4f) << "always upwards";
            EXPECT_GE(tilt, -shake.power - 1e-4f);
            if (tilt < -1e-3f) jolted = true;
            EXPECT_EQ(shake.arah.y, 0.f);
        }
        EXPECT_TRUE(jolted);
        EXPECT_NEAR(running, c.steps + 1, 1); // the last step puts it back
        EXPECT_NEAR(wrapAngle(rig.cameraObject->transform().localAngles().x), 0.f, 1e-4f);
        EXPECT_FLOAT_EQ(shake.duration, shake.initialduration);
        EXPECT_EQ(shake.duration2, -1.f);
    }
}

TEST_F(Shake, RestAnglesTakenEveryStepLetTheJoltsAddUp) {
    open();
    playershake& shake = *controls.shake;
    shake.normalizeduration = 0.f;
    shake.shouldshake = true;
    frames(60);
    EXPECT_FALSE(shake.shouldshake);
    EXPECT_LT(wrapAngle(rig.cameraObject->transform().localAngles().x), -shake.power)
        << "many jolts on top of each other, kept at the end";
}

} // namespace
