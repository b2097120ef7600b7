/*
 * Checks how unset references are reported when a scene is set up or an object is cloned. Weapon
 * declares the references it needs; the tests leave some of them empty, then compare the warnings
 * in the log with the list the engine keeps. The LogCapture has to exist before the scene loads,
 * because the warnings are written during the load. Weapon also counts its shots, which shows what
 * a component with missing references does when frames run.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace holdout;

namespace {

struct Muzzle : ComponentOf<Muzzle> {};

// Needs its muzzle, its sight and its clip; the casing is optional.
struct Weapon : ComponentOf<Weapon> {
    Ref<Muzzle> muzzle;
    ObjectRef sight;
    // Null is what counts as unset here: an empty vector passes, as the armoury test shows.
    std::shared_ptr<const std::vector<float>> clip;
    ObjectRef casing;
    int shots = 0;
    void declareReferences(ReferenceList& refs) const override {
        // The order of these calls is the order of one component's warnings, and the given name
        // ends the warning line.
        refs.require("muzzle", muzzle);
        refs.require("sight", sight);
        refs.require("clip", clip);
    }
    void onTick() override {
        // A shot needs both muzzle and clip; a missing sight does not hold it back.
        if (Muzzle* m = muzzle.get(); m && clip) ++shots;
    }
};

// Leaves out lines of other levels, so that they cannot upset a comparison of the whole list.
std::vector<std::string> warningsOf(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
        if (line.level == LogLevel::Warning) out.push_back(line.text);
    return out;
}

TEST(References, EachUnsetOneIsOneWarningAtSceneSetUp) {
    Engine engine;
    engine.scenes().registerScene(0, {"range", [](Engine& e) {
                                          SceneObject& player = e.createObject("Player");
                                          // As a child of Player it is reported by its path,
                                          // "Player/Rifle".
                                          SceneObject& rifle = e.createObject("Rifle", &player);
                                          Weapon& w = rifle.addComponent<Weapon>();
                                          w.sight = ObjectRef(player);
                                          e.createObject("Pistol").addComponent<Weapon>();
                                      }});
    LogCapture log;
    engine.scenes().loadScene(0);
    // Objects come in the order they were created: two lines for the rifle, which has its sight,
    // then three for the pistol, which has nothing.
    const std::vector<std::string> expected{
        "unset reference: Weapon on \"Player/Rifle\": muzzle",
        "unset reference: Weapon on \"Player/Rifle\": clip",
        "unset reference: Weapon on \"Pistol\": muzzle",
        "unset reference: Weapon on \"Pistol\": sight",
        "unset reference: Weapon on \"Pistol\": clip",
    };
    EXPECT_EQ(warningsOf(log), expected);
    EXPECT_EQ(engine.unsetReferences(), expected);

    log.clear();
    engine.runFrames(5, 0.02f); // nothing crashes, and the check is not repeated
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(engine.findObject("Pistol")->getComponent<Weapon>()->shots, 0);
}

TEST(References, WiredComponentsAreQuietAndAGoneTargetCountsAsUnset) {
    Engine engine;
    // Lives outside the builder so that the test can still reach the tip after the scene is built.
    ObjectRef flash;
    engine.scenes().registerScene(0, {"range", [&](Engine& e) {
                                          SceneObject& rifle = e.createObject("Rifle");
                                          Weapon& w = rifle.addComponent<Weapon>();
                                          SceneObject& tip = e.createObject("Tip", &rifle);
                                          w.muzzle = Ref<Muzzle>(tip.addComponent<Muzzle>());
                                          w.sight = ObjectRef(tip);
                                          w.clip = std::make_shared<std::vector<float>>(4, 0.f);
                                          flash = ObjectRef(tip);
                                      }});
    LogCapture log;
    engine.scenes().loadScene(0);
    EXPECT_TRUE(engine.unsetReferences().empty());
    EXPECT_TRUE(log.lines().empty());
    engine.frame(0.02f);
    EXPECT_EQ(engine.findObject("Rifle")->getComponent<Weapon>()->shots, 1);

    // A clone checks itself: here its muzzle and sight went with the destroyed tip.
    SceneObject& rifle = *engine.findObject("Rifle");
    // Muzzle and sight both pointed at the tip, so both now read as unset. The clip is held by a
    // shared pointer and does not depend on the tip, so the clone lacks two references, not three.
    engine.destroy(*flash);
    engine.cloneObject(rifle);
    EXPECT_EQ(engine.unsetReferences(), (std::vector<std::string>{"unset reference: Weapon on \"Rifle(copy)\": muzzle",
                                                                  "unset reference: Weapon on \"Rifle(copy)\": sight"}));
}

TEST(References, TemplatesAreCheckedOnceAtSceneSetUpAndTheirClonesEachTime) {
    Engine engine;
    ObjectRef shotgun;
    engine.scenes().registerScene(0, {"armoury", [&](Engine& e) {
                                          SceneObject& t = e.createTemplate("Shotgun");
                                          Weapon& w = t.addComponent<Weapon>();
                                          // The template points at itself, which lets the test see
                                          // where a clone's own sight leads.
                                          w.sight = ObjectRef(t);
                                          w.clip = std::make_shared<std::vector<float>>();
                                          shotgun = ObjectRef(t);
                                          e.cloneObject(t); // a clone made while the scene builds is checked with it
                                      }});
    LogCapture log;
    engine.scenes().loadScene(0);
    EXPECT_EQ(warningsOf(log), (std::vector<std::string>{"unset reference: Weapon on \"Shotgun\": muzzle",
                                                         "unset reference: Weapon on \"Shotgun(copy)\": muzzle"}));
    // Empties the capture but not the engine's list, which is why the final count is 2 + 1 = 3.
    log.clear();
    SceneObject& clone = engine.cloneObject(*shotgun);
    EXPECT_EQ(clone.getComponent<Weapon>()->sight.get(), &clone) << "remapped to the clone";
    EXPECT_EQ(warningsOf(log), (std::vector<std::string>{"unset reference: Weapon on \"Shotgun(copy)\": muzzle"}));
    EXPECT_EQ(engine.unsetReferences().size(), 3u) << "the scene's two and the clone's one";
}

} // namespace
