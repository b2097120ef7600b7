// Building the navigation mesh from scene sources and sampling points on it.
#include "navigation/NavFixtures.h"

#include "platform/core/Log.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <optional>
#include <thread>

using namespace holdout;
using namespace holdout::testing;

namespace {

// A 20 x 20 yard with a building, a diagonal wall, a raised platform, a patch of its own area and
// a building that is switched off.
class SampledYard : public ::testing::Test {
protected:
    void SetUp() override {
        engine.registerService<NavigationWorld>();
        addGround(engine, vec2(20.f));
        addBox(engine, vec3(5.f, 0.f, 5.f), vec3(4.f, 3.f, 4.f), NavMeshSource::Kind::Obstacle, 0.f, "building");
        wall = &addBox(engine, vec3(5.f, 0.f, -5.f), vec3(6.f, 3.f, 1.f), NavMeshSource::Kind::Obstacle, 45.f, "wall");
        addBox(engine, vec3(0.f, 0.f, -7.5f), vec3(4.f, 1.f, 4.f), NavMeshSource::Kind::Walkable, 0.f, "platform");
        addBox(engine, vec3(-5.f, 0.f, -5.f), vec3(2.f, 3.f, 2.f), NavMeshSource::Kind::Obstacle, 0.f, "shed").setActive(false);
        NavMeshSource& patch = addGround(engine, vec2(4.f), vec3(-5.f, 0.05f, 5.f));
        patch.area = 2;
        buildNow(engine);
    }
    Engine engine;
    SceneObject* wall = nullptr;
};

struct SampleCase {
    const char* name;
    vec3 point;
    float maxDistance;
    int areaMask;
    std::optional<vec3> expected; // none: nothing may be found
};

TEST_F(SampledYard, SamplesTheNearestWalkablePointWithinReach) {
    NavigationWorld& world = engine.service<NavigationWorld>();
    // Along the wall's length it is solid; across it, a step away, the ground is open.
    const vec3 alongWall = wall->transform().transformPoint(vec3(2.5f, 0.1f, 0.f));
    const vec3 besideWall = wall->transform().transformPoint(vec3(0.f, 0.1f, 2.5f));
    const SampleCase cases[] = {
        {"above open ground", vec3(-2.f, 1.f, 0.f), 2.f, allNavAreas, vec3(-2.f, 0.f, 0.f)},
        {"too far above the ground", vec3(-2.f, 5.f, 0.f), 2.f, allNavAreas, std::nullopt},
        {"off the edge within reach", vec3(-11.5f, 0.f, 0.f), 2.5f, allNavAreas, vec3(-9.5f, 0.f, 0.f)},
        {"off the edge out of reach", vec3(-13.f, 0.f, 0.f), 2.f, allNavAreas, std::nullopt},
        // The search box's corner reaches past the edge; the edge itself lies beyond the distance.
        {"in the search box's corner, out of reach", vec3(-10.5f, 1.4f, 0.f), 1.5f, allNavAreas, std::nullopt},
        {"inside a building", vec3(5.f, 0.f, 5.f), 1.f, allNavAreas, std::nullopt},
        {"on a building's roof", vec3(5.f, 3.2f, 5.f), 1.f, allNavAreas, std::nullopt},
        {"inside a turned wall", alongWall, 0.6f, allNavAreas, std::nullopt},
        {"beside a turned wall", besideWall, 0.6f, allNavAreas, vec3(besideWall.x, 0.f, besideWall.z)},
        {"on a walkable platform", vec3(0.f, 1.3f, -7.5f), 0.5f, allNavAreas, vec3(0.f, 1.f, -7.5f)},
        {"where a switched-off building stands", vec3(-5.f, 0.2f, -5.f), 0.5f, allNavAreas, vec3(-5.f, 0.f, -5.f)},
        {"a patch in its own area", vec3(-5.f, 0.5f, 5.f), 1.f, 1 << 2, vec3(-5.f, 0.05f, 5.f)},
        {"a patch outside the mask", vec3(-5.f, 0.5f, 5.f), 1.f, 1 << 0, std::nullopt},
        {"an empty mask", vec3(-2.f, 1.f, 0.f), 2.f, 0, std::nullopt},
        {"no reach", vec3(-2.f, 0.f, 0.f), 0.f, allNavAreas, std::nullopt},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<NavHit> hit = world.samplePosition(c.point, c.maxDistance, c.areaMask);
        ASSERT_EQ(hit.has_value(), c.expected.has_value());
        if (!hit) continue;
        EXPECT_NEAR(hit->position.x, c.expected->x, 0.3f);
        EXPECT_NEAR(hit->position.y, c.expected->y, 0.15f);
        EXPECT_NEAR(hit->position.z, c.expected->z, 0.3f);
        EXPECT_NEAR(hit->distance, glm::distance(c.point, hit->position), 1e-4f);
        EXPECT_LE(hit->distance, c.maxDistance);
    }
}

TEST_F(SampledYard, BuildingFootprintIsAHoleAgentsKeepTheirRadiusFrom) {
    NavigationWorld& world = engine.service<NavigationWorld>();
    const std::optional<NavHit> hit = world.samplePosition(vec3(5.f, 0.f, 5.f), 4.f);
    ASSERT_TRUE(hit);
    // The nearest open ground lies outside the 4 x 4 footprint, about one agent radius off its wall.
    const vec2 off = glm::abs(vec2(hit->position.x, hit->position.z) - vec2(5.f));
    EXPECT_GT(glm::max(off.x, off.y), 2.f + 0.3f);
    EXPECT_LT(hit->distance, 2.f + 0.5f + 0.4f);
    EXPECT_NEAR(hit->position.y, 0.f, 0.15f);
    // The patch reports its area; the ground the default one.
    EXPECT_EQ(world.samplePosition(vec3(-5.f, 0.5f, 5.f), 1.f)->area, 2);
    EXPECT_EQ(world.samplePosition(vec3(-2.f, 0.5f, 0.f), 1.f)->area, 0);
}

// A way from one side of the building to the other turns at its corners: it starts and ends at
// the asked points, no leg cuts through the footprint, and its length is what pathLength says.
TEST_F(SampledYard, AWayRoundTheBuildingTurnsAtItsCornersAndNeverCutsThroughIt) {
    NavigationWorld& world = engine.service<NavigationWorld>();
    const vec3 from(5.f, 0.f, 1.f), to(5.f, 0.f, 9.f);
    const std::optional<std::vector<vec3>> way = world.findPath(from, to);
    ASSERT_TRUE(way);
    ASSERT_GE(way->size(), 3u) << "a straight line would go through the building";
    EXPECT_NEAR(glm::distance(way->front(), from), 0.f, 0.2f);
    EXPECT_NEAR(glm::distance(way->back(), to), 0.f, 0.2f);
    float length = 0.f;
    for (size_t i = 1; i < way->size(); ++i) {
        length += glm::distance((*way)[i - 1], (*way)[i]);
        for (float t = 0.f; t <= 1.f; t += 0.05f) {
            const vec3 p = glm::mix((*way)[i - 1], (*way)[i], t);
            EXPECT_FALSE(std::abs(p.x - 5.f) < 2.f && std::abs(p.z - 5.f) < 2.f) << "leg " << i << " at t " << t;
        }
    }
    EXPECT_NEAR(length, *world.pathLength(from, to), 1e-3f);
    // Off the mesh there is no way at all.
    EXPECT_FALSE(world.findPath(from, vec3(40.f, 0.f, 0.f)));
}

TEST(NavMeshBuild, RebuildFollowsTheSceneAndAnEmptySceneHasNoMesh) {
    Engine engine;
    engine.registerService<NavigationWorld>();
    NavigationWorld& world = engine.service<NavigationWorld>();
    {
        LogCapture log;
        world.build();
        EXPECT_TRUE(log.contains(LogLevel::Warning, "the navigation mesh is empty: the scene has nothing walkable"));
    }
    EXPECT_FALSE(world.samplePosition(vec3(0.f), 5.f));

    addGround(engine, vec2(10.f));
    SceneObject& crate = addBox(engine, vec3(0.f), vec3(3.f, 1.f, 3.f), NavMeshSource::Kind::Obstacle);
    world.build();
    EXPECT_FALSE(world.samplePosition(vec3(0.f), 1.f));
    crate.transform().setPosition(vec3(3.f, 0.f, 3.f)); // moved: cut out where it stands at the next build
    world.build();
    EXPECT_TRUE(world.samplePosition(vec3(0.f), 1.f));
    EXPECT_FALSE(world.samplePosition(vec3(3.f, 0.f, 3.f), 1.f));
    EXPECT_GE(world.stats().tiles, 1);
    EXPECT_GT(world.stats().polygons, 0);
}

TEST(NavMeshBuild, WithoutAMeshSamplingFindsNothing) {
    Engine engine;
    engine.registerService<NavigationWorld>();
    addGround(engine, vec2(10.f));
    NavigationWorld& world = engine.service<NavigationWorld>();
    const vec3 onGround(0.f, 0.2f, 0.f);
    EXPECT_FALSE(world.hasMesh()); // sources, but no build yet
    EXPECT_FALSE(world.samplePosition(onGround, 5.f));
    world.build();
    ASSERT_TRUE(world.samplePosition(onGround, 5.f));
    world.clear();
    EXPECT_FALSE(world.hasMesh());
    EXPECT_FALSE(world.samplePosition(onGround, 5.f));
}

TEST(NavMeshBuild, ScaledAndMirroredSourcesKeepTheirWalkableSide) {
    Engine engine;
    engine.registerService<NavigationWorld>();
    NavMeshSource& ground = addGround(engine, vec2(1.f));
    ground.transform().setLocalScale(vec3(-12.f, 1.f, 12.f)); // a mirror turns faces inside out
    SceneObject& crate = addBox(engine, vec3(0.f), vec3(1.f), NavMeshSource::Kind::Obstacle);
    crate.transform().setLocalScale(vec3(3.f, 2.f, 3.f));
    NavigationWorld& world = buildNow(engine);
    EXPECT_TRUE(world.samplePosition(vec3(4.5f, 0.2f, 0.f), 0.5f));
    EXPECT_FALSE(world.samplePosition(vec3(1.f, 0.f, 1.f), 0.5f)); // inside the 3 x 3 footprint
}

// Scene loads build on a worker; agents wait for the mesh, and a load while a build still runs
// drops that build.
TEST(NavMeshBuild, SceneLoadBuildsInTheBackgroundAndAgentsWaitForIt) {
    Engine engine;
    engine.registerService<NavigationWorld>();
    engine.scenes().registerScene(0, {"yard", [](Engine& e) {
                                          addGround(e, vec2(30.f));
                                          addBox(e, vec3(0.f, 0.f, 5.f), vec3(6.f, 3.f, 2.f), NavMeshSource::Kind::Obstacle);
                                          addAgent(e, vec3(0.f, 0.f, 0.f));
                                      }});
    NavigationWorld& world = engine.service<NavigationWorld>();
    ASSERT_TRUE(world.settings().buildOnWorker);
    engine.scenes().loadScene(0);
    engine.scenes().loadScene(0); // the first scene's build is cancelled with it
    ASSERT_TRUE(world.isBuilding());
    NavAgent* agent = engine.findComponent<NavAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->setDestination(vec3(0.f, 0.f, 10.f)));
    EXPECT_TRUE(agent->pathPending());

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (world.isBuilding() && std::chrono::steady_clock::now() < deadline) {
        engine.frame(frameTime);
        if (world.isBuilding()) {
            EXPECT_EQ(agent->transform().position(), vec3(0.f)); // nothing moves before the mesh is in
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_FALSE(world.isBuilding());
    EXPECT_TRUE(world.hasMesh());
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(world.stats().agentsOnMesh, 1);
    engine.runFrames(400, frameTime);
    EXPECT_LT(glm::distance(agent->transform().position(), vec3(0.f, 0.f, 10.f)), 0.1f);
}

// Runs frames until a background build is in place, at most a few seconds.
void runUntilBuilt(Engine& engine, NavigationWorld& world) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    do {
        engine.frame(frameTime);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    } while (world.isBuilding() && std::chrono::steady_clock::now() < deadline);
}

// Sources made outside a scene load (no scene-loaded hook) ask for a mesh of their own.
TEST(NavMeshBuild, SourcesMadeOutsideASceneLoadStillGetTheirMesh) {
    Engine engine;
    NavigationWorld& world = engine.registerService<NavigationWorld>();
    addGround(engine, vec2(10.f));
    addAgent(engine, vec3(0.f));
    runUntilBuilt(engine, world);
    EXPECT_TRUE(world.hasMesh());
    EXPECT_TRUE(engine.findComponent<NavAgent>()->isOnNavMesh());
}

TEST(NavMeshBuild, SceneWithoutSourcesHasNoMeshAndNoWarning) {
    Engine engine;
    engine.registerService<NavigationWorld>();
    NavigationWorld& world = engine.service<NavigationWorld>();
    engine.scenes().registerScene(0, {"menu", [](Engine& e) { e.createObject("title"); }});
    addGround(engine, vec2(10.f));
    world.build();
    LogCapture log;
    engine.scenes().loadScene(0);
    engine.runFrames(3, frameTime);
    EXPECT_FALSE(world.hasMesh());
    EXPECT_FALSE(world.isBuilding());
    EXPECT_TRUE(log.lines().empty());
}

TEST(NavMeshBuild, WaitingForABackgroundBuildInstallsIt) {
    Engine engine;
    engine.registerService<NavigationWorld>();
    addGround(engine, vec2(10.f));
    NavigationWorld& world = engine.service<NavigationWorld>();
    world.buildInBackground();
    world.waitForBuild();
    EXPECT_FALSE(world.isBuilding());
    EXPECT_TRUE(world.samplePosition(vec3(0.f, 0.5f, 0.f), 1.f));
    world.buildInBackground();
    world.clear(); // cancels it
    EXPECT_FALSE(world.isBuilding());
    EXPECT_FALSE(world.hasMesh());
}

} // namespace

