// Agents on the crowd: walking a maze, stopping, being switched off, moved by code, cloned.
#include "navigation/NavFixtures.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

using namespace holdout;
using namespace holdout::testing;

namespace {

// Two walls across a 24 x 24 yard: from the start corner the way to the other side zigzags
// around the far end of each wall.
class Maze : public ::testing::Test {
protected:
    void SetUp() override {
        engine.registerService<NavigationWorld>();
        addGround(engine, vec2(24.f));
        addBox(engine, vec3(-3.f, 0.f, -4.f), vec3(18.f, 2.f, 1.f), NavMeshSource::Kind::Obstacle);
        addBox(engine, vec3(3.f, 0.f, 4.f), vec3(18.f, 2.f, 1.f), NavMeshSource::Kind::Obstacle);
        buildNow(engine);
    }
    static bool insideAWall(const vec3& p, float margin) {
        const bool wallA = std::abs(p.z + 4.f) < 0.5f + margin && p.x < 6.f + margin;
        const bool wallB = std::abs(p.z - 4.f) < 0.5f + margin && p.x > -6.f - margin;
        return wallA || wallB;
    }
    Engine engine;
    const vec3 start{-9.f, 0.f, -9.f};
    const vec3 goal{-9.f, 0.f, 9.f};
};

TEST_F(Maze, AgentWalksTheCorridorAndReportsTheWayLeftAlongIt) {
    for (const float stopping : {0.f, 1.5f}) {
        SCOPED_TRACE(stopping);
        NavAgent& agent = addAgent(engine, start);
        agent.setStoppingDistance(stopping);
        ASSERT_TRUE(agent.setDestination(goal));
        const float straight = glm::distance(start, goal);
        // Before the crowd has planned, the estimate is the straight line, never less.
        EXPECT_TRUE(agent.pathPending());
        EXPECT_FALSE(agent.hasPath());
        EXPECT_NEAR(agent.remainingDistance(), straight, 0.1f);

        engine.frame(frameTime);
        EXPECT_TRUE(agent.hasPath());
        EXPECT_FALSE(agent.pathPending());
        const float planned = agent.remainingDistance();
        EXPECT_GT(planned, straight * 1.8f); // around both walls: about 37
        EXPECT_LT(planned, straight * 2.4f);

        float previous = planned;
        float walked = 0.f;
        vec3 last = agent.transform().position();
        int frames = 0;
        for (; frames < 1500; ++frames) {
            engine.frame(frameTime);
            const float left = agent.remainingDistance();
            EXPECT_LE(left, previous + 1e-3f) << "frame " << frames;
            // What is left and what was walked add up to the planned way (corners are cut a little).
            walked += glm::distance(last, agent.transform().position());
            last = agent.transform().position();
            EXPECT_NEAR(left + walked, planned, planned * 0.03f) << "frame " << frames;
            EXPECT_FALSE(insideAWall(agent.transform().position(), 0.2f)) << "frame " << frames;
            previous = left;
            if (left <= stopping && glm::length(agent.velocity()) < 1e-3f) break;
        }
        ASSERT_LT(frames, 1500) << "did not arrive";
        // About the way's length at 3.5 units a second.
        EXPECT_GT(frames * frameTime, planned / agent.speed());
        EXPECT_LT(frames * frameTime, planned / agent.speed() + 3.f);
        EXPECT_LE(agent.remainingDistance(), stopping);
        EXPECT_GE(agent.remainingDistance(), stopping - 0.15f);
        EXPECT_NEAR(glm::distance(agent.transform().position(), goal), agent.remainingDistance(), 0.05f);
        EXPECT_TRUE(agent.hasPath());

        const vec3 arrived = agent.transform().position();
        engine.runFrames(50, frameTime);
        EXPECT_LT(glm::distance(agent.transform().position(), arrived), 1e-3f); // stays at rest
        engine.destroy(agent.object());
    }
}

TEST_F(Maze, UnreachableDestinationLeavesTheGapInTheWayLeft) {
    // An island fenced in by obstacles: the agent walks to the fence and stops there.
    addBox(engine, vec3(9.f, 0.f, 0.f), vec3(0.6f, 2.f, 6.f), NavMeshSource::Kind::Obstacle);
    addBox(engine, vec3(6.f, 0.f, 0.f), vec3(0.6f, 2.f, 6.f), NavMeshSource::Kind::Obstacle);
    addBox(engine, vec3(7.5f, 0.f, -2.7f), vec3(3.6f, 2.f, 0.6f), NavMeshSource::Kind::Obstacle);
    addBox(engine, vec3(7.5f, 0.f, 2.7f), vec3(3.6f, 2.f, 0.6f), NavMeshSource::Kind::Obstacle);
    NavigationWorld& world = buildNow(engine);
    const vec3 inside(7.5f, 0.f, 0.f);
    ASSERT_TRUE(world.samplePosition(inside, 0.2f));
    NavAgent& agent = addAgent(engine, vec3(0.f, 0.f, 0.f));
    agent.setStoppingDistance(0.5f);
    ASSERT_TRUE(agent.setDestination(inside));
    engine.runFrames(600, frameTime);
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
    // It stands outside the fence; the way left is at least the fence's thickness and clearance.
    EXPECT_GT(agent.remainingDistance(), 1.f);
    EXPECT_NEAR(agent.remainingDistance(), glm::distance(agent.transform().position(), inside), 0.3f);
}

struct Chaser : ComponentOf<Chaser> {
    Ref<NavAgent> agent;
    ObjectRef target;
    int pendingSteps = 0;
    void onPhysicsStep() override {
        agent->setDestination(target->transform().position());
        if (agent->pathPending()) ++pendingSteps;
    }
};

struct Walker : ComponentOf<Walker> {
    vec3 velocity{0.f};
    void onTick() override { transform().translate(velocity * engine().time().delta(), true); }
};

TEST_F(Maze, ChaserGivenANewDestinationEveryStepCatchesUpAndStops) {
    SceneObject& target = engine.createObject("target");
    target.transform().setPosition(vec3(-9.f, 1.f, 8.f)); // a player's middle, above the ground
    target.addComponent<Walker>().velocity = vec3(1.f, 0.f, 0.f);
    NavAgent& agent = addAgent(engine, start);
    agent.setStoppingDistance(2.f);
    auto& chaser = agent.object().addComponent<Chaser>();
    chaser.agent = agent;
    chaser.target = target;
    engine.runFrames(700, frameTime); // the target walks 14 units to x = 5
    target.getComponent<Walker>()->velocity = vec3(0.f);
    engine.runFrames(100, frameTime);
    EXPECT_LE(agent.remainingDistance(), 2.f);
    EXPECT_GT(agent.remainingDistance(), 1.7f);
    EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
    const vec3 p = agent.transform().position();
    EXPECT_LT(glm::distance(vec2(p.x, p.z), vec2(5.f, 8.f)), 2.1f);
    // Moving the destination a little slides the path; it is planned again only now and then.
    EXPECT_LT(chaser.pendingSteps, 40);
}

class OpenYard : public ::testing::Test {
protected:
    void SetUp() override {
        engine.registerService<NavigationWorld>();
        addGround(engine, vec2(40.f));
        buildNow(engine);
    }
    NavigationWorld& world() { return engine.service<NavigationWorld>(); }
    Engine engine;
};

// A destination is snapped onto the nearest polygon that comes within two units across and twice
// the agent's height up and down; where none does, the agent keeps the destination it had.
TEST(AgentDestination, SnapsOntoTheMeshNearbyAndKeepsTheOldOneWhenNothingIsNear) {
    Engine engine;
    engine.registerService<NavigationWorld>();
    addGround(engine, vec2(30.f));
    addBox(engine, vec3(4.f, 0.f, 4.f), vec3(10.f, 3.f, 10.f), NavMeshSource::Kind::Obstacle, 0.f, "house");
    buildNow(engine);
    NavAgent& agent = addAgent(engine, vec3(-10.f, 0.f, -10.f));
    const vec3 before(-8.f, 0.f, -6.f);
    struct Case {
        const char* name;
        vec3 target;
        std::optional<vec3> expected; // none: refused, the old destination stays
    };
    const Case cases[] = {
        {"on open ground", vec3(-5.f, 0.3f, -4.f), vec3(-5.f, 0.f, -4.f)},
        {"past the yard's edge, within reach", vec3(16.f, 0.f, -5.f), vec3(14.5f, 0.f, -5.f)},
        {"in the middle of the house", vec3(4.f, 0.f, 4.f), std::nullopt},
        {"far from the yard", vec3(40.f, 0.f, 0.f), std::nullopt},
        {"high above the ground", vec3(-5.f, 5.f, -4.f), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(agent.setDestination(before));
        ASSERT_LT(glm::distance(agent.destination(), before), 0.1f);
        EXPECT_EQ(agent.setDestination(c.target), c.expected.has_value());
        const vec3 wanted = c.expected.value_or(before);
        EXPECT_NEAR(agent.destination().x, wanted.x, 0.3f);
        EXPECT_NEAR(agent.destination().y, wanted.y, 0.15f);
        EXPECT_NEAR(agent.destination().z, wanted.z, 0.3f);
    }
}

TEST_F(OpenYard, SwitchedOffAgentLeavesTheCrowdAndStandsStill) {
    enum class Off { DisableComponent, DeactivateObject };
    for (const Off off : {Off::DisableComponent, Off::DeactivateObject}) {
        SCOPED_TRACE(static_cast<int>(off));
        NavAgent& agent = addAgent(engine, vec3(0.f));
        ASSERT_TRUE(agent.setDestination(vec3(0.f, 0.f, 15.f)));
        engine.runFrames(10, frameTime);
        ASSERT_GT(agent.transform().position().z, 0.1f);
        if (off == Off::DisableComponent)
            agent.setEnabled(false);
        else
            agent.object().setActive(false);
        EXPECT_EQ(world().stats().agentsOnMesh, 0);
        const vec3 stoppedAt = agent.transform().position();
        engine.runFrames(50, frameTime);
        EXPECT_EQ(agent.transform().position(), stoppedAt);
        EXPECT_FALSE(agent.isOnNavMesh());
        EXPECT_FALSE(agent.hasPath());
        EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.f);
        EXPECT_FALSE(agent.setDestination(vec3(5.f, 0.f, 0.f)));

        // Back on, it joins the crowd where it stands, with no path until it is given one.
        if (off == Off::DisableComponent)
            agent.setEnabled(true);
        else
            agent.object().setActive(true);
        EXPECT_TRUE(agent.isOnNavMesh());
        EXPECT_FALSE(agent.hasPath());
        engine.runFrames(10, frameTime);
        EXPECT_LT(glm::distance(agent.transform().position(), stoppedAt), 1e-3f);
        ASSERT_TRUE(agent.setDestination(vec3(5.f, 0.f, stoppedAt.z)));
        engine.runFrames(150, frameTime);
        EXPECT_LT(agent.remainingDistance(), 0.01f);
        engine.destroy(agent.object());
        EXPECT_EQ(world().stats().agentsOnMesh, 0);
    }
}

TEST_F(OpenYard, ObjectMovedByCodeIsPlacedWhereItWasPut) {
    NavAgent& agent = addAgent(engine, vec3(-8.f, 0.f, 0.f));
    const vec3 goal(8.f, 0.f, 0.f);
    ASSERT_TRUE(agent.setDestination(goal));
    engine.runFrames(20, frameTime);

    // Turning the object by code keeps the agent and its path as they are.
    const vec3 before = agent.transform().position();
    agent.transform().setRotation(quatFromEuler(vec3(0.f, 200.f, 0.f)));
    EXPECT_TRUE(agent.hasPath());
    EXPECT_FALSE(agent.pathPending());
    engine.frame(frameTime);
    EXPECT_LT(glm::distance(agent.transform().position(), before), agent.speed() * frameTime + 1e-3f);

    // Moved: it carries on from the new place toward the same destination.
    const vec3 putAt(0.f, 0.f, 10.f);
    agent.transform().setPosition(putAt);
    engine.frame(frameTime);
    EXPECT_LT(glm::distance(agent.transform().position(), putAt), agent.speed() * frameTime + 1e-3f);
    EXPECT_NEAR(agent.remainingDistance(), glm::distance(agent.transform().position(), goal), 0.05f);
    engine.runFrames(300, frameTime);
    EXPECT_LT(glm::distance(agent.transform().position(), goal), 0.01f);

    // Warped off the mesh it is off it, with a warning, until it is put back on.
    {
        LogCapture log;
        EXPECT_FALSE(agent.warp(vec3(50.f, 0.f, 50.f)));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "navigation agent is not close enough to the navigation mesh: agent"));
    }
    EXPECT_FALSE(agent.isOnNavMesh());
    engine.runFrames(5, frameTime);
    EXPECT_EQ(agent.transform().position(), vec3(50.f, 0.f, 50.f));
    EXPECT_TRUE(agent.warp(vec3(1.f, 0.f, 1.f)));
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(OpenYard, ClonesWalkOnTheirOwnAndDestroyedOnesLeave) {
    SceneObject& templ = engine.createObject("zombie");
    templ.setActive(false);
    NavAgent& original = templ.addComponent<NavAgent>();
    original.setSpeed(2.f);
    original.setStoppingDistance(0.5f);
    SceneObject& a = engine.cloneObject(templ, vec3(-5.f, 0.f, 0.f), identityQuat());
    SceneObject& b = engine.cloneObject(templ, vec3(5.f, 0.f, 0.f), identityQuat());
    a.setActive(true);
    b.setActive(true);
    NavAgent& agentA = *a.getComponent<NavAgent>();
    NavAgent& agentB = *b.getComponent<NavAgent>();
    EXPECT_EQ(world().stats().agentsOnMesh, 2);
    EXPECT_FLOAT_EQ(agentA.speed(), 2.f);
    EXPECT_FLOAT_EQ(agentB.stoppingDistance(), 0.5f);
    ASSERT_TRUE(agentA.setDestination(vec3(-5.f, 0.f, 10.f)));
    ASSERT_TRUE(agentB.setDestination(vec3(5.f, 0.f, -10.f)));
    engine.runFrames(100, frameTime);
    EXPECT_GT(a.transform().position().z, 3.f);
    EXPECT_LT(b.transform().position().z, -3.f);
    EXPECT_EQ(templ.transform().position(), vec3(0.f));

    engine.destroy(a);
    EXPECT_EQ(world().stats().agentsOnMesh, 1);
    engine.runFrames(300, frameTime);
    EXPECT_LE(agentB.remainingDistance(), 0.5f);
}

