#include "PhysicsFixture.h"

#include <cmath>

using namespace holdout;
using namespace holdout::test;

namespace {

class CharacterTest : public PhysicsFixture {
public:
    CharacterTest() {
        floor = &ground();
        SceneObject& o = engine.createObject("player");
        o.transform().setPosition({0, 0, 0}); // feet on the ground
        player = &o.addComponent<CharacterMover>(0.4f, 1.8f, vec3(0, 0.9f, 0));
        settle();
    }

    vec3 feet() const { return player->transform().position(); }
    void settle() {
        for (int i = 0; i < 5; ++i) walk(vec3(0.f), 1);
    }
    // Frames of simple moves, as the walking component makes them.
    void walk(const vec3& velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            player->simpleMove(velocity);
            steps(1);
        }
    }

    CharacterMover* player = nullptr;
    SceneObject* floor = nullptr;
};

// Moves in its frame tick, at walking speed along +Z.
struct Walker : ComponentOf<Walker> {
    bool inFixedStep = false;
    void onTick() override {
        if (!inFixedStep) object().getComponent<CharacterMover>()->simpleMove({0, 0, 2});
    }
    void onPhysicsStep() override {
        if (inFixedStep) object().getComponent<CharacterMover>()->simpleMove({0, 0, 2});
    }
};

// Walks as the walking component does: a sideways simple move, then a forward one, each frame.
struct TwoMoveWalker : ComponentOf<TwoMoveWalker> {
    bool inFixedStep = false;
    vec3 sideways{0.f};
    vec3 forwards{0.f};
    void walk() {
        auto* mover = object().getComponent<CharacterMover>();
        mover->simpleMove(sideways);
        mover->simpleMove(forwards);
    }
    void onTick() override {
        if (!inFixedStep) walk();
    }
    void onPhysicsStep() override {
        if (inFixedStep) walk();
    }
};

} // namespace

TEST_F(CharacterTest, StandsOnTheGroundAndFallsOffLedges) {
    EXPECT_TRUE(player->isGrounded());
    EXPECT_NEAR(feet().y, 0.f, 0.02f);

    // Dropped from a height, gravity brings it down.
    player->transform().setPosition({0, 5, 0});
    walk(vec3(0.f), 10);
    EXPECT_FALSE(player->isGrounded());
    EXPECT_LT(feet().y, 5.f - 0.5f * 9.81f * 0.04f);
    walk(vec3(0.f), 100);
    EXPECT_TRUE(player->isGrounded());
    EXPECT_NEAR(feet().y, 0.f, 0.02f);
}

TEST_F(CharacterTest, SlidesAlongAWallInsteadOfStopping) {
    box("wall", {0, 1, 2}, {20, 2, 0.5f}); // its near face at z = 1.75
    // Walking diagonally into the wall: the part along it remains.
    walk({3, 0, 3}, 100);
    EXPECT_LT(feet().z, 1.75f - 0.4f + 0.01f);
    EXPECT_GT(feet().z, 1.75f - 0.4f - 0.05f);
    EXPECT_GT(feet().x, 5.f);
    EXPECT_TRUE(any(player->collisionFlags(), CollisionFlags::Sides));
    EXPECT_TRUE(player->isGrounded());
}

TEST_F(CharacterTest, ClimbsStepsUpToItsStepOffsetOnly) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    const Case cases[] = {{0.1f, true}, {0.25f, true}, {0.45f, false}, {1.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepHeight);
        SceneObject& ledge = box("ledge", {0, c.stepHeight / 2.f, 5}, {4, c.stepHeight, 4}); // from z = 3 to 7
        player->transform().setPosition({0, 0, 0});
        settle();
        walk({0, 0, 4}, 60);
        if (c.climbs) {
            EXPECT_NEAR(feet().y, c.stepHeight, 0.03f);
            EXPECT_GT(feet().z, 4.f);
        } else {
            EXPECT_NEAR(feet().y, 0.f, 0.03f);
            EXPECT_LT(feet().z, 3.f - 0.4f + 0.01f);
        }
        EXPECT_TRUE(player->isGrounded());
        engine.destroy(ledge);
    }
}

TEST_F(CharacterTest, NeverPassesThroughAWall) {
    box("thin wall", {0, 1, 5}, {20, 2, 0.05f});
    // One huge move, and many fast frames.
    player->move({0, 0, 100});
    EXPECT_LT(feet().z, 5.f - 0.4f);
    walk({0, 0, 300}, 20);
    EXPECT_LT(feet().z, 5.f - 0.4f);
    EXPECT_GT(feet().z, 5.f - 0.4f - 0.05f);
}

TEST_F(CharacterTest, WalksUpGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{20.f, true}, {60.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // A ramp rising along +Z from z = 2.
        SceneObject& ramp = engine.createObject("ramp");
        const float angle = glm::radians(c.degrees);
        ramp.transform().setPosition({0, std::sin(angle) * 5.f, 2.f + std::cos(angle) * 5.f});
        ramp.transform().setRotation(quatFromEuler({-c.degrees, 0, 0}));
        ramp.addComponent<BoxCollider>(vec3(4, 0.01f, 10));
        player->transform().setPosition({0, 0, 0});
        settle();
        walk({0, 0, 3}, 100);
        if (c.climbs) EXPECT_GT(feet().y, 1.f);
        else EXPECT_LT(feet().y, 0.6f);
        engine.destroy(ramp);
    }
}