// A scene with nothing walkable, or built with cells of no finite size, leaves no mesh; every
// query on it finds nothing at once, whatever the point and reach (an empty mesh used to divide
// by a tile width of 0, and the infinite tile index it gave is undefined to convert to int).
TEST(NavMeshBuild, AnEmptyOrDegenerateMeshFindsNothingForAnyQuery) {
    struct Case {
        const char* name;
        std::optional<float> groundSize; // none: no ground at all
        bool obstacle;
        float cellSize;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"no sources", std::nullopt, false, 0.25f},
        {"only an obstacle", std::nullopt, true, 0.25f},
        {"a ground of no size", 0.f, false, 0.25f},
        {"cells of infinite size", 10.f, false, inf},
    };
    const vec3 points[] = {vec3(0.f), vec3(1.0e30f, 0.f, -1.0e30f), vec3(-3.f, 0.2f, 7.f)};
    const float reaches[] = {1.f, 1.0e4f, 1.0e30f, inf};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.registerService<NavigationWorld>();
        NavigationWorld& world = engine.service<NavigationWorld>();
        NavMeshSettings settings = world.settings();
        settings.cellSize = c.cellSize;
        world.setSettings(settings);
        if (c.groundSize) addGround(engine, vec2(*c.groundSize));
        if (c.obstacle) addBox(engine, vec3(0.f), vec3(2.f), NavMeshSource::Kind::Obstacle);
        LogCapture log;
        world.build();
        EXPECT_FALSE(world.hasMesh());
        EXPECT_EQ(world.stats().tiles, 0);
        for (const vec3& p : points)
            for (const float reach : reaches) {
                EXPECT_FALSE(world.samplePosition(p, reach)) << reach;
                EXPECT_FALSE(world.findPath(p, vec3(2.f, 0.f, 2.f), reach)) << reach;
                EXPECT_FALSE(world.pathLength(vec3(-2.f, 0.f, -2.f), p, reach)) << reach;
            }
    }
}

