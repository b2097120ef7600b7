/*
 * Checks that a RehydrateAnimator, called the keeper here, carries an AnimationPlayer's states and
 * parameters over a switch-off, where the player alone starts again from its defaults. A typical
 * case runs one frame so that the keeper finds its animator, changes something, cycles the object
 * and compares. A probe reads the size of the keeper's records to show when they are filled and
 * emptied. The parameterised suite runs with the keeper added before the animator and after it,
 * and two plain tests cover a lone animator and a cloned pair.
 */
#include "enemies/RehydrateAnimator.h"

#include "animation/AnimationFixture.h"

#include <gtest/gtest.h>

namespace holdout {
// Shows how full the keeper's two records are. They hold an entry for each layer and each
// parameter, so zombieController() gives 2 and 6 when recorded, and 0 and 0 when emptied.
struct RehydrateAnimatorProbe {
    static size_t layers(const RehydrateAnimator& r) { return r._stateInfoByLayer.size(); }
    static size_t parameters(const RehydrateAnimator& r) { return r._parameterValues.size(); }
};
} // namespace holdout

using namespace holdout;
using namespace holdout::test;

namespace {

using Mode = GraphConditionMode;

// A zombie-like controller: idle / walk / attack on the base layer, a looping arm wave on a second.
std::shared_ptr<AnimationGraph> zombieController() {
    auto c = std::make_shared<AnimationGraph>();
    c->addBool("walk");
    // The defaults of "calm", "phase" and "speed" are not false or zero, so a restored value can
    // be told from a default and from a cleared one.
    c->addBool("calm", true);
    c->addInt("phase", 2);
    c->addFloat("speed", 1.f);
    c->addTrigger("attack");
    c->addTrigger("hit");
    GraphLayer& base = c->addLayer("Base");
    base.addState("idle", armAt(0.f), 1.f, true);
    base.addState("walk", armRamp(2.f), 1.f, true);
    base.addState("attack", armAt(5.f), 1.f, false);
    base.addTransition("idle", "walk").when("walk", Mode::IsTrue);
    base.addTransition("walk", "idle").when("walk", Mode::IsFalse);
    // Both conditions must hold. "phase" starts at 2, which is not greater than 2, so a set
    // "attack" stays pending until a test raises the phase.
    base.addAnyStateTransition("attack").when("attack", Mode::TriggerSet).when("phase", Mode::Greater, 2.f);
    GraphLayer& upper = c->addLayer("Upper", 0.f);
    upper.addState("still");
    upper.addState("wave", nullptr, 1.f, true);
    return c;
}

// Holds references to parts the engine owns, so it is good only while the engine and those parts
// live.
struct Zombie {
    SceneObject& object;
    AnimationPlayer& animator;
    RehydrateAnimator& keeper;
};

// The keeper may sit before or after the animator on the object; both orders must work.
Zombie makeZombie(Engine& engine, bool keeperFirst) {
    Figure f = makeFigure(engine, "Zombie");
    RehydrateAnimator* keeper = keeperFirst ? &f.root.addComponent<RehydrateAnimator>() : nullptr;
    AnimationPlayer& animator = f.root.addComponent<AnimationPlayer>(zombieController());
    if (!keeper) keeper = &f.root.addComponent<RehydrateAnimator>();
    return {f.root, animator, *keeper};
}

// Runs no frame between or after the switches, so checks made straight after it see only what the
// activation itself restored.
void cycle(SceneObject& o) {
    o.setActive(false);
    o.setActive(true);
}

class RehydrateAnimatorTest : public ::testing::TestWithParam<bool> {
protected:
    Engine engine;
    AnimationSystem& animation = engine.registerService<AnimationSystem>();
    // Built last: it needs the engine, and the animation service is registered before the player
    // is added. Members are initialised in the order they are declared.
    Zombie zombie = makeZombie(engine, GetParam());
};

TEST_P(RehydrateAnimatorTest, StatesComeBackWhereTheyWereOnEveryLayer) {
    AnimationPlayer& a = zombie.animator;
    engine.frame(frameTime); // first-frame set-up finds the animator
    a.setBool("walk", true);
    engine.runFrames(9, frameTime); // walk entered at the first of these; 1 s into a 2 s loop is 0.5
    // More than two loops in: the whole loops must survive as well, so 2.25 may not come back as
    // 0.25.
    a.play("wave", 1, 2.25f);
    ASSERT_TRUE(a.currentStateInfo(0).isName("walk"));
    ASSERT_FLOAT_EQ(a.currentStateInfo(0).normalizedTime, 0.5f);

    cycle(zombie.object);
    EXPECT_TRUE(a.currentStateInfo(0).isName("walk"));
    EXPECT_FLOAT_EQ(a.currentStateInfo(0).normalizedTime, 0.5f);
    EXPECT_TRUE(a.currentStateInfo(1).isName("wave"));
    EXPECT_FLOAT_EQ(a.currentStateInfo(1).normalizedTime, 2.25f);
    EXPECT_EQ(RehydrateAnimatorProbe::layers(zombie.keeper), 0u) << "used and emptied";
    engine.frame(frameTime);
    EXPECT_TRUE(a.currentStateInfo(0).isName("walk")) << "the restored bool keeps it walking";
    // Nine frames gave 1 s of walking after the entering frame, so a frame is 0.125 s. That is
    // 0.0625 of the 2 s clip, and 0.5 becomes 0.5625.
    EXPECT_FLOAT_EQ(a.currentStateInfo(0).normalizedTime, 0.5625f);
}

TEST_P(RehydrateAnimatorTest, ParametersComeBackWhateverTheirDefaults) {
    AnimationPlayer& a = zombie.animator;
    engine.frame(frameTime);
    a.setBool("walk", true);
    // "calm" is true by default, so this fails if only values that are true are put back.
    a.setBool("calm", false);
    a.setInteger("phase", -4);
    a.setFloat("speed", 6.5f);
    cycle(zombie.object);
    EXPECT_TRUE(a.getBool("walk"));
    EXPECT_FALSE(a.getBool("calm"));
    EXPECT_EQ(a.getInteger("phase"), -4);
    EXPECT_FLOAT_EQ(a.getFloat("speed"), 6.5f);
    EXPECT_EQ(RehydrateAnimatorProbe::parameters(zombie.keeper), 0u);
}

TEST_P(RehydrateAnimatorTest, ATriggerStillPendingIsSetAgainAndAnUnsetOneIsLeftAlone) {
    AnimationPlayer& a = zombie.animator;
    engine.frame(frameTime);
    a.setTrigger("attack"); // "phase" is 2: the attack transition cannot take it yet
    engine.frame(frameTime);
    ASSERT_TRUE(a.getBool("attack"));
    cycle(zombie.object);
    EXPECT_TRUE(a.getBool("attack"));
    EXPECT_FALSE(a.getBool("hit"));
    // Now 3 is greater than 2, and the trigger set again by the keeper is enough to start the
    // attack. Taking the transition uses the trigger up.
    a.setInteger("phase", 3);
    engine.frame(frameTime);
    EXPECT_TRUE(a.currentStateInfo(0).isName("attack"));
    EXPECT_FALSE(a.getBool("attack"));
}

TEST_P(RehydrateAnimatorTest, ARestoredBoolResumesTheRestoredStateInsteadOfRestartingIt) {
    // Walking with "walk" true at the switch-off: judged from the default idle state, the bool
    // would start the walk again at 0.
    AnimationPlayer& a = zombie.animator;
    engine.frame(frameTime);
    a.setBool("walk", true);
    engine.runFrames(4, frameTime);
    const float before = a.currentStateInfo(0).normalizedTime;
    cycle(zombie.object);
    engine.frame(frameTime);
    EXPECT_TRUE(a.currentStateInfo(0).isName("walk"));
    // Walk is entered on the first of the four frames, so before is 3 * 0.0625 = 0.1875 and one
    // more frame gives 0.25. A restarted walk would be back near 0.
    EXPECT_FLOAT_EQ(a.currentStateInfo(0).normalizedTime, before + 0.0625f);
}

TEST_P(RehydrateAnimatorTest, MidTransitionTheCurrentStateIsKept) {
    auto c = std::make_shared<AnimationGraph>(*zombieController());
    // Transitions keep the order they were added in, so index 0 is idle to walk. The long duration
    // leaves the crossfade unfinished after three frames.
    c->layers()[0].transitions[0].duration = 1.f;
    zombie.animator.setController(c);
    AnimationPlayer& a = zombie.animator;
    engine.frame(frameTime);
    a.setBool("walk", true);
    engine.runFrames(3, frameTime);
    ASSERT_TRUE(a.isInTransition(0));
    const float idleTime = a.currentStateInfo(0).normalizedTime;
    // The record holds the state being left, idle with its time, and neither the target nor the
    // progress of the blend.
    cycle(zombie.object);
    EXPECT_FALSE(a.isInTransition(0));
    EXPECT_TRUE(a.currentStateInfo(0).isName("idle"));
    EXPECT_FLOAT_EQ(a.currentStateInfo(0).normalizedTime, idleTime);
    engine.frame(frameTime);
    EXPECT_TRUE(a.isInTransition(0)) << "the restored bool starts the crossfade again";
}

TEST_P(RehydrateAnimatorTest, SwitchingTheKeeperOffAndOnRecordsAndRestoresToo) {
    AnimationPlayer& a = zombie.animator;
    engine.frame(frameTime);
    a.play("walk", 0, 0.25f);
    zombie.keeper.setEnabled(false);
    EXPECT_EQ(RehydrateAnimatorProbe::layers(zombie.keeper), 2u);
    EXPECT_EQ(RehydrateAnimatorProbe::parameters(zombie.keeper), 6u);
    // The object stays on, so the animator is not reset and really moves to idle. Only a restore
    // by the keeper can bring it back to walk at 0.25.
    a.play("idle", 0, 0.75f);
    zombie.keeper.setEnabled(true);
    EXPECT_TRUE(a.currentStateInfo(0).isName("walk"));
    EXPECT_FLOAT_EQ(a.currentStateInfo(0).normalizedTime, 0.25f);
}

TEST_P(RehydrateAnimatorTest, DeactivatedBeforeItsFirstFrameItRecordsNothing) {
    // A pooled object is cloned and switched off at once, before any first-frame set-up.
    zombie.animator.play("walk", 0, 0.5f);
    zombie.object.setActive(false);
    // The keeper looks for its animator in first-frame set-up, which has not run, so it has
    // nothing to record from and nothing to restore on the way back.
    EXPECT_EQ(RehydrateAnimatorProbe::layers(zombie.keeper), 0u);
    EXPECT_EQ(RehydrateAnimatorProbe::parameters(zombie.keeper), 0u);
    zombie.object.setActive(true);
    EXPECT_TRUE(zombie.animator.currentStateInfo(0).isName("idle")) << "the animator's own reset stands";
    engine.frame(frameTime);
    zombie.animator.play("walk", 0, 0.5f);
    cycle(zombie.object);
    EXPECT_TRUE(zombie.animator.currentStateInfo(0).isName("walk")) << "once set up it keeps the state";
}

TEST_P(RehydrateAnimatorTest, WithoutAnAnimatorTheRecordWaitsAndTheNextSwitchOffEmptiesIt) {
    engine.frame(frameTime);
    zombie.object.setActive(false);
    ASSERT_EQ(RehydrateAnimatorProbe::layers(zombie.keeper), 2u);
    // From here on zombie.animator refers to a destroyed component and must not be used.
    engine.destroy(zombie.animator); // outside a frame: gone at once
    zombie.object.setActive(true);
    // With no animator to restore into, the record is kept. The next switch-off clears it first
    // and then finds nothing to record, which leaves both sizes at 0.
    EXPECT_EQ(RehydrateAnimatorProbe::layers(zombie.keeper), 2u);
    EXPECT_EQ(RehydrateAnimatorProbe::parameters(zombie.keeper), 6u);
    zombie.object.setActive(false);
    EXPECT_EQ(RehydrateAnimatorProbe::layers(zombie.keeper), 0u);
    EXPECT_EQ(RehydrateAnimatorProbe::parameters(zombie.keeper), 0u);
}

TEST_P(RehydrateAnimatorTest, AZombieBackFromThePoolIsNotRemovedAgainByTheEventItDiedOn) {
    auto c = std::make_shared<AnimationGraph>(*zombieController());
    c->addBool("die1");
    auto death = std::make_shared<AnimationClip>("die", 1.f);
    death->addEvent(1.f, "destroy");
    c->layers()[0].addState("die", death);
    c->layers()[0].addAnyStateTransition("die").when("die1", Mode::IsTrue);
    zombie.animator.setController(c);
    auto& log = zombie.object.addComponent<MessageLog>();
    // Switches the object off from within the event, so the keeper records the state at the very
    // moment the event fires.
    log.deactivateOn = "destroy";
    engine.frame(frameTime);
    zombie.animator.setBool("die1", true);
    // 12 frames of 0.125 s make 1.5 s, enough to pass the event at 1 s.
    engine.runFrames(12, frameTime);
    ASSERT_FALSE(zombie.object.activeFlag());
    ASSERT_EQ(log.count("destroy"), 1);

    zombie.object.setActive(true); // handed out again
    EXPECT_TRUE(zombie.animator.currentStateInfo(0).isName("die"));
    // The state comes back exactly on the event's time. If resuming there fired the event again,
    // the log would switch the object off in the frames that follow and count a second "destroy".
    EXPECT_FLOAT_EQ(zombie.animator.currentStateInfo(0).normalizedTime, 1.f);
    engine.runFrames(4, frameTime);
    EXPECT_TRUE(zombie.object.activeFlag());
    EXPECT_EQ(log.count("destroy"), 1);
}

INSTANTIATE_TEST_SUITE_P(KeeperOrder, RehydrateAnimatorTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "KeeperFirst" : "AnimatorFirst"; });

