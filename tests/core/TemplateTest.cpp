/*
 * Checks that a template tree stays outside the running scene until it is cloned. The fixture
 * builds a three-part template whose Hooks components write to one shared list, so an empty list
 * proves that no hook ran, and the order of its lines shows how a clone starts. The cases put
 * frames, routines, activation, cloning, reparenting and scene loads to that same tree.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace holdout;

namespace {

// Writes every hook it gets into a shared list as "<object>.<hook>".
struct Hooks : ComponentOf<Hooks> {
    // While null, the component records nothing. Cloning copies the pointer value, so a clone's
    // hooks land in the same list as the template's would.
    std::vector<std::string>* calls = nullptr;
    Ref<Hooks> partner;
    void onCreate() override { note("create"); }
    void onActivate() override { note("enable"); }
    void onDeactivate() override { note("disable"); }
    void onSetUp() override { note("start"); }
    void onPhysicsStep() override { note("fixed"); }
    void onTick() override { note("update"); }
    void onLateTick() override { note("late"); }
    void onGuiPass() override { note("gui"); }
    void onDestroy() override { note("destroy"); }
    // Never finishes: each resume writes one line and waits for the next frame.
    Routine tick() {
        for (;;) {
            note("routine");
            co_await nextFrame();
        }
    }

private:
    void note(const char* hook) {
        // The name is read at the time of the call, so lines from a clone's root start with
        // "zombie(copy)" and not "zombie".
        if (calls) calls->push_back(object().name() + "." + hook);
    }
};

// A zombie-like template: a root with a body part whose component points back at the root's.
class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        tmpl = &engine.createTemplate("zombie");
        tmpl->setTag("mob");
        body = &engine.createObject("body", tmpl);
        arm = &engine.createObject("arm", body);
        arm->setActive(false);
        rootHooks = &tmpl->addComponent<Hooks>();
        rootHooks->calls = &calls;
        Hooks& bodyHooks = body->addComponent<Hooks>();
        bodyHooks.calls = &calls;
        bodyHooks.partner = Ref<Hooks>(rootHooks);
    }

    // Declared before the engine and so destroyed after it: hooks that run while the engine is
    // torn down still have a live list to write to.
    std::vector<std::string> calls;
    Engine engine;
    SceneObject* tmpl = nullptr;
    SceneObject* body = nullptr;
    SceneObject* arm = nullptr;
    Hooks* rootHooks = nullptr;
};

TEST_F(Templates, NeverRunAndAreNeverFound) {
    // With the step as long as the frame, physics steps fall due here too, so a template that ran
    // would also show "fixed" lines.
    engine.time().setStepLength(0.02f);
    engine.runFrames(3, 0.02f);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(calls.empty()) << calls.front();

    EXPECT_TRUE(tmpl->isTemplate());
    EXPECT_TRUE(body->isTemplate());
    EXPECT_TRUE(arm->isTemplate());
    EXPECT_FALSE(tmpl->activeInTree());
    EXPECT_EQ(engine.findObject("zombie"), nullptr);
    EXPECT_EQ(engine.findObject("body"), nullptr);
    EXPECT_TRUE(engine.findObjectsWithTag("mob").empty());
    EXPECT_EQ(engine.findComponent<Hooks>(), nullptr);
    EXPECT_TRUE(engine.findComponents<Hooks>().empty());
    EXPECT_TRUE(engine.rootObjects().empty());
}

TEST_F(Templates, RefuseRoutines) {
    LogCapture log;
    rootHooks->startRoutine(rootHooks->tick());
    engine.runFrames(2, 0.02f);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "a timed routine cannot start on a template: zombie"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(Templates, SetActiveDoesNotMakeThemRun) {
    tmpl->setActive(false);
    tmpl->setActive(true);
    arm->setActive(true);
    engine.runFrames(2, 0.02f);
    EXPECT_TRUE(calls.empty());
    // The flag itself is stored as set; activeInTree stays false for a template whatever the flags
    // say.
    EXPECT_TRUE(tmpl->activeFlag());
    EXPECT_FALSE(tmpl->activeInTree());
    EXPECT_FALSE(arm->activeInTree());
}

TEST_F(Templates, CloneIsActiveRemappedNamedAndRuns) {
    tmpl->setActive(false); // a template's own flag does not carry into its clones
    SceneObject& clone = engine.cloneObject(*tmpl, vec3(3.f, 0.f, 0.f), identityQuat());
    EXPECT_EQ(clone.name(), "zombie(copy)");
    EXPECT_FALSE(clone.isTemplate());
    EXPECT_TRUE(clone.activeFlag());
    EXPECT_TRUE(clone.activeInTree());
    EXPECT_EQ(clone.tag(), "mob");

    SceneObject* cloneBody = clone.findChild("body");
    ASSERT_NE(cloneBody, nullptr);
    EXPECT_EQ(cloneBody->name(), "body") << "only the clone's root is renamed";
    EXPECT_FALSE(clone.findChild("body/arm")->activeFlag()) << "children keep their own flags";
    // The partner pointed at the template's root component. In the clone it must point at the
    // clone's own root.
    EXPECT_EQ(cloneBody->getComponent<Hooks>()->partner.get(), clone.getComponent<Hooks>());

    // All creates come before the first enable, root before child in both rounds. The arm has no
    // Hooks and adds no line, and "start" is not there yet because no frame has run.
    EXPECT_EQ(calls, (std::vector<std::string>{"zombie(copy).create", "body.create", "zombie(copy).enable",
                                               "body.enable"}));
    EXPECT_EQ(engine.findObject("zombie(copy)"), &clone);
    EXPECT_EQ(engine.findObjectsWithTag("mob"), (std::vector<SceneObject*>{&clone}));
    // The two are on the clone's root and body; the template's own pair is not counted.
    EXPECT_EQ(engine.findComponents<Hooks>().size(), 2u);

    calls.clear();
    Hooks& cloneHooks = *clone.getComponent<Hooks>();
    cloneHooks.startRoutine(cloneHooks.tick());
    engine.frame(0.02f);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "zombie(copy).update"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "zombie(copy).routine"), calls.end());
    // rfind with position 0 is a starts-with test. "zombie(copy).update" does not match "zombie.",
    // so only lines from the template itself would count.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("zombie.", 0) == 0; }),
              0);
}

TEST_F(Templates, CloneOfAnOrdinaryObjectKeepsItsFlag) {
    SceneObject& plain = engine.createObject("crate");
    plain.setActive(false);
    // Unlike a clone of a template, which starts active, a clone of a running object takes over
    // the flag of its source.
    SceneObject& copy = engine.cloneObject(plain);
    EXPECT_FALSE(copy.activeFlag());
    EXPECT_FALSE(copy.isTemplate());
}

TEST_F(Templates, TemplatesAndRunningObjectsAreNeverMixed) {
    SceneObject& live = engine.createObject("street");
    LogCapture log;
    // A refused move only warns and leaves the parent as it was, here none.
    tmpl->setParent(&live);
    EXPECT_EQ(tmpl->parent(), nullptr);
    live.setParent(body);
    EXPECT_EQ(live.parent(), nullptr);
    // The refused parent does not stop the creation: the template is still made, but as a root.
    SceneObject& under = engine.createTemplate("under a live one", &live);
    EXPECT_EQ(under.parent(), nullptr);
    EXPECT_TRUE(under.isTemplate());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "a template cannot join the running scene: zombie"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "a running object cannot be placed under a template: street"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "a template cannot be placed under a running object: under a live one"));

    // Within a template, parts move freely; a part taken out stays a template.
    arm->setParent(tmpl);
    EXPECT_EQ(arm->parent(), tmpl);
    arm->setParent(nullptr);
    EXPECT_TRUE(arm->isTemplate());
    EXPECT_EQ(engine.findObject("arm"), nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Templates, GoWithTheirSceneUnlessKept) {
    // Filled from inside the scene's build function, which captures them by reference, so they
    // must outlive the loadScene calls below.
    ObjectRef shell, kept;
    engine.scenes().registerScene(0, {"town", [&](Engine& e) {
                                          shell = ObjectRef(e.createTemplate("shell"));
                                          SceneObject& k = e.createTemplate("kept");
                                          e.keepAcrossScenes(k);
                                          kept = ObjectRef(k);
                                      }});
    engine.scenes().registerScene(1, {"shop", [](Engine&) {}});
    // The load destroys the fixture's objects, so tmpl and the other raw pointers must not be used
    // after it. The ObjectRef can still be asked, and reads false.
    const ObjectRef fixtureTemplate(tmpl);
    engine.scenes().loadScene(0);
    EXPECT_FALSE(fixtureTemplate) << "the templates made before the load went with it";
    ASSERT_TRUE(shell);
    engine.scenes().loadScene(1);
    EXPECT_FALSE(shell);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->isTemplate());
    // The load also destroyed templates that carry Hooks, and not even their onDestroy was called.
    EXPECT_TRUE(calls.empty());
}

} // namespace
