// Two thumbs on the real town's HUD at once, as a phone is played: one on the stick walking,
// one on the look area turning. Lifting either leaves the other working and stops only its own
// act, whichever lifts first: the finger left keeps walking or turning just as fast.
#include "RealTownFixture.h"

using namespace holdout;
using namespace holdout::test;

namespace {

class TwoFingers : public RealTown {
protected:
    static constexpr int kStick = 0;
    static constexpr int kLook = 1;

    SceneObject& player() const { return *named("Player"); }
    vec2 ground() const {
        const vec3 p = player().transform().position();
        return {p.x, p.z};
    }
    float yaw() const { return player().transform().angles().y; }

    // One frame with the look finger slid `lookStep` pixels to the right, if it is down.
    void frame(float lookStep) {
        if (lookDown) {
            lookAt.x += lookStep;
            input->touchMove(kLook, lookAt);
        }
        frames(1);
    }
    // How far the player walked and turned over `n` frames of the look finger sliding.
    struct Motion {
        float walked, turned;
    };
    Motion over(int n) {
        const vec2 from = ground();
        const float yaw0 = yaw();
        for (int i = 0; i < n; ++i) frame(6.f);
        return {glm::distance(ground(), from), std::abs(wrapAngle(yaw() - yaw0))};
    }

    vec2 stickAt{0.f}, lookAt{0.f};
    bool lookDown = false;
};

TEST_F(TwoFingers, TheStickAndTheLookAreaWorkTogetherAndEachStopsOnlyWithItsOwnFinger) {
    for (const bool stickFirst : {true, false}) {
        SCOPED_TRACE(stickFirst ? "the stick's finger lifts first" : "the look finger lifts first");
        playFrom(continuedGame);
        frames(10); // the body settles

        ASSERT_TRUE(spotOf(named("Knob"), stickAt));
        // Down the right side, clear of the fire control and the buttons round it.
        lookAt = {screen.x * 0.6f, screen.y * 0.55f};
        const Visual* under = engine->service<UiSystem>().raycast(lookAt);
        ASSERT_TRUE(under && &under->object() == named("Look Area"))
            << (under ? under->object().name() : std::string("nothing")) << " is where the look finger goes";

        input->touchDown(kStick, stickAt);
        frames(1);
        input->touchMove(kStick, stickAt + vec2(0.f, 120.f)); // pushed forwards, to the full
        input->touchDown(kLook, lookAt);
        lookDown = true;
        frames(2);

        const Motion both = over(20);
        EXPECT_GT(both.walked, 1.5f) << "walking at about 7 units a second";
        EXPECT_GT(both.turned, 3.f) << "turning with the look finger";

        if (stickFirst) {
            input->touchUp(kStick, stickAt + vec2(0.f, 120.f));
            frames(2);
            const Motion lookOnly = over(20);
            EXPECT_LT(lookOnly.walked, 0.05f) << "the walk stops with its finger";
            EXPECT_NEAR(lookOnly.turned, both.turned, 0.05f * both.turned) << "the look finger turns as before";
        } else {
            input->touchUp(kLook, lookAt);
            lookDown = false;
            frames(2);
            const Motion stickOnly = over(20);
            EXPECT_NEAR(stickOnly.walked, both.walked, 0.05f * both.walked) << "the stick's finger walks as before";
            EXPECT_LT(stickOnly.turned, 1e-3f) << "the turn stops with its finger";
        }
        // The other finger lifts too: everything stands.
        if (lookDown) input->touchUp(kLook, lookAt);
        else input->touchUp(kStick, stickAt + vec2(0.f, 120.f));
        lookDown = false;
        frames(2);
        const Motion none = over(20);
        EXPECT_LT(none.walked, 0.05f);
        EXPECT_LT(none.turned, 1e-3f);
    }
}

// The left thumb rests on the heal button, the right one slides on the look area: the held
// button does not move, so it must not stop the turn (healing takes six seconds).
TEST_F(TwoFingers, AThumbHeldStillOnTheHealButtonLeavesTheLookToTheOtherThumb) {
    constexpr int kHeal = 2;
    float turned[2] = {0.f, 0.f};
    for (const bool healing : {false, true}) {
        SCOPED_TRACE(healing ? "with heal held" : "without heal");
        playFrom(continuedGame);
        frames(10);
        lookAt = {screen.x * 0.6f, screen.y * 0.55f};
        vec2 healAt{0.f};
        ASSERT_TRUE(spotOf(named("Heal"), healAt));
        if (healing) {
            input->touchDown(kHeal, healAt);
            frames(2);
            ASSERT_TRUE(named("Heal")->activeFlag());
        }
        input->touchDown(kLook, lookAt);
        lookDown = true;
        frames(2);
        turned[healing] = over(20).turned; // 20 frames of 6 pixels: a slide of 120 pixels
        if (healing) {
            EXPECT_TRUE(item->castmedkit.get() && item->castmedkit->activeFlag()) << "the heal is under way";
            EXPECT_EQ(nilaiplayer.jumlahmedkit, 2) << "not yet done";
        }
        input->touchUp(kLook, lookAt);
        lookDown = false;
        if (healing) input->touchUp(kHeal, healAt);
        frames(2);
    }
    EXPECT_GT(turned[0], 3.f) << "the slide turns the view";
    EXPECT_NEAR(turned[1], turned[0], 1e-3f) << "and just as far while healing";
}

} // namespace
