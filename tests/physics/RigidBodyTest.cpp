#include "PhysicsFixture.h"

#include <vector>

using namespace holdout;
using namespace holdout::test;

namespace {

class RigidbodyTest : public PhysicsFixture {
protected:
    // A 1 x 1 x 1 crate with a body, at `position`.
    RigidBody& crate(const vec3& position, float mass = 1.f, const std::string& name = "crate") {
        SceneObject& o = box(name, position, {1, 1, 1});
        RigidBody& rb = o.addComponent<RigidBody>();
        rb.setMass(mass);
        return rb;
    }
};

} // namespace

TEST_F(RigidbodyTest, FallsUnderGravityAndComesToRestOnTheGround) {
    RigidBody& rb = crate({0, 10, 0});
    steps(50); // one second
    // Free fall: 10 - g t^2 / 2, with the world stepping 50 times.
    EXPECT_NEAR(rb.transform().position().y, 10.f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.05f);

    ground();
    steps(150);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(glm::length(rb.velocity()), 0.f, 0.05f);
}

TEST_F(RigidbodyTest, ABodyAsleepOnAStaticColliderFallsWhenItGoesOrMoves) {
    SceneObject& shelf = box("shelf", {0, 2, 0}, {2, 0.2f, 2});
    SceneObject& lower = box("lower shelf", {10, 2, 0}, {2, 0.2f, 2});
    RigidBody& first = crate({0, 2.7f, 0}, 1.f, "first");
    RigidBody& second = crate({10, 2.7f, 0}, 1.f, "second");
    ground();
    steps(200);
    ASSERT_TRUE(first.isSleeping());
    ASSERT_TRUE(second.isSleeping());
    shelf.setActive(false);
    lower.transform().setPosition({10, 1, 0});
    steps(100);
    EXPECT_NEAR(first.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(second.transform().position().y, 1.6f, 0.05f);
}

TEST_F(RigidbodyTest, MoreBodiesTouchingAtOnceThanTheContactPoolsHoldAllComeToRest) {
    // 30 x 30 crates on one ground: 900 touching pairs, more than the world keeps ready.
    std::vector<RigidBody*> crates;
    for (int x = 0; x < 30; ++x)
        for (int z = 0; z < 30; ++z)
            crates.push_back(&crate({x * 2.f - 30.f, 0.6f + 0.01f * ((x + z) % 3), z * 2.f - 30.f}));
    ground();
    steps(100);
    for (RigidBody* rb : crates) {
        EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.05f);
        EXPECT_NEAR(glm::length(rb->velocity()), 0.f, 0.05f);
    }
}