TEST_F(OpenYard, AgentTurnsTowardItsHeadingAtItsAngularSpeed) {
    for (const float angular : {120.f, 0.f}) {
        SCOPED_TRACE(angular);
        NavAgent& agent = addAgent(engine, vec3(-10.f, 0.f, 0.f));
        agent.setAngularSpeed(angular);
        ASSERT_TRUE(agent.setDestination(vec3(10.f, 0.f, 0.f))); // along +X; it faces +Z
        float lastYaw = 0.f;
        for (int i = 0; i < 25; ++i) {
            engine.frame(frameTime);
            const vec3 f = agent.transform().forward();
            const float yaw = glm::degrees(std::atan2(f.x, f.z));
            EXPECT_LE(yaw - lastYaw, angular * frameTime + 1e-3f);
            EXPECT_GE(yaw, lastYaw - 1e-3f);
            lastYaw = yaw;
        }
        engine.runFrames(75, frameTime);
        EXPECT_NEAR(agent.transform().forward().x, angular > 0.f ? 1.f : 0.f, 0.01f);
        engine.destroy(agent.object());
    }
}

TEST_F(OpenYard, StoppedAgentKeepsItsPathWithoutWalkingIt) {
    NavAgent& agent = addAgent(engine, vec3(0.f));
    ASSERT_TRUE(agent.setDestination(vec3(10.f, 0.f, 0.f)));
    engine.runFrames(20, frameTime);
    agent.setStopped(true);
    engine.frame(frameTime);
    const vec3 at = agent.transform().position();
    engine.runFrames(20, frameTime);
    EXPECT_EQ(agent.transform().position(), at);
    EXPECT_EQ(agent.velocity(), vec3(0.f));
    EXPECT_TRUE(agent.hasPath());
    agent.setStopped(false);
    engine.runFrames(200, frameTime);
    EXPECT_LT(agent.remainingDistance(), 0.01f);
}

