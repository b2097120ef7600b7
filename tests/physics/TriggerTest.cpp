#include "PhysicsFixture.h"

#include <functional>

using namespace holdout;
using namespace holdout::test;

namespace {

class TriggerTest : public PhysicsFixture {
protected:
    TriggerTest() {
        zone = &triggerBox("zone", {0, 1, 0}, {4, 2, 4});
        zone->addComponent<TriggerLog>(&log);
    }

    std::vector<std::string> log;
    SceneObject* zone = nullptr;
};

using Strings = std::vector<std::string>;

// Runs a callback on its trigger calls.
struct TriggerHook : ComponentOf<TriggerHook> {
    std::function<void(Collider&)> onEnter;
    std::function<void(Collider&)> onExit;
    void onTriggerEntered(Collider& other) override {
        if (onEnter) onEnter(other);
    }
    void onTriggerExited(Collider& other) override {
        if (onExit) onExit(other);
    }
};

} // namespace

TEST_F(TriggerTest, EveryKindOfSolidColliderEntersAndLeavesOnce) {
    struct Case {
        const char* kind;
        std::function<SceneObject&(TriggerTest&)> make; // placed at x = -10, y = 1
    };
    const Case cases[] = {
        {"static", [](TriggerTest& t) -> SceneObject& { return t.box("visitor", {-10, 1, 0}, {1, 1, 1}); }},
        {"kinematic",
         [](TriggerTest& t) -> SceneObject& {
             SceneObject& o = t.box("visitor", {-10, 1, 0}, {1, 1, 1});
             o.addComponent<RigidBody>().setKinematic(true);
             return o;
         }},
        {"dynamic",
         [](TriggerTest& t) -> SceneObject& {
             SceneObject& o = t.box("visitor", {-10, 1, 0}, {1, 1, 1});
             o.addComponent<RigidBody>().setUseGravity(false);
             return o;
         }},
        {"character",
         [](TriggerTest& t) -> SceneObject& {
             SceneObject& o = t.engine.createObject("visitor");
             o.transform().setPosition({-10, 1, 0});
             o.addComponent<CharacterMover>(0.4f, 1.8f);
             return o;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        log.clear();
        SceneObject& visitor = c.make(*this);
        visitor.addComponent<TriggerLog>(&log);
        steps(2);
        EXPECT_TRUE(log.empty());
        for (float x = -10.f; x <= 10.f; x += 0.5f) {
            visitor.transform().setPosition({x, 1, 0});
            steps(1);
        }
        EXPECT_EQ(log, (Strings{"zone enter:visitor", "visitor enter:zone", "zone exit:visitor", "visitor exit:zone"}));
        engine.destroy(visitor);
    }
}

TEST_F(TriggerTest, TriggersDoNotReportEachOtherAndStaticsInsideEnterOnce) {
    SceneObject& other = triggerBox("other zone", {1, 1, 0}, {2, 2, 2});
    other.addComponent<TriggerLog>(&log);
    steps(3);
    EXPECT_TRUE(log.empty());

    // A solid collider made inside two triggers is reported by each, once, however long it stays.
    SceneObject& crate = box("crate", {1, 1, 0}, {0.5f, 0.5f, 0.5f});
    steps(100);
    EXPECT_EQ(log, (Strings{"zone enter:crate", "other zone enter:crate"}));
    // Moved by code out of one of them, and the trigger moved by code away from the other.
    crate.transform().setPosition({-1.6f, 1, 0});
    steps(2);
    zone->transform().setPosition({-10, 1, 0});
    steps(2);
    EXPECT_EQ(log, (Strings{"zone enter:crate", "other zone enter:crate", "other zone exit:crate", "zone exit:crate"}));
}

TEST_F(TriggerTest, EachColliderOfABodyIsItsOwnPairAndTheBodyHearsOfThem) {
    SceneObject& walker = engine.createObject("walker");
    walker.transform().setPosition({-10, 1, 0});
    walker.addComponent<RigidBody>().setKinematic(true);
    walker.addComponent<TriggerLog>(&log);
    box("arm", {-10, 1.5f, 0}, {0.3f, 0.3f, 0.3f}, 0, &walker);
    box("leg", {-10, 0.5f, 0}, {0.3f, 0.3f, 0.3f}, 0, &walker);
    steps(1);
    walker.transform().setPosition({0, 1, 0});
    steps(1);
    EXPECT_EQ(log, (Strings{"zone enter:arm", "walker enter:zone", "zone enter:leg", "walker enter:zone"}));
}

TEST_F(TriggerTest, ATriggerCarriedByABodyWatchesOthersButNotItsOwnBody) {
    SceneObject& walker = engine.createObject("walker");
    walker.transform().setPosition({20, 0, 0});
    walker.addComponent<RigidBody>().setKinematic(true);
    box("torso", {20, 1, 0}, {0.5f, 1.f, 0.5f}, 0, &walker);
    SceneObject& reach = triggerBox("reach", {20, 1, 0.5f}, {1, 1, 2});
    reach.setParent(&walker);
    reach.addComponent<TriggerLog>(&log);
    steps(3);
    EXPECT_TRUE(log.empty());
    box("post", {20, 1, 1.2f}, {0.2f, 2, 0.2f});
    steps(1);
    walker.transform().setPosition({25, 0, 0}); // the trigger goes along and leaves the post
    steps(1);
    EXPECT_EQ(log, (Strings{"reach enter:post", "reach exit:post"}));
}

TEST_F(TriggerTest, DestroyingInsideTellsNobody) {
    SceneObject& visitor = box("visitor", {0, 1, 0}, {1, 1, 1});
    visitor.addComponent<TriggerLog>(&log);
    steps(1);
    ASSERT_EQ(log, (Strings{"zone enter:visitor", "visitor enter:zone"}));
    log.clear();

    engine.destroy(visitor);
    steps(3);
    EXPECT_TRUE(log.empty());

    // The trigger itself destroyed with a visitor inside: nothing either.
    SceneObject& second = box("second", {0, 1, 0}, {1, 1, 1});
    second.addComponent<TriggerLog>(&log);
    steps(1);
    log.clear();
    engine.destroy(*zone);
    steps(3);
    second.transform().setPosition({20, 1, 0});
    steps(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, DeactivatingOrDisablingInsideTellsNobodyAndComingBackEntersAgain) {
    struct Case {
        const char* what;
        std::function<void(SceneObject&, bool)> setPresent;
    };
    const Case cases[] = {
        {"object", [](SceneObject& o, bool on) { o.setActive(on); }},
        {"collider", [](SceneObject& o, bool on) { o.getComponent<BoxCollider>()->setEnabled(on); }},
        {"parent", [](SceneObject& o, bool on) { o.parent()->setActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        SceneObject& holder = engine.createObject("holder");
        SceneObject& visitor = box("visitor", {0, 1, 0}, {1, 1, 1}, 0, &holder);
        visitor.addComponent<TriggerLog>(&log);
        steps(1);
        c.setPresent(visitor, false);
        steps(3);
        EXPECT_EQ(log, (Strings{"zone enter:visitor", "visitor enter:zone"}));
        c.setPresent(visitor, true);
        steps(1);
        visitor.transform().setPosition({20, 1, 0});
        steps(1);
        EXPECT_EQ(log, (Strings{"zone enter:visitor", "visitor enter:zone", "zone enter:visitor", "visitor enter:zone",
                                "zone exit:visitor", "visitor exit:zone"}));
        engine.destroy(holder);
    }
}

TEST_F(TriggerTest, AHandlerThatRemovesEitherSideStopsTheRestOfTheCalls) {
    // The zone destroys itself on entry (an ambush zone), then another one deactivates its visitor.
    zone->addComponent<TriggerHook>().onEnter = [this](Collider&) { engine.destroy(*zone); };
    SceneObject& visitor = box("visitor", {0, 1, 0}, {1, 1, 1});
    visitor.addComponent<TriggerLog>(&log);
    steps(3);
    EXPECT_EQ(log, (Strings{"zone enter:visitor"}));

    log.clear();
    SceneObject& gate = triggerBox("gate", {30, 1, 0}, {2, 2, 2});
    gate.addComponent<TriggerHook>().onEnter = [](Collider& other) { other.object().setActive(false); };
    gate.addComponent<TriggerLog>(&log);
    visitor.transform().setPosition({30, 1, 0});
    steps(3);
    EXPECT_TRUE(log.empty()); // the hook ran first and took the visitor away
    EXPECT_FALSE(visitor.activeFlag());
}

TEST_F(TriggerTest, ACharacterWalkingThroughIsSeenByTheZone) {
    box("ground", {0, -0.6f, 0}, {100, 1, 100}); // just clear of the zone
    SceneObject& player = engine.createObject("player");
    player.setTag("Player");
    player.transform().setPosition({-6, 1, 0});
    auto& mover = player.addComponent<CharacterMover>(0.4f, 1.8f);
    player.addComponent<TriggerLog>(&log);
    for (int i = 0; i < 100; ++i) {
        mover.simpleMove({6, 0, 0});
        steps(1);
    }
    EXPECT_GT(player.transform().position().x, 4.f);
    EXPECT_EQ(log, (Strings{"zone enter:player", "player enter:zone", "zone exit:player", "player exit:zone"}));
}
