/*
 * Tests changing scenes: at once, at the end of a frame, and asynchronously behind an activation
 * gate. Scenes are registered under an index with a builder and, in the later tests, a prepare
 * step that can refuse the load by returning a message. A refused load leaves the current scene
 * and its objects in place, and the message can be read afterwards. What a test needs after a
 * scene change is kept in its own locals, because the objects of the old scene go away.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace holdout;

namespace {

struct Loader : ComponentOf<Loader> {
    // Both pointers lead to locals of the test, which outlive this component when its scene is
    // replaced.
    std::vector<float>* progress = nullptr;
    bool* sawDone = nullptr;
    Routine run() {
        auto op = engine().scenes().loadSceneAsync(1);
        // Activation is allowed unless it is switched off, so this comes before the first wait,
        // ahead of any frame that could move the load on.
        op->setAllowSceneActivation(false);
        while (!op->isDone()) {
            progress->push_back(op->progress());
            // An exact float comparison: the gate opens only if the load reports precisely 0.9f,
            // not a value close to it.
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
    // Six frames cover the whole load: progress up to the gate, its opening, and the change of
    // scene.
    engine.runFrames(6, 0.02f);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    EXPECT_NE(engine.findObject("town"), nullptr);
    EXPECT_EQ(engine.findObject("loader"), nullptr);
    EXPECT_FALSE(sawDone);
    // Progress rises through the half-way mark and stops at 0.9 exactly, where the gate opens.
    ASSERT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Looked up by exact equality too, so the half-way mark must be 0.45f to the last bit.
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
    // Many more frames than the load needs, so it is the closed gate that holds it at 0.9.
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
    struct Switcher : ComponentOf<Switcher> {
        // Asked for in the middle of a tick, by a component of the very scene that is to go. The
        // change waits for the end of the frame, and a single frame is enough to see it.
        void onTick() override { engine().scenes().loadScene(2); }
    };
    engine.findObject("a")->addComponent<Switcher>();
    engine.frame(0.02f);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 2);
    EXPECT_NE(engine.findObject("keeper"), nullptr);
    EXPECT_EQ(engine.findObject("a"), nullptr);
}

} // namespace

namespace {

// A scene whose prepare step says no while `refusal` holds a message.
struct Guarded {
    std::string refusal;
    int prepared = 0;
    int built = 0;
    bool oldSceneStood = false; // whether the old scene's object was there when prepare ran
};

// Both lambdas for the town hold a reference to g, so g has to be alive whenever that scene is
// loaded. It also means a test can change refusal after registering, and the next load sees the
// new value.
void registerGuarded(Engine& engine, Guarded& g) {
    engine.scenes().registerScene(0, {"menu", [](Engine& e) { e.createObject("menu object"); }});
    SceneDefinition town{"town", [&g](Engine& e) {
                             ++g.built;
                             e.createObject("town object");
                         }};
    // An empty string lets the load go ahead; any other text stops it and becomes the load error.
    // It has to be set before the definition is moved into the registry below.
    town.prepare = [&g](Engine& e) {
        ++g.prepared;
        g.oldSceneStood = e.findObject("menu object") != nullptr;
        return g.refusal;
    };
    engine.scenes().registerScene(1, std::move(town));
}

TEST(ScenesPrepare, RunsWhileTheOldSceneStandsThenTheSceneIsBuilt) {
    Engine engine;
    Guarded g;
    registerGuarded(engine, g);
    engine.scenes().loadScene(0);
    // Outside a frame the load is carried out within this call, so the results can be checked
    // without running one.
    engine.scenes().loadScene(1);
    EXPECT_EQ(g.prepared, 1);
    EXPECT_TRUE(g.oldSceneStood);
    EXPECT_EQ(g.built, 1);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(engine.scenes().lastLoadError(), "");
}

TEST(ScenesPrepare, AFailedPrepareKeepsTheCurrentSceneAndItsObjects) {
    Engine engine;
    Guarded g;
    registerGuarded(engine, g);
    engine.scenes().loadScene(0);
    // Kept to compare addresses later: the object must be the same one, not a rebuilt copy with
    // the same name.
    SceneObject* menu = engine.findObject("menu object");
    g.refusal = "town.json:3: /objects/0/template: unknown template \"hause\"";
    struct AtFrame : ComponentOf<AtFrame> {
        void onTick() override { engine().scenes().loadScene(1); }
    };
    // Asked outside a frame (at once) and inside one (at its end): both refused alike.
    engine.scenes().loadScene(1);
    EXPECT_EQ(engine.scenes().lastLoadError(), g.refusal);
    menu->addComponent<AtFrame>();
    engine.frame(0.02f);
    engine.frame(0.02f);
    // One load outside a frame and one in each of the two frames. The component asks again in the
    // second frame because the refusal left its object alive.
    EXPECT_EQ(g.prepared, 3);
    EXPECT_EQ(g.built, 0);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    EXPECT_EQ(engine.scenes().activeSceneName(), "menu");
    EXPECT_EQ(engine.findObject("menu object"), menu);
    EXPECT_EQ(engine.findObject("town object"), nullptr);
    EXPECT_EQ(engine.scenes().lastLoadError(), g.refusal);
}

TEST(ScenesPrepare, AnAsyncLoadEndsWithTheErrorAndTheOldSceneGoesOn) {
    Engine engine;
    Guarded g;
    registerGuarded(engine, g);
    engine.scenes().loadScene(0);
    g.refusal = "no assets folder";
    auto op = engine.scenes().loadSceneAsync(1);
    // The refusal is already set, but the operation carries no error until a frame has run.
    EXPECT_EQ(op->error(), "");
    engine.frame(0.02f);
    // A refused load counts as done as well, so isDone() alone does not mean success; error()
    // tells the two apart.
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->error(), "no assets folder");
    EXPECT_LT(op->progress(), 0.9f) << "nothing was loaded";
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    EXPECT_NE(engine.findObject("menu object"), nullptr);

    // The next load, once the file is mended, goes through.
    g.refusal.clear();
    // A new request gives a new operation; the one that ended with an error is not used again.
    auto again = engine.scenes().loadSceneAsync(1);
    engine.runFrames(4, 0.02f);
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(again->error(), "");
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    // Counts the successful load alone, since the refused one stopped before the builder.
    EXPECT_EQ(g.built, 1);
}

} // namespace