TEST_F(OpenYard, CrowdHoldsThreeHundredAgentsChasingOnePoint) {
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 300; ++i)
        agents.push_back(&addAgent(engine, vec3(-15.f + (i % 20) * 1.5f, 0.f, -15.f + (i / 20) * 2.f)));
    EXPECT_EQ(world().stats().agentsOnMesh, 300);
    for (NavAgent* a : agents) {
        a->setStoppingDistance(3.f);
        ASSERT_TRUE(a->setDestination(vec3(0.f, 0.f, 14.f)));
    }
    engine.runFrames(50, frameTime);
    for (NavAgent* a : agents) {
        EXPECT_TRUE(a->isOnNavMesh());
        EXPECT_TRUE(a->hasPath());
    }
}

// A crowd of chasers in rows of ten, two metres apart, from (-9, -16).
constexpr float kCrowdRadius = 0.4f;
std::vector<NavAgent*> addCrowd(Engine& engine, int count) {
    std::vector<NavAgent*> agents;
    for (int i = 0; i < count; ++i) {
        NavAgent& a = addAgent(engine, vec3(-9.f + (i % 10) * 2.f, 0.f, -16.f + (i / 10) * 2.f));
        a.setRadius(kCrowdRadius);
        a.setSpeed(6.f);
        a.setAcceleration(10.f);
        a.setStoppingDistance(1.4f);
        agents.push_back(&a);
    }
    return agents;
}

