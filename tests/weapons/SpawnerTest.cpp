// The sample spawner on an empty headless engine: when it clones, where and how the clones
// stand, and the circle it runs one step a frame.
#include "platform/core/Engine.h"
#include "platform/services/PlatformServices.h"
#include "weapons/Spawner.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <memory>
#include <vector>

using namespace holdout;

namespace {

class Spawning : public ::testing::Test {
protected:
    // A fresh scene for the next case of a table: all the last case built and changed is gone.
    void startAfresh() {
        TearDown();
        SetUp();
    }

    void SetUp() override {
        engine = std::make_unique<Engine>();
        registerPlatformServices(*engine);
        crate = &engine->createTemplate("Crate");
        SceneObject& o = engine->createObject("Spawner");
        o.transform().setPlacement({3.f, 0.f, -2.f}, quatFromEuler({0.f, 90.f, 0.f}));
        spawner = &o.addComponent<Spawner>();
        spawner->templateToSpawn = ObjectRef(*crate);
    }
    void TearDown() override { engine.reset(); }

    int cloneCount() const {
        int n = 0;
        for (const SceneObject* root : engine->rootObjects()) n += root->name() == "Crate(copy)";
        return n;
    }

    std::unique_ptr<Engine> engine;
    SceneObject* crate = nullptr;
    Spawner* spawner = nullptr;
};

TEST_F(Spawning, ClonesAtTheFirstFrameTheIntervalHasAddedUpAndDropsTheRest) {
    struct Case {
        const char* what;
        float frame;
        bool onStart;
        std::vector<int> cloneFrames; // frames (from 1) in which a clone appears, over 60 frames
    };
    const Case cases[] = {
        {"quarter-second frames", 0.25f, false, {24, 48}},
        // 6 s add up in the 20th frame with a quarter second over; it is dropped, so the next
        // clone needs twenty whole frames again.
        {"frames of five sixteenths", 0.3125f, false, {20, 40, 60}},
        {"and one at the start", 0.25f, true, {1, 24, 48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spawner->spawnOnStart = c.onStart;
        std::vector<int> cloneFrames;
        std::vector<vec3> placeBefore;
        for (int f = 1; f <= 60; ++f) {
            const vec3 before = spawner->transform().position();
            const int count = cloneCount();
            engine->frame(c.frame);
            if (cloneCount() > count) {
                cloneFrames.push_back(f);
                placeBefore.push_back(before);
            }
        }
        EXPECT_EQ(cloneFrames, c.cloneFrames);
        // Each clone stands where the spawner was in that frame, facing the world's way.
        size_t k = 0;
        for (const SceneObject* root : engine->rootObjects()) {
            if (root->name() != "Crate(copy)" || k >= placeBefore.size()) continue;
            EXPECT_LT(glm::length(root->transform().position() - placeBefore[k]), 1e-3f) << "clone " << k;
            EXPECT_EQ(root->transform().rotation(), identityQuat()) << "clone " << k;
            ++k;
        }
        startAfresh();
    }
}

TEST_F(Spawning, RunsACircleOf72FramesAnd360UnitsRound) {
    const vec3 start = spawner->transform().position();
    engine->runFrames(36, 0.02f);
    // Half way round, across the circle: 72 steps of 5 make a polygon very near a circle of
    // circumference 360.
    EXPECT_NEAR(glm::length(spawner->transform().position() - start), 360.f / glm::pi<float>(), 0.1f);
    engine->runFrames(36, 0.02f);
    EXPECT_LT(glm::length(spawner->transform().position() - start), 1e-2f) << "back where it began";
    EXPECT_GT(glm::dot(spawner->transform().forward(), vec3(1.f, 0.f, 0.f)), 0.9999f) << "facing its first way";
}

TEST_F(Spawning, MovesAndRestartsItsTimerWithoutATemplateOrWithMoveOff) {
    struct Case {
        const char* what;
        bool withTemplate;
        bool move;
    };
    for (const Case c : {Case{"no template", false, true}, Case{"move off", true, false}}) {
        SCOPED_TRACE(c.what);
        if (!c.withTemplate) spawner->templateToSpawn = ObjectRef();
        spawner->move = c.move;
        const vec3 start = spawner->transform().position();
        engine->runFrames(23, 0.25f);
        EXPECT_FLOAT_EQ(spawner->timeSinceSpawn(), 5.75f);
        engine->frame(0.25f);
        EXPECT_EQ(spawner->timeSinceSpawn(), 0.f) << "the timer restarted at six seconds";
        EXPECT_EQ(cloneCount(), c.withTemplate ? 1 : 0);
        EXPECT_GT(glm::length(spawner->transform().position() - start), 50.f) << "it went on moving";
        startAfresh();
    }
}

} // namespace