TEST_F(RigidbodyTest, WithoutGravityABodyKeepsItsVelocity) {
    RigidBody& rb = crate({0, 10, 0});
    rb.setUseGravity(false);
    rb.setVelocity({2, 0, 0});
    steps(50);
    EXPECT_NEAR(rb.transform().position().x, 2.f, 1e-3f);
    EXPECT_NEAR(rb.transform().position().y, 10.f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheyShould) {
    struct Case {
        PushKind mode;
        float mass;
        float expected; // velocity along x after one step, from 10 units of push
    };
    const Case cases[] = {
        {PushKind::Steady, 2.f, 10.f / 2.f * step},       // acts for one step only
        {PushKind::SteadyIgnoringMass, 2.f, 10.f * step},      // mass does not matter
        {PushKind::Kick, 2.f, 10.f / 2.f},            // momentum at once
        {PushKind::KickIgnoringMass, 2.f, 10.f},           // velocity at once
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        RigidBody& rb = crate({i * 10.f, 10, 0}, c.mass, "crate" + std::to_string(i));
        ++i;
        rb.setUseGravity(false);
        rb.push({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f);
        steps(3); // nothing more is added after its step
        EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f);
    }
}

TEST_F(RigidbodyTest, RelativeForcesAndTorquesUseTheObjectsAxes) {
    RigidBody& rb = crate({0, 10, 0});
    rb.setUseGravity(false);
    rb.setAngularDrag(0.f);
    rb.transform().setRotation(quatFromEuler({0, 90, 0})); // local +Z points along world +X
    rb.pushLocal({0, 0, 3}, PushKind::KickIgnoringMass);
    rb.twistLocal({0, 0, 1}, PushKind::KickIgnoringMass);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 3.f, 1e-4f);
    EXPECT_NEAR(rb.velocity().z, 0.f, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity().x, 1.f, 1e-3f);

    RigidBody& spun = crate({10, 10, 0}, 1.f, "spun");
    spun.setUseGravity(false);
    spun.setAngularDrag(0.f);
    spun.twist({0, 1, 0}, PushKind::Kick);
    steps(1);
    // A unit cube of 1 kg turns about its axis with inertia 1/6.
    EXPECT_NEAR(spun.angularVelocity().y, 6.f, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformAndCanSwitchBack) {
    RigidBody& rb = crate({0, 10, 0});
    steps(10);
    const float fallen = rb.transform().position().y;
    EXPECT_LT(fallen, 10.f);

    rb.setKinematic(true);
    rb.push({100, 0, 0}, PushKind::KickIgnoringMass); // ignored
    steps(10);
    EXPECT_FLOAT_EQ(rb.transform().position().y, fallen);
    EXPECT_FLOAT_EQ(rb.transform().position().x, 0.f);

    // Moved by code, it pushes a dynamic body in its way.
    RigidBody& other = crate({1.2f, fallen, 0}, 1.f, "pushed");
    other.setUseGravity(false);
    for (int i = 0; i < 10; ++i) {
        rb.transform().translate({0.05f, 0, 0}, true);
        steps(1);
    }
    EXPECT_NEAR(rb.transform().position().x, 0.5f, 1e-5f);
    EXPECT_GT(other.transform().position().x, 1.4f);

    rb.setKinematic(false);
    steps(10);
    EXPECT_LT(rb.transform().position().y, fallen - 0.1f);
}

TEST_F(RigidbodyTest, CollidersOnChildrenMoveWithTheirBody) {
    SceneObject& cart = engine.createObject("cart");
    cart.transform().setPosition({0, 5, 0});
    RigidBody& rb = cart.addComponent<RigidBody>();
    rb.setFreezeRotation(true);
    box("left", {-1, 5, 0}, {1, 1, 1}, 0, &cart);
    box("right", {1, 5, 0}, {1, 1, 1}, 0, &cart);
    ground();
    steps(100);
    EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb.worldCenterOfMass().x, 0.f, 1e-3f);
    const auto hit = world().raycast({1, 10, 0}, -axis::up);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object()->name(), "right");
    EXPECT_EQ(hit->rigidbody.get(), &rb);
    EXPECT_NEAR(hit->point.y, 1.f, 0.06f);

    // Without the body the same colliders are static: they stay where they are.
    rb.setEnabled(false);
    steps(5);
    cart.transform().setPosition({0, 5, 0});
    steps(20);
    EXPECT_NEAR(world().raycast({1, 10, 0}, -axis::up)->point.y, 5.5f, 1e-3f);
    EXPECT_FALSE(world().raycast({1, 10, 0}, -axis::up)->rigidbody);
}

TEST_F(RigidbodyTest, ClonesGetBodiesOfTheirOwn) {
    RigidBody& original = crate({0, 10, 0});
    original.setUseGravity(false);
    original.setVelocity({0, 0, 4});
    SceneObject& copy = engine.cloneObject(original.object(), {5, 10, 0}, identityQuat());
    RigidBody* clone = copy.getComponent<RigidBody>();
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->useGravity());   // configuration comes along
    EXPECT_EQ(clone->velocity(), vec3(0.f)); // motion does not
    clone->setVelocity({0, 2, 0});
    steps(25);
    EXPECT_NEAR(original.transform().position().z, 2.f, 1e-3f);
    EXPECT_NEAR(original.transform().position().x, 0.f, 1e-4f);
    EXPECT_NEAR(copy.transform().position().y, 11.f, 1e-3f);
    EXPECT_NEAR(copy.transform().position().x, 5.f, 1e-4f);
    EXPECT_EQ(world().bodyCount(), 2u);

    engine.destroy(copy);
    EXPECT_EQ(world().bodyCount(), 1u);
    EXPECT_EQ(world().colliderCount(), 1u);
    steps(5);
}