// A crowd closing on one point lines up behind those that got there first instead of pressing
// every body onto the same spot; when the point moves on, the line follows.
TEST_F(OpenYard, CrowdChasingOnePointWaitsInLineAndFollowsWhenItMoves) {
    constexpr float radius = kCrowdRadius;
    const std::vector<NavAgent*> agents = addCrowd(engine, 60);
    const auto chase = [&](const vec3& point, int frames) {
        for (int f = 0; f < frames; ++f) {
            for (NavAgent* a : agents) a->setDestination(point);
            engine.runFrames(1, frameTime);
        }
    };
    const vec3 first(0.f, 0.f, 12.f);
    chase(first, 500);
    int waiting = 0, arrived = 0;
    float closest = 1e9f;
    for (size_t i = 0; i < agents.size(); ++i) {
        const vec3 p = agents[i]->transform().position();
        waiting += agents[i]->isWaiting();
        if (agents[i]->remainingDistance() <= agents[i]->stoppingDistance()) ++arrived;
        for (size_t j = i + 1; j < agents.size(); ++j) closest = std::min(closest, glm::distance(p, agents[j]->transform().position()));
    }
    EXPECT_GT(closest, 1.5f * radius); // bodies touch at most a little
    EXPECT_LT(arrived, 20);            // a ring round the point holds no more
    EXPECT_EQ(waiting + arrived, 60);  // the rest stand in line, not walking on the spot
    for (NavAgent* a : agents) EXPECT_LT(glm::length(a->velocity()), 0.5f);

    const vec3 second(0.f, 0.f, -12.f);
    std::vector<vec3> before;
    for (NavAgent* a : agents) before.push_back(a->transform().position());
    chase(second, 400);
    for (size_t i = 0; i < agents.size(); ++i) {
        const vec3 p = agents[i]->transform().position();
        EXPECT_LT(glm::distance(p, second), glm::distance(before[i], second) - 5.f) << "agent " << i << " stayed behind";
    }
}