namespace {

// A flat square of walkable ground, `half` either way from the centre, as the gathering makes it.
NavGeometry groundOf(float half) {
    NavGeometry g;
    const int a = g.addVertex({-half, 0.f, -half});
    const int b = g.addVertex({-half, 0.f, half});
    const int c = g.addVertex({half, 0.f, half});
    const int d = g.addVertex({half, 0.f, -half});
    g.addTriangle(a, b, c, 1);
    g.addTriangle(a, c, d, 1);
    return g;
}

} // namespace

// A ground far past any town (a file once gave one of 1e8 by 1e8, whose tile count overflowed an
// int) is built only within the build's reach, in a bounded number of tiles; points that are no
// numbers or absurdly far (past a million) touch no tile. Coarse cells keep the reach cheap to
// build here.
TEST(NavMeshBuild, AGroundPastAnyTownIsBuiltOnlyWithinTheBuildsReach) {
    NavMeshSettings settings;
    settings.cellSize = 4.f;
    settings.tileSize = 16;
    settings.buildThreads = 1;
    const std::atomic<bool> never{false};
    struct Case {
        const char* what;
        float half;
        bool walkable;
    };
    const Case cases[] = {
        {"1e8 by 1e8", 5e7f, false},
        {"1e4 by 1e4", 5e3f, true},
        {"1e38 either way", 1e38f, false},
        {"infinite", std::numeric_limits<float>::infinity(), false},
        {"no number", std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NavMeshTiles tiles = buildNavMeshTiles(groundOf(c.half), settings, never);
        EXPECT_EQ(!tiles.tiles.empty(), c.walkable);
        EXPECT_LE(static_cast<double>(tiles.tilesX) * tiles.tileWidth, 2.0 * 1024.0 + 2.0 * tiles.tileWidth);
        EXPECT_LE(static_cast<double>(tiles.tilesZ) * tiles.tileWidth, 2.0 * 1024.0 + 2.0 * tiles.tileWidth);
        for (const NavMeshTile& t : tiles.tiles) {
            EXPECT_GE(t.x, 0);
            EXPECT_LT(t.x, tiles.tilesX);
        }
    }
}
