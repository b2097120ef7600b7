// Colliders Bullet cannot hold (sizes and places past any world, numbers that are not finite) are
// left out of the physics with a warning, and the world goes on working for everything else; one
// that comes back within reach takes its place again.
#include "PhysicsFixture.h"

#include <limits>

using namespace holdout;
using namespace holdout::test;

namespace {

class OutOfReachTest : public PhysicsFixture {};

TEST_F(OutOfReachTest, AHugeOrBrokenColliderIsLeftOutAndTheRestStillWorks) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        vec3 position;
        vec3 size;
        vec3 scale;
    };
    const Case cases[] = {
        {"a house of 1e15", {0, 0, 5}, {1e15f, 5, 7}, vec3(1.f)},
        {"a fence at 1e38", {0, 0, 1e38f}, {0.1f, 1, 10}, vec3(1.f)},
        {"a scale of 1e26", {0, 0, 5}, {1, 1, 1}, {1e26f, 1, 1}},
        {"an infinite size", {0, 0, 5}, {inf, 1, 1}, vec3(1.f)},
        {"a place that is no number", {nan, 0, 5}, {1, 1, 1}, vec3(1.f)},
    };
    ground();
    SceneObject& wall = box("wall", {0, 0, 20}, {4, 4, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& bad = box(c.what, c.position, c.size);
        bad.transform().setLocalScale(c.scale);
        SceneObject& crate = engine.createObject("crate");
        crate.transform().setPosition({0, 3, 20});
        crate.addComponent<BoxCollider>(vec3(1.f));
        crate.addComponent<RigidBody>();
        steps(60); // the world rebalances its tree as bodies settle, where bad bounds once corrupted it
        const auto hit = world().raycast({0, 1, 0}, axis::forward, 100.f);
        ASSERT_TRUE(hit.has_value());
        ASSERT_NE(hit->object(), nullptr);
        EXPECT_EQ(hit->object(), &wall) << "the bad collider is not in the world; the wall still is";
        EXPECT_LT(crate.transform().position().y, 3.f) << "bodies still fall";
        engine.destroy(bad);
        engine.destroy(crate);
        steps(1);
    }
}

TEST_F(OutOfReachTest, AColliderBackWithinReachIsInTheWorldAgain) {
    SceneObject& wall = box("wall", {0, 0, 1e30f}, {4, 4, 1});
    steps(1);
    EXPECT_FALSE(world().raycast({0, 0, 0}, axis::forward, 100.f).has_value());
    wall.transform().setPosition({0, 0, 10});
    steps(1);
    const auto hit = world().raycast({0, 0, 0}, axis::forward, 100.f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object(), &wall);
}

} // namespace