// Agents standing in line (most of them left out of the crowd's steps) are still in the way of
// one walking across the line elsewhere: it goes round or between them without passing through
// any, and gets where it was going.
TEST_F(OpenYard, AnAgentCrossingALineOfWaitingAgentsKeepsClearOfThemAndArrives) {
    constexpr float radius = kCrowdRadius;
    const std::vector<NavAgent*> line = addCrowd(engine, 40);
    const vec3 front(0.f, 0.f, 12.f);
    const auto frame = [&] {
        for (NavAgent* a : line) a->setDestination(front);
        engine.runFrames(1, frameTime);
    };
    for (int f = 0; f < 500; ++f) frame();
    int waiting = 0;
    for (NavAgent* a : line) waiting += a->isWaiting();
    ASSERT_GT(waiting, 10); // a line has formed

    NavAgent& walker = addAgent(engine, vec3(-12.f, 0.f, 6.f));
    walker.setRadius(radius);
    walker.setSpeed(3.f);
    walker.setAcceleration(10.f);
    engine.runFrames(1, frameTime);
    const vec3 across(12.f, 0.f, 6.f);
    ASSERT_TRUE(walker.setDestination(across));
    float closest = 1e9f;
    for (int f = 0; f < 600; ++f) {
        frame();
        for (NavAgent* a : line) closest = std::min(closest, glm::distance(walker.transform().position(), a->transform().position()));
    }
    EXPECT_GT(closest, 1.5f * radius);
    EXPECT_LT(glm::distance(walker.transform().position(), across), 0.5f);
}

} // namespace
