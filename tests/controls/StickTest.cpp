// The on-screen stick and walking: where the plate sits, how far the knob travels, the jump to
// full deflection, and the body walking at walkspeed through its character mover.
#include "controls/ControlsFixture.h"

#include <cmath>

using namespace holdout;
using namespace holdout::test;

namespace {

class Stick : public ControlsFixture {};

TEST_F(Stick, ThePlateSitsHalfItsHeightAndASixteenthOfTheScreenInFromTheCorner) {
    struct Case {
        float screenHeight;
        float expected; // plate of 300: 150 + screen / 16, whole pixels
    };
    const Case cases[] = {{1080.f, 217.f}, {720.f, 195.f}, {1440.f, 240.f}, {1000.f, 212.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        open({c.screenHeight * 16.f / 9.f, c.screenHeight});
        const vec2 at = hud.joystickBackground->object().getComponent<WidgetRect>()->anchorOffset;
        EXPECT_FLOAT_EQ(at.x, c.expected);
        EXPECT_FLOAT_EQ(at.y, c.expected);
    }
}

TEST_F(Stick, TheKnobFollowsTheFingerAndJumpsToFullPastFourFifths) {
    open();
    ASSERT_FLOAT_EQ(hud.joystickKnob->object().getComponent<WidgetRect>()->rect().width, 140.f);
    struct Case {
        vec2 local; // on the plate, from its centre; the knob is 140 wide
        vec2 value;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{35.f, 0.f}, {0.5f, 0.f}},   // half a knob-width right is full: a quarter is half
        {{56.f, 0.f}, {0.8f, 0.f}},   // four fifths stays
        {{59.5f, 0.f}, {1.f, 0.f}},   // 0.85: full at once
        {{0.f, -70.f}, {0.f, -1.f}},  // straight back
        {{42.f, 42.f}, {d, d}},       // 0.6, 0.6 is longer than 0.8: full, same direction
        {{14.f, 28.f}, {0.2f, 0.4f}}, // a small push stays as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.local.x << ", " << c.local.y);
        dragStickTo(c.local);
        const vec3 v = controls.joystick->inputvector;
        EXPECT_NEAR(v.x, c.value.x, 1e-3f);
        EXPECT_NEAR(v.y, c.value.y, 1e-3f);
        EXPECT_EQ(v.z, 0.f);
        EXPECT_NEAR(knobOffset().x, c.value.x * 85.f, 0.1f);
        EXPECT_NEAR(knobOffset().y, c.value.y * 85.f, 0.1f);
        EXPECT_NEAR(controls.joystick->Horizontal(), c.value.x, 1e-3f);
        releaseStick();
        EXPECT_EQ(controls.joystick->inputvector, vec3(0.f));
        EXPECT_EQ(knobOffset(), vec2(0.f));
    }
}

TEST_F(Stick, TheBodyWalksAtWalkspeedTimesTheDeflectionWhereverItFaces) {
    struct Case {
        vec2 local;
        float yaw;       // the body's facing
        vec3 perSecond;  // expected walk
    };
    const float d = 7.f * std::sqrt(0.5f);
    const Case cases[] = {
        {{0.f, 70.f}, 0.f, {0.f, 0.f, 7.f}},   // full forwards
        {{0.f, 35.f}, 0.f, {0.f, 0.f, 3.5f}},  // half
        {{70.f, 0.f}, 0.f, {7.f, 0.f, 0.f}},   // full right
        {{50.f, 50.f}, 0.f, {d, 0.f, d}},      // full diagonally: still 7 in all
        {{0.f, 70.f}, 90.f, {7.f, 0.f, 0.f}},  // facing +X, forwards is +X
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.local.x << ", " << c.local.y << " facing " << c.yaw);
        open();
        rig.player->transform().setAngles({0.f, c.yaw, 0.f});
        dragStickTo(c.local);
        const vec3 from = feet();
        frames(50); // one second
        const vec3 walked = feet() - from;
        EXPECT_NEAR(walked.x, c.perSecond.x, 0.15f);
        EXPECT_NEAR(walked.z, c.perSecond.z, 0.15f);
        EXPECT_NEAR(feet().y, 0.f, 0.02f);
        releaseStick();
        const vec3 stopped = feet();
        frames(10);
        EXPECT_NEAR(glm::distance(feet(), stopped), 0.f, 1e-3f);
    }
}

TEST_F(Stick, AReleasedStickLeavesWalkingToTheNamedAxes) {
    open();
    input->keyDown(Key::W);
    frames(1);
    const vec3 from = feet();
    frames(50);
    EXPECT_NEAR(feet().z - from.z, 7.f, 0.15f);
    // Pushing the stick straight right: forwards still comes from the key.
    dragStickTo({70.f, 0.f});
    const vec3 mid = feet();
    frames(50);
    EXPECT_NEAR(feet().x - mid.x, 7.f, 0.15f);
    EXPECT_NEAR(feet().z - mid.z, 7.f, 0.15f);
}

} // namespace