TEST_F(RigidbodyTest, ForcesAddedBeforeTheBodyIsBuiltStillApply) {
    // A shell: cloned, then kicked in the same frame.
    SceneObject& shell = box("shell", {0, 10, 0}, {0.05f, 0.05f, 0.15f});
    shell.setActive(false);
    RigidBody& template_ = shell.addComponent<RigidBody>();
    template_.setUseGravity(false);
    template_.setMass(0.02f);
    SceneObject& spat = engine.cloneObject(shell, {0, 10, 0}, quatFromEuler({0, 90, 0}));
    spat.setActive(true);
    spat.getComponent<RigidBody>()->pushLocal({0, 0, 0.01f}, PushKind::Kick);
    steps(1);
    EXPECT_NEAR(spat.getComponent<RigidBody>()->velocity().x, 0.5f, 1e-3f);
    EXPECT_NEAR(spat.getComponent<RigidBody>()->velocity().z, 0.f, 1e-3f);
}

TEST_F(RigidbodyTest, CollidersFollowTheirPlaceInTheHierarchy) {
    // A kinematic walker whose arm moves within it (as an animation moves limbs).
    SceneObject& walker = engine.createObject("walker");
    RigidBody& body = walker.addComponent<RigidBody>();
    body.setKinematic(true);
    SceneObject& arm = box("arm", {0, 1, 0}, {0.2f, 0.2f, 0.2f}, 0, &walker);
    ASSERT_TRUE(world().raycast({0, 1, -5}, axis::forward).has_value());
    arm.transform().setLocalPosition({3, 1, 0});
    EXPECT_FALSE(world().raycast({0, 1, -5}, axis::forward).has_value());
    const auto moved = world().raycast({3, 1, -5}, axis::forward);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->rigidbody.get(), &body);

    // A static box put under the walker joins its body, and leaves it again when taken out.
    SceneObject& crate = box("crate", {-3, 1, 0}, {1, 1, 1});
    crate.setParent(&walker);
    EXPECT_EQ(world().raycast({-3, 1, -5}, axis::forward)->rigidbody.get(), &body);
    EXPECT_EQ(crate.getComponent<BoxCollider>()->attachedRigidbody(), &body);
    walker.transform().setPosition({0, 0, 10});
    const auto carried = world().raycast({-3, 1, -5}, axis::forward);
    ASSERT_TRUE(carried.has_value());
    EXPECT_NEAR(carried->distance, 14.5f, 1e-3f);
    crate.setParent(nullptr);
    walker.transform().setPosition({0, 0, 20});
    const auto left = world().raycast({-3, 1, -5}, axis::forward);
    ASSERT_TRUE(left.has_value());
    EXPECT_FALSE(left->rigidbody);
    EXPECT_NEAR(left->distance, 14.5f, 1e-3f);
    EXPECT_EQ(crate.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

// A kinematic figure that knows its parts' reach places them only when something comes near:
// what meets them must find them where they are now, not where they were last placed.
TEST_F(RigidbodyTest, AFigurePlacedWhenAskedMeetsBodiesAndMoversWhereItsLimbIsNow) {
    struct Case {
        const char* name;
        float reach; // 0: every part placed every step
    };
    for (const Case& c : {Case{"placed every step", 0.f}, Case{"placed when asked", 2.f}}) {
        SCOPED_TRACE(c.name);
        Engine& e = engine;
        SceneObject& floor = e.createObject("ground");
        floor.transform().setPosition({0, -0.5f, 0});
        floor.addComponent<BoxCollider>(vec3(100, 1, 100));
        SceneObject& figure = e.createObject("figure");
        RigidBody& body = figure.addComponent<RigidBody>();
        body.setKinematic(true);
        body.setPartsReach(c.reach, {0, 1, 0});
        SceneObject& shoulder = e.createObject("shoulder", &figure);
        shoulder.transform().setLocalPosition({0, 1.f, 0});
        SceneObject& arm = e.createObject("arm", &shoulder);
        arm.addComponent<BoxCollider>(vec3(0.3f, 1.2f, 0.3f), vec3(0, -0.6f, 0)); // hangs down to the ground
        steps(3);

        // The arm swings up to point along +X, steps go by with nothing near, then a crate is
        // dropped onto it.
        shoulder.transform().setLocalAngles({0, 0, 90});
        steps(5);
        SceneObject& crate = e.createObject("crate");
        crate.transform().setPosition({0.9f, 2.f, 0});
        crate.addComponent<BoxCollider>(vec3(0.3f));
        crate.addComponent<RigidBody>().setMass(1.f);
        steps(40);
        // The arm's top is at 1.15: the crate rests there instead of falling to the ground.
        EXPECT_NEAR(crate.transform().position().y, 1.3f, 0.08f);

        // It swings over to point along -X (the crate drops off), and a walker comes along under
        // it from the side.
        shoulder.transform().setLocalAngles({0, 0, -90});
        steps(5);
        SceneObject& walker = e.createObject("walker");
        walker.transform().setPosition({-0.6f, 0, -3});
        CharacterMover& mover = walker.addComponent<CharacterMover>(0.3f, 1.6f, vec3(0, 0.8f, 0));
        for (int i = 0; i < 60; ++i) {
            mover.simpleMove({0, 0, 3});
            steps(1);
        }
        // Too tall to pass under the arm, it is held before it: the arm's near face is at -0.15.
        EXPECT_LT(walker.transform().position().z, -0.4f);
        for (SceneObject* o : {&floor, &figure, &crate, &walker}) e.destroy(*o); // the next case starts empty
        steps(1);
    }
}

// A body with no solid part of its own (a spent case) falls through everything; once it is
// given one, it lands like any other.
TEST_F(RigidbodyTest, ABodyWithNoSolidPartFallsThroughUntilItIsGivenOne) {
    ground();
    SceneObject& figure = box("figure", {0, 1, 0}, {1, 2, 1});
    figure.addComponent<RigidBody>().setKinematic(true);
    SceneObject& spent = engine.createObject("spent case");
    spent.transform().setPosition({0, 3, 0});
    RigidBody& rb = spent.addComponent<RigidBody>();
    rb.setMass(0.4f);
    steps(50);
    EXPECT_LT(spent.transform().position().y, -1.f) << "through the figure and the ground";

    spent.transform().setPosition({0, 3, 0});
    rb.setVelocity(vec3(0.f));
    spent.addComponent<BoxCollider>(vec3(0.2f));
    steps(100);
    EXPECT_NEAR(spent.transform().position().y, 2.1f, 0.05f) << "it rests on the figure's top";
}

// A kinematic figure that stands still sleeps in the physics world: what falls on it still lands
// there, a crate resting on it may come to rest too, and once the figure walks on it wakes the
// crate, which it carries along.
TEST_F(RigidbodyTest, AStillKinematicBodyHoldsWhatLandsOnItAndWakesItWhenItMovesOn) {
    ground();
    SceneObject& figure = engine.createObject("figure");
    figure.addComponent<RigidBody>().setKinematic(true);
    box("shoulders", {0, 1, 0}, {2, 0.2f, 2}, 0, &figure);
    steps(10); // standing still since it was made
    SceneObject& crate = box("crate", {0, 2, 0}, {0.3f, 0.3f, 0.3f});
    RigidBody& crateBody = crate.addComponent<RigidBody>();
    crateBody.setMass(1.f);
    steps(200);
    EXPECT_NEAR(crate.transform().position().y, 1.25f, 0.05f);
    EXPECT_TRUE(crateBody.isSleeping()); // a figure standing still keeps nothing awake

    for (int i = 0; i < 60; ++i) {
        figure.transform().setPosition({0.05f * static_cast<float>(i + 1), 0, 0});
        steps(1);
    }
    steps(60);
    // The crate woke and rode along on it, carried by the figure's motion (it stopped 3 units on).
    EXPECT_GT(crate.transform().position().x, 2.f);
    EXPECT_NEAR(crate.transform().position().y, 1.25f, 0.05f);

    // Both come to rest again; then the figure is taken away at once (a jump, or it leaves the
    // world), and the crate falls to the ground.
    struct Case {
        const char* name;
        bool leaves;
    };
    for (const Case& c : {Case{"jumps away", false}, Case{"leaves the world", true}}) {
        SCOPED_TRACE(c.name);
        figure.setActive(true);
        figure.transform().setPosition({3, 0, 0});
        crate.transform().setPosition({3, 1.25f, 0});
        crateBody.setVelocity(vec3(0.f));
        steps(200);
        ASSERT_TRUE(crateBody.isSleeping());
        if (c.leaves) figure.setActive(false);
        else figure.transform().setPosition({20, 0, 0});
        steps(60);
        EXPECT_NEAR(crate.transform().position().y, 0.15f, 0.05f);
    }
}