// The counterpart to the suite above: the player by itself loses state and parameters in a cycle,
// so what survives there is the keeper's work.
TEST(RehydrateAnimator, WithoutTheKeeperTheAnimatorStartsOver) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    Figure f = makeFigure(engine, "Zombie");
    auto& a = f.root.addComponent<AnimationPlayer>(zombieController());
    engine.frame(frameTime);
    a.setBool("walk", true);
    engine.runFrames(4, frameTime);
    cycle(f.root);
    EXPECT_TRUE(a.currentStateInfo(0).isName("idle"));
    EXPECT_FALSE(a.getBool("walk"));
}

TEST(RehydrateAnimator, AClonedTemplateStartsEmptyWithItsOwnAnimator) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    Zombie original = makeZombie(engine, false);
    engine.frame(frameTime);
    // The original is left in "attack" so that a clone's keeper still tied to the original's
    // animator would disturb it, which the last check would show.
    original.animator.play("attack", 0, 0.5f);
    SceneObject& copy = engine.cloneObject(original.object);
    copy.setActive(false); // pooled straight away
    copy.setActive(true);
    engine.frame(frameTime);
    auto* a = copy.getComponent<AnimationPlayer>();
    a->setBool("walk", true);
    a->play("walk", 0, 0.5f);
    cycle(copy);
    EXPECT_TRUE(a->currentStateInfo(0).isName("walk"));
    EXPECT_TRUE(original.animator.currentStateInfo(0).isName("attack"));
}

} // namespace
