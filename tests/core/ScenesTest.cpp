#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace holdout;

namespace {

struct Loader : Behaviour<Loader> {
    std::vector<float>* progress = nullptr;
    bool* sawDone = nullptr;
    Routine run() {
        auto op = engine().scenes().loadSceneAsync(1);
        op->setAllowSceneActivation(false);
        while (!op->isDone()) {
            progress->push_back(op->progress());
            if (op->progress() == 0.9f) op->setAllowSceneActivation(true);
            co_await nextFrame();
        }
        *sawDone = true; // never reached: the scene change ends this routine with its object
    }
};

TEST(Scenes, AsyncLoadStopsAtTheGateUntilActivationIsAllowed) {
    Engine engine;
    std::vector<float> progress;
    bool sawDone = false;
    engine.scenes().registerScene(0, {"menu", [&](Engine& e) {
                                          auto& l = e.createObject("loader").addComponent<Loader>();
                                          l.progress = &progress;
                                          l.sawDone = &sawDone;
                                      }});
    engine.scenes().registerScene(1, {"town", [](Engine& e) { e.createObject("town"); }});
    engine.scenes().loadScene(0);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    auto* loader = engine.findObject("loader")->getComponent<Loader>();
    loader->startRoutine(loader->run());
    engine.runFrames(6, 0.02f);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    EXPECT_NE(engine.findObject("town"), nullptr);
    EXPECT_EQ(engine.findObject("loader"), nullptr);
    EXPECT_FALSE(sawDone);
    // Progress rises through the half-way mark and stops at 0.9 exactly, where the gate opens.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.45f), progress.end());
    EXPECT_EQ(progress.back(), 0.9f);
}

TEST(Scenes, GateHeldClosedKeepsTheOldScene) {
    Engine engine;
    engine.scenes().registerScene(0, {"a", [](Engine& e) { e.createObject("a"); }});
    engine.scenes().registerScene(1, {"b", [](Engine& e) { e.createObject("b"); }});
    engine.scenes().loadScene(0);
    auto op = engine.scenes().loadSceneAsync(1);
    op->setAllowSceneActivation(false);
    engine.runFrames(20, 0.02f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    op->setAllowSceneActivation(true);
    engine.frame(0.02f);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
}

TEST(Scenes, LoadDuringAFrameHappensAtItsEndAndKeepsPersistentObjects) {
    Engine engine;
    engine.scenes().registerScene(0, {"a", [](Engine& e) { e.createObject("a"); }});
    engine.scenes().registerScene(2, {"shop", [](Engine& e) { e.createObject("shop"); }});
    engine.scenes().loadScene(0);
    auto& keeper = engine.createObject("keeper");
    engine.keepAcrossScenes(keeper);
    struct Switcher : Behaviour<Switcher> {
        void update() override { engine().scenes().loadScene(2); }
    };
    engine.findObject("a")->addComponent<Switcher>();
    engine.frame(0.02f);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 2);
    EXPECT_NE(engine.findObject("keeper"), nullptr);
    EXPECT_EQ(engine.findObject("a"), nullptr);
}

} // namespace
