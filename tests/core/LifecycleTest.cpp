/*
 * Pins the order in which the engine calls component hooks. Components append a line to one shared
 * log from their hooks, and a test runs frames or switches objects on and off, then compares the
 * log with the exact sequence it expects. Tests clear the log between steps, so that a comparison
 * covers just the calls since the last clear. The small types near the end override only a few
 * hooks each, to check that a pass finds its components however the hook was overridden.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace holdout;

namespace {

// Global because hooks of several unrelated types write to it. It outlives each test, so the
// fixture empties it in SetUp.
std::vector<std::string> gCalls;

struct Recorder : ComponentOf<Recorder> {
    std::string id;
    // The id comes through the constructor because onCreate and onActivate can run inside
    // addComponent, before the caller could set a field.
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void onCreate() override { gCalls.push_back(id + ".create"); }
    void onActivate() override { gCalls.push_back(id + ".enable"); }
    void onDeactivate() override { gCalls.push_back(id + ".disable"); }
    void onSetUp() override { gCalls.push_back(id + ".start"); }
    void onPhysicsStep() override { gCalls.push_back(id + ".fixed"); }
    void onTick() override { gCalls.push_back(id + ".update"); }
    void onLateTick() override { gCalls.push_back(id + ".late"); }
    void onGuiPass() override { gCalls.push_back(id + ".gui"); }
    void onDestroy() override { gCalls.push_back(id + ".destroy"); }
};

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
    Engine engine;
};

TEST_F(Lifecycle, FrameRunsHooksInOrderAndStartOnce) {
    // The counts below rest on this step: 0.02 s owes one step, 0.05 s owes two and leaves 0.01 s,
    // and the last 0.01 s makes that remainder up to one more.
    engine.time().setStepLength(0.02f);
    auto& a = engine.createObject("a");
    a.addComponent<Recorder>("a");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.create", "a.enable"}));
    gCalls.clear();
    engine.frame(0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.start", "a.fixed", "a.update", "a.late", "a.gui"}));
    gCalls.clear();
    engine.frame(0.05f); // owes two physics steps, the remainder carries over
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.fixed", "a.fixed", "a.update", "a.late", "a.gui"}));
    gCalls.clear();
    engine.frame(0.01f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.fixed", "a.update", "a.late", "a.gui"}));
}

TEST_F(Lifecycle, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
    auto& a = engine.createObject("a");
    a.addComponent<Recorder>("a");
    engine.frame(0.02f);
    // The first frame has already run the start hook, so it cannot appear in the list below.
    gCalls.clear();
    engine.time().setTimeScale(0.f);
    // Scaled by zero, these 0.1 s add no game time and so owe no physics step, while the per-frame
    // hooks still run.
    engine.frame(0.1f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.update", "a.late", "a.gui"}));
    EXPECT_FLOAT_EQ(engine.time().delta(), 0.f);
    EXPECT_FLOAT_EQ(engine.time().realDelta(), 0.1f);
}

TEST_F(Lifecycle, InactiveObjectDefersCreationUntilFirstActivation) {
    auto& parent = engine.createObject("parent");
    parent.setActive(false);
    auto& child = engine.createObject("child", &parent);
    // The child's own switch is untouched; its parent being off is enough to hold back even
    // onCreate.
    child.addComponent<Recorder>("c");
    EXPECT_TRUE(gCalls.empty());
    EXPECT_FALSE(child.activeInTree());
    parent.setActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.create", "c.enable"}));
    gCalls.clear();
    parent.setActive(false);
    // Creation happens once: switching off and on again brings only the disable and enable hooks.
    parent.setActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.disable", "c.enable"}));
}

TEST_F(Lifecycle, DisabledComponentSkipsTicksAndStartsWhenEnabled) {
    auto& a = engine.createObject("a");
    auto& r = a.addComponent<Recorder>("a");
    r.setEnabled(false);
    // Drops the create, enable and disable calls made so far, leaving only what the frames do.
    gCalls.clear();
    engine.frame(0.02f);
    EXPECT_TRUE(gCalls.empty());
    r.setEnabled(true);
    engine.frame(0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.enable", "a.start", "a.fixed", "a.update", "a.late", "a.gui"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    struct Killer : ComponentOf<Killer> {
        ObjectRef victim;
        void onTick() override {
            if (victim) {
                engine().destroy(*victim);
                // Reads the handle right after the request, within the same tick: it must still be
                // set, as the object goes only when the frame ends.
                gCalls.push_back(victim ? "still-there" : "gone");
            }
        }
    };
    auto& victim = engine.createObject("victim");
    victim.addComponent<Recorder>("v");
    auto& killer = engine.createObject("killer");
    killer.addComponent<Killer>().victim = victim;
    Ref<Recorder> handle(victim.getComponent<Recorder>());
    engine.frame(0.02f);
    EXPECT_FALSE(handle);
    // The destroy hooks come after the frame's other hooks.
    ASSERT_GE(gCalls.size(), 3u);
    // The destroyed component is disabled first and then destroyed, and these are the last two
    // calls of the frame.
    EXPECT_EQ(gCalls[gCalls.size() - 2], "v.disable");
    EXPECT_EQ(gCalls.back(), "v.destroy");
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "still-there"), gCalls.end());
    EXPECT_EQ(engine.findObject("victim"), nullptr);
}

TEST_F(Lifecycle, SceneBuildRunsEveryCreationBeforeAnyStart) {
    engine.scenes().registerScene(0, {"s", [](Engine& e) {
                                          e.createObject("x").addComponent<Recorder>("x");
                                          e.createObject("y").addComponent<Recorder>("y");
                                      }});
    engine.scenes().loadScene(0);
    // Objects made one by one get create and enable together. A scene load holds every enable back
    // until all its objects are created, and leaves the start hooks to the first frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"x.create", "y.create", "x.enable", "y.enable"}));
    gCalls.clear();
    engine.frame(0.02f);
    EXPECT_EQ(gCalls[0], "x.start");
    EXPECT_EQ(gCalls[1], "y.start");
}

// Each pass calls only the types that override its hook, but every one of those, in creation
// order across types: a hook overridden out of reach (private), one inherited from a base
// that overrides it, and a clone of a template's component all run.
struct TicksOnly : ComponentOf<TicksOnly> {
    void onTick() override { gCalls.push_back(object().name() + ".update"); }
};
struct Quiet : ComponentOf<Quiet> {
    void onSetUp() override { gCalls.push_back(object().name() + ".start"); }
};
class PrivateHooks : public ComponentOf<PrivateHooks> {
    void onPhysicsStep() override { gCalls.push_back(object().name() + ".fixed"); }
    void onGuiPass() override { gCalls.push_back(object().name() + ".gui"); }
};
struct LateBase : Component {
    void onLateTick() override { gCalls.push_back(object().name() + ".late"); }
};
// Overrides no hook of its own, so the late pass has to notice the one inherited from LateBase.
// The clone function copies the whole leaf, which the template below relies on.
struct LateLeaf : LateBase {
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<LateLeaf>(*this); }
};

TEST_F(Lifecycle, PassesReachEveryComponentThatOverridesTheirHook) {
    engine.time().setStepLength(0.02f);
    engine.createObject("a").addComponent<TicksOnly>();
    engine.createObject("b").addComponent<Quiet>();
    engine.createObject("c").addComponent<PrivateHooks>();
    engine.createObject("d").addComponent<LateLeaf>();
    // The template itself gets no calls, only its clone does. The clone is made after f, so its
    // lines follow f's in each pass.
    SceneObject& kind = engine.createTemplate("e");
    kind.addComponent<TicksOnly>();
    kind.addComponent<LateLeaf>();
    engine.createObject("f").addComponent<Recorder>("f");
    // A clone's name carries a suffix, and these types log the object's name at the time of the
    // call, so it is renamed before the frame.
    engine.cloneObject(kind).setName("e");
    gCalls.clear();
    engine.frame(0.02f);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b.start", "f.start", "c.fixed", "f.fixed", "a.update", "f.update",
                                                "e.update", "d.late", "f.late", "e.late", "c.gui", "f.gui"}));
}

} // namespace
