#include "platform/animation/AnimationClip.h"

#include <gtest/gtest.h>

using namespace holdout;

namespace {

TEST(KeyCurve, LinearInterpolatesAndHoldsTheEnds) {
    // Keys given out of order on purpose.
    const KeyCurve c({{1.f, 10.f}, {0.f, 0.f}, {3.f, 4.f}}, Interpolation::Linear);
    const std::vector<std::pair<float, float>> table = {
        {-1.f, 0.f}, {0.f, 0.f}, {0.25f, 2.5f}, {1.f, 10.f}, {2.f, 7.f}, {3.f, 4.f}, {9.f, 4.f}};
    for (const auto& [t, v] : table) EXPECT_FLOAT_EQ(c.evaluate(t), v) << "t=" << t;
    EXPECT_FLOAT_EQ(KeyCurve().evaluate(0.3f), 0.f);
    EXPECT_FLOAT_EQ(KeyCurve({{0.5f, 3.f}}).evaluate(0.f), 3.f);
}

// A curve whose keys all hold one value is that value throughout, until a key of another
// value is added.
TEST(KeyCurve, ACurveOfOneValueHoldsItUntilAnotherKeyComes) {
    for (const Interpolation mode : {Interpolation::Linear, Interpolation::Smooth}) {
        KeyCurve c({{0.f, 6.f}, {0.4f, 6.f}, {1.f, 6.f}}, mode);
        for (const float t : {-1.f, 0.f, 0.2f, 0.7f, 1.f, 3.f}) EXPECT_EQ(c.evaluate(t), 6.f) << "t=" << t;
        c.addKey(0.5f, 8.f);
        EXPECT_GT(c.evaluate(0.45f), 6.f);
        EXPECT_FLOAT_EQ(c.evaluate(0.5f), 8.f);
    }
}

TEST(KeyCurve, SmoothPassesThroughKeysWithoutOvershoot) {
    // Uneven spacing and a steep step are where plain cubic tangents overshoot.
    const std::vector<Keyframe> keys = {{0.f, 0.f}, {0.1f, 0.05f}, {0.2f, 1.f}, {1.f, 1.05f}, {1.5f, 0.f}};
    const KeyCurve c(keys, Interpolation::Smooth);
    for (const Keyframe& k : keys) EXPECT_NEAR(c.evaluate(k.time), k.value, 1e-6f);
    float previous = c.evaluate(0.f);
    for (float t = 0.f; t <= 1.5f; t += 0.005f) {
        const float v = c.evaluate(t);
        EXPECT_GE(v, -1e-6f);
        EXPECT_LE(v, 1.05f + 1e-6f) << "t=" << t;
        // Rises up to the peak at 1.0 and falls after it.
        if (t <= 1.f) EXPECT_GE(v, previous - 1e-6f) << "t=" << t;
        else EXPECT_LE(v, previous + 1e-6f) << "t=" << t;
        previous = v;
    }
    // Eases out of the first key rather than starting at full slope.
    EXPECT_LT(c.evaluate(0.01f), 0.005f);
}

TEST(RotationCurve, SlerpsAndEases) {
    RotationCurve linear;
    linear.keys = {{0.f, identityQuat()}, {1.f, quatFromEuler({0.f, 90.f, 0.f})}};
    EXPECT_NEAR(eulerFromQuat(linear.evaluate(0.5f)).y, 45.f, 1e-3f);
    EXPECT_NEAR(eulerFromQuat(linear.evaluate(0.25f)).y, 22.5f, 1e-3f);
    RotationCurve smooth = linear;
    smooth.interpolation = Interpolation::Smooth;
    EXPECT_NEAR(eulerFromQuat(smooth.evaluate(0.5f)).y, 45.f, 1e-3f);
    EXPECT_LT(eulerFromQuat(smooth.evaluate(0.25f)).y, 22.5f);
    EXPECT_NEAR(eulerFromQuat(smooth.evaluate(2.f)).y, 90.f, 1e-3f);
}

TEST(AnimationClip, EventsStaySortedAndInsideTheClip) {
    AnimationClip clip("c", 2.f);
    clip.addEvent(1.5f, "b");
    clip.addEvent(5.f, "late");
    clip.addEvent(0.5f, "a");
    ASSERT_EQ(clip.events().size(), 3u);
    EXPECT_EQ(clip.events()[0].message, "a");
    EXPECT_EQ(clip.events()[1].message, "b");
    EXPECT_EQ(clip.events()[2].message, "late");
    EXPECT_FLOAT_EQ(clip.events()[2].time, 2.f);
}

// A caller keeps its last key segment between evaluations. Whatever the hint holds (time going
// forward a little, back to the start, jumping, past either end, a hint from another curve with
// more keys), the value is the one a fresh search gives.
TEST(KeyCurve, AKeptKeyHintNeverChangesTheValue) {
    const std::vector<Keyframe> keys = {{0.f, 0.f}, {0.1f, 0.4f}, {0.1f, 0.6f}, {0.25f, 1.f}, {0.7f, -0.5f}, {1.f, 0.2f}};
    const std::vector<float> times = {0.f,  0.02f, 0.05f, 0.1f, 0.12f, 0.3f, 0.29f, 0.05f, 0.99f, 1.f, 1.4f,
                                      -0.2f, 0.7f, 0.69f, 0.71f, 0.25f, 0.1f, 0.0999f, 0.5f, 0.2f};
    for (const Interpolation mode : {Interpolation::Linear, Interpolation::Smooth}) {
        const KeyCurve c(keys, mode);
        RotationCurve r;
        r.interpolation = mode;
        for (const Keyframe& k : keys) r.keys.push_back({k.time, quatFromEuler({k.value * 90.f, 0.f, k.value * 30.f})});
        for (const std::size_t start : {std::size_t(0), std::size_t(3), std::size_t(5), std::size_t(40)}) {
            std::size_t hint = start;
            std::size_t rotationHint = start;
            for (const float t : times) {
                EXPECT_EQ(c.evaluate(t, hint), c.evaluate(t)) << "t=" << t << " starting hint " << start;
                const quat kept = r.evaluate(t, rotationHint);
                const quat fresh = r.evaluate(t);
                EXPECT_TRUE(kept == fresh) << "t=" << t << " starting hint " << start;
            }
        }
    }
}

} // namespace