TEST_F(CharacterTest, StaysOnTheGroundWalkingDownStairs) {
    // A landing (top at 0, up to z = 1.5), four stairs of 0.2 down along +Z, then ground at -1.
    engine.destroy(*floor);
    box("landing", {0, -0.5f, -5}, {20, 1, 13});
    for (int i = 1; i <= 4; ++i) box("stair", {0, -0.5f - 0.2f * i, 1.f + i}, {4, 1, 1});
    box("low ground", {0, -1.5f, 20}, {20, 1, 29});
    player->transform().setPosition({0, 0, 1});
    settle();
    int airborne = 0;
    for (int i = 0; i < 150; ++i) {
        walk({0, 0, 2}, 1);
        if (!player->isGrounded()) ++airborne;
    }
    EXPECT_EQ(airborne, 0);
    EXPECT_GT(feet().z, 6.5f);
    EXPECT_NEAR(feet().y, -1.f, 0.03f);
}

TEST_F(CharacterTest, WorksFromTheFrameTickAndFromThePhysicsStep) {
    for (bool inFixedStep : {false, true}) {
        SCOPED_TRACE(inFixedStep);
        player->transform().setPosition({0, 0, 0});
        settle();
        Walker& w = player->object().addComponent<Walker>();
        w.inFixedStep = inFixedStep;
        engine.runFor(1.0, 1.f / 60.f); // frames and physics steps at different rates
        EXPECT_NEAR(feet().z, 2.f, 0.1f);
        EXPECT_NEAR(feet().y, 0.f, 0.02f);
        engine.destroy(w);
    }
}

TEST_F(CharacterTest, IsPushedOutOfWhatMovesIntoIt) {
    SceneObject& door = box("door", {3, 1, 0}, {1, 2, 1});
    door.addComponent<RigidBody>().setKinematic(true);
    steps(1);
    door.transform().setPosition({0.5f, 1, 0}); // now overlapping the capsule
    steps(1);
    walk(vec3(0.f), 3);
    EXPECT_LT(feet().x, 0.5f - 0.5f - 0.4f + 0.01f);
    EXPECT_NEAR(feet().y, 0.f, 0.02f);
    // Rays see it where it went.
    const auto hit = world().raycast({-5, 1, 0}, axis::right);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object(), &player->object());
    EXPECT_NEAR(hit->point.x, feet().x - 0.4f, 1e-3f);
}

// The push out of a door is level only to within rounding; a door leaning a hair either way (its
// push then leans a little up or down) still pushes the capsule out along the ground it stands on.
TEST_F(CharacterTest, IsPushedOutAlongTheGroundByADoorLeaningAHair) {
    for (const float leanDegrees : {0.f, 0.02f, -0.02f}) {
        SCOPED_TRACE(leanDegrees);
        player->transform().setPosition({0, 0, 0});
        settle();
        SceneObject& door = box("door", {3, 1, 0}, {1, 2, 1});
        door.addComponent<RigidBody>().setKinematic(true);
        steps(1);
        door.transform().setPlacement({0.5f, 1, 0}, quatFromEuler(vec3(0.f, 0.f, leanDegrees)));
        steps(1);
        walk(vec3(0.f), 3);
        EXPECT_LT(feet().x, -0.39f);
        EXPECT_NEAR(feet().y, 0.f, 0.02f);
        engine.destroy(door);
        steps(1);
    }
}

// Something that moves into the capsule pushes it out, but never through a wall behind it: a
// crowd of zombies shoving the player against a thin fence leaves the player on its own side.
TEST_F(CharacterTest, IsPushedOutOfWhatMovesIntoItButNeverThroughAWall) {
    box("thin fence", {-1.f, 1, 0}, {0.05f, 2, 20});
    SceneObject& pusher = box("pusher", {3, 1, 0}, {1, 2, 1});
    pusher.addComponent<RigidBody>().setKinematic(true);
    steps(1);
    // The pusher comes on a little each frame, as a walking figure does, until it stands where
    // the fence is.
    for (float x = 1.2f; x > -1.f; x -= 0.1f) {
        pusher.transform().setPosition({x, 1, 0});
        steps(1);
        walk(vec3(0.f), 1);
        EXPECT_GT(feet().x, -1.f + 0.025f) << "pushed through the fence with the pusher at " << x;
    }
}

TEST_F(CharacterTest, TwoSimpleMovesInAFrameBothWalkAndGravityPullsOnce) {
    for (bool inFixedStep : {false, true}) {
        SCOPED_TRACE(inFixedStep);
        player->transform().setPosition({0, 0, 0});
        settle();
        TwoMoveWalker& w = player->object().addComponent<TwoMoveWalker>();
        w.inFixedStep = inFixedStep;
        w.sideways = {3, 0, 0};
        w.forwards = {0, 0, 4};
        engine.runFor(1.0, 1.f / 60.f);
        EXPECT_NEAR(feet().x, 3.f, 0.15f);
        EXPECT_NEAR(feet().z, 4.f, 0.2f);
        EXPECT_NEAR(feet().y, 0.f, 0.02f);
        // The frame's velocity is both moves together, not the last one alone.
        EXPECT_NEAR(player->velocity().x, 3.f, 0.05f);
        EXPECT_NEAR(player->velocity().z, 4.f, 0.05f);
        engine.destroy(w);
        steps(1);
    }

    // Falling: two moves a frame fall as fast as one.
    const auto fallFor = [this](int movesPerFrame) {
        player->transform().setPosition({0, 0, 0});
        settle(); // standing, so each fall starts at rest
        player->transform().setPosition({0, 20, 0});
        for (int i = 0; i < 30; ++i) {
            for (int m = 0; m < movesPerFrame; ++m) player->simpleMove(vec3(0.f));
            steps(1);
        }
        return 20.f - feet().y;
    };
    const float once = fallFor(1);
    EXPECT_GT(once, 1.f);
    EXPECT_NEAR(fallFor(2), once, 1e-3f);
}
