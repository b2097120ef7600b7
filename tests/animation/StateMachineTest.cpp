/*
 * Steps graphs through AnimationPlayer and checks how states change: conditions, triggers, exit
 * times, crossfades, jumps, layers, and what frozen time, switching off and cloning do to
 * playback. A test builds a graph, attaches a player, sets parameters between frames, and then
 * reads state names, normalized times or the arm's position. A frame moves the current state
 * forward before exit times are judged, and a state entered in that frame stands at time 0 and
 * gains time from the next one. Most frame counts below depend on that order and on frames of 1/8
 * s. The graph holds the shared description, while current state and parameter values live in the
 * player.
 */
#include "animation/AnimationFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <functional>

using namespace holdout;
using namespace holdout::test;

namespace {

using Mode = GraphConditionMode;
using Type = AnimatorParameterType;

// idle -> walk on one condition over the parameter "p"; both states last 1 s.
std::shared_ptr<AnimationGraph> idleToWalk(Type type, Mode mode, float threshold = 0.f, bool boolDefault = false) {
    // boolDefault is used for Type::Bool alone, so callers can pass it for the other types without
    // effect.
    auto c = std::make_shared<AnimationGraph>();
    switch (type) {
    case Type::Float: c->addFloat("p"); break;
    case Type::Int: c->addInt("p"); break;
    case Type::Bool: c->addBool("p", boolDefault); break;
    case Type::Trigger: c->addTrigger("p"); break;
    }
    GraphLayer& base = c->addLayer("Base");
    // The arm's x shows which state is posing it: 0 in idle, 1 in walk.
    base.addState("idle", armAt(0.f));
    base.addState("walk", armAt(1.f));
    // No duration and no transition back, so walk is entered whole in one frame and then kept.
    base.addTransition("idle", "walk").when("p", mode, threshold);
    return c;
}

// State info can be asked whether it has a name but is not asked for the text here, so the known
// names are tried in turn. A state missing from this list reads as "?"; add new state names here
// before comparing them.
std::string stateName(const AnimationPlayer& a, int layer = 0) {
    for (const char* name : {"idle", "walk", "run", "hurt", "attack", "upper", "wave"})
        if (a.currentStateInfo(layer).isName(name)) return name;
    return "?";
}

TEST(AnimatorTransitions, EachConditionKindHoldsBackThenFires) {
    struct Case {
        const char* name;
        Type type;
        Mode mode;
        float threshold;
        bool boolDefault;
        // holdBack sets a value that must not meet the condition, fire one that must.
        std::function<void(AnimationPlayer&)> holdBack, fire;
    };
    // For Greater and Less the held-back value is the threshold itself, so the comparison has to
    // be strict: 3 does not pass "greater than 3", 4 does. The float values are exact binary
    // fractions, so Equals with 0.5 needs no tolerance.
    const std::vector<Case> cases = {
        {"bool true", Type::Bool, Mode::IsTrue, 0, false, [](AnimationPlayer& a) { a.setBool("p", false); },
         [](AnimationPlayer& a) { a.setBool("p", true); }},
        {"bool false", Type::Bool, Mode::IsFalse, 0, true, [](AnimationPlayer& a) { a.setBool("p", true); },
         [](AnimationPlayer& a) { a.setBool("p", false); }},
        {"int greater", Type::Int, Mode::Greater, 3, false, [](AnimationPlayer& a) { a.setInteger("p", 3); },
         [](AnimationPlayer& a) { a.setInteger("p", 4); }},
        {"int less", Type::Int, Mode::Less, 3, false, [](AnimationPlayer& a) { a.setInteger("p", 3); },
         [](AnimationPlayer& a) { a.setInteger("p", 2); }},
        {"int equals", Type::Int, Mode::Equals, 3, false, [](AnimationPlayer& a) { a.setInteger("p", 4); },
         [](AnimationPlayer& a) { a.setInteger("p", 3); }},
        {"int not equal", Type::Int, Mode::NotEqual, 3, false, [](AnimationPlayer& a) { a.setInteger("p", 3); },
         [](AnimationPlayer& a) { a.setInteger("p", -3); }},
        {"float greater", Type::Float, Mode::Greater, 0.5f, false, [](AnimationPlayer& a) { a.setFloat("p", 0.5f); },
         [](AnimationPlayer& a) { a.setFloat("p", 0.75f); }},
        {"float less", Type::Float, Mode::Less, 0.5f, false, [](AnimationPlayer& a) { a.setFloat("p", 0.5f); },
         [](AnimationPlayer& a) { a.setFloat("p", 0.25f); }},
        {"float equals", Type::Float, Mode::Equals, 0.5f, false, [](AnimationPlayer& a) { a.setFloat("p", 0.25f); },
         [](AnimationPlayer& a) { a.setFloat("p", 0.5f); }},
        {"float not equal", Type::Float, Mode::NotEqual, 0.5f, false, [](AnimationPlayer& a) { a.setFloat("p", 0.5f); },
         [](AnimationPlayer& a) { a.setFloat("p", 0.75f); }},
        {"trigger", Type::Trigger, Mode::TriggerSet, 0, false, [](AnimationPlayer& a) { a.resetTrigger("p"); },
         [](AnimationPlayer& a) { a.setTrigger("p"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        engine.registerService<AnimationSystem>();
        Figure f = makeFigure(engine);
        auto& anim = f.root.addComponent<AnimationPlayer>(idleToWalk(c.type, c.mode, c.threshold, c.boolDefault));
        // Set before the first frame, so that idle is never left on the parameter's starting
        // value.
        c.holdBack(anim);
        engine.runFrames(3, frameTime);
        EXPECT_EQ(stateName(anim), "idle");
        EXPECT_FLOAT_EQ(f.arm.transform().localPosition().x, 0.f);
        c.fire(anim);
        engine.frame(frameTime);
        EXPECT_EQ(stateName(anim), "walk");
        // The name changes in the frame that takes the transition. One more frame gives walk time
        // to play before its pose is read.
        engine.frame(frameTime);
        EXPECT_FLOAT_EQ(f.arm.transform().localPosition().x, 1.f);
    }
}

TEST(AnimatorTransitions, AllConditionsMustHold) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    auto c = std::make_shared<AnimationGraph>();
    c->addBool("chase");
    c->addFloat("speed");
    GraphLayer& base = c->addLayer("Base");
    base.addState("idle");
    base.addState("run");
    // Conditions added to one transition are joined by "and".
    base.addTransition("idle", "run").when("chase", Mode::IsTrue).when("speed", Mode::Greater, 5.f);
    auto& anim = engine.createObject("z").addComponent<AnimationPlayer>(c);
    anim.setBool("chase", true);
    // Only chase is met here; speed still has its default, which is not above 5.
    engine.runFrames(2, frameTime);
    EXPECT_EQ(stateName(anim), "idle");
    anim.setFloat("speed", 6.f);
    engine.frame(frameTime);
    EXPECT_EQ(stateName(anim), "run");
}

TEST(AnimatorTriggers, ConsumedByTheTransitionThatUsesThem) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    auto c = std::make_shared<AnimationGraph>();
    c->addTrigger("start");
    GraphLayer& base = c->addLayer("Base");
    base.addState("idle");
    base.addState("walk");
    // Two opposite transitions wait for the same trigger. Taking one has to clear it, or the other
    // could use it in the next frame.
    base.addTransition("idle", "walk").when("start", Mode::TriggerSet);
    base.addTransition("walk", "idle").when("start", Mode::TriggerSet);
    auto& anim = engine.createObject("z").addComponent<AnimationPlayer>(c);

    anim.setTrigger("start");
    // getBool reads triggers too: true from setTrigger until a transition spends it or
    // resetTrigger clears it.
    EXPECT_TRUE(anim.getBool("start"));
    engine.frame(frameTime);
    EXPECT_EQ(stateName(anim), "walk");
    EXPECT_FALSE(anim.getBool("start"));
    engine.runFrames(4, frameTime); // no bounce back without a new trigger
    EXPECT_EQ(stateName(anim), "walk");
    anim.setTrigger("start");
    engine.frame(frameTime);
    EXPECT_EQ(stateName(anim), "idle");
}

TEST(AnimatorTriggers, WaitUntilATransitionCanTakeThemAndResetClears) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    auto c = std::make_shared<AnimationGraph>();
    c->addTrigger("start");
    c->addBool("ready");
    GraphLayer& base = c->addLayer("Base");
    base.addState("idle");
    base.addState("walk");
    base.addTransition("idle", "walk").when("start", Mode::TriggerSet).when("ready", Mode::IsTrue);
    auto& anim = engine.createObject("z").addComponent<AnimationPlayer>(c);

    anim.setTrigger("start");
    // The trigger condition is met but ready is not. A trigger is spent only when the whole
    // transition is taken, so it is still set after five frames.
    engine.runFrames(5, frameTime);
    EXPECT_EQ(stateName(anim), "idle");
    EXPECT_TRUE(anim.getBool("start")) << "a trigger no transition took stays set";
    // Must come before the next frame: with the trigger left set, turning ready on would start the
    // walk at once.
    anim.resetTrigger("start");
    anim.setBool("ready", true);
    engine.frame(frameTime);
    EXPECT_EQ(stateName(anim), "idle");
    anim.setTrigger("start");
    engine.frame(frameTime);
    EXPECT_EQ(stateName(anim), "walk");
    EXPECT_FALSE(anim.getBool("start"));
}

TEST(AnimatorTransitions, ExitTime) {
    struct Case {
        const char* name;
        bool loop;
        float exitTime;
        int setBoolAfterFrames; // -1: the transition has no condition
        int framesUntilStillIn; // the last frame count that stays in idle
    };
    // Frames of 1/8 s over a 1 s state.
    const std::vector<Case> cases = {
        {"no condition, at its time", false, 0.75f, -1, 5},
        {"condition late on a clip that stopped", false, 0.5f, 12, 12},
        {"condition after the point waits for the next loop", true, 0.5f, 5, 11},
        {"condition in time is taken this loop", true, 0.5f, 2, 3},
        {"exit time past one pass in a loop", true, 1.5f, -1, 11},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Engine engine;
        engine.registerService<AnimationSystem>();
        auto c = std::make_shared<AnimationGraph>();
        c->addBool("p");
        GraphLayer& base = c->addLayer("Base");
        // The object has no arm to move; the clip is here for its length of 1 s, which sets how
        // fast normalized time runs.
        base.addState("idle", armRamp(1.f), 1.f, k.loop);
        base.addState("walk");
        GraphTransition& t = base.addTransition("idle", "walk").withExitTime(k.exitTime);
        // Without this the transition depends on its exit time alone.
        if (k.setBoolAfterFrames >= 0) t.when("p", Mode::IsTrue);
        auto& anim = engine.createObject("z").addComponent<AnimationPlayer>(c);
        // Runs exactly one frame beyond the last one expected in idle, so the check after the loop
        // fails if the transition comes late, and the one inside if it comes early.
        for (int frame = 1; frame <= k.framesUntilStillIn + 1; ++frame) {
            engine.frame(frameTime);
            // Set after the frame has run, so the condition can act from the following frame at
            // the earliest.
            if (frame == k.setBoolAfterFrames) anim.setBool("p", true);
            if (frame <= k.framesUntilStillIn) {
                ASSERT_EQ(stateName(anim), "idle") << "frame " << frame;
            }
        }
        EXPECT_EQ(stateName(anim), "walk");
    }
}

TEST(AnimatorTransitions, ACrossfadeBlendsAndReportsBothStates) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    Figure f = makeFigure(engine);
    auto c = std::make_shared<AnimationGraph>();
    c->addBool("walk");
    GraphLayer& base = c->addLayer("Base");
    base.addState("idle", armAt(0.f), 1.f, true);
    base.addState("walk", armAt(8.f), 1.f, true);
    base.addTransition("idle", "walk").when("walk", Mode::IsTrue).withDuration(0.5f);
    auto& anim = f.root.addComponent<AnimationPlayer>(c);
    engine.frame(frameTime);
    anim.setBool("walk", true);
    engine.frame(frameTime); // starts the crossfade
    EXPECT_TRUE(anim.isInTransition(0));
    // During a crossfade the source stays the current state and the destination is reported as the
    // next one; they change over when the fade ends.
    EXPECT_EQ(stateName(anim), "idle");
    ASSERT_TRUE(anim.nextStateInfo(0).has_value());
    EXPECT_TRUE(anim.nextStateInfo(0)->isName("walk"));
    engine.runFrames(2, frameTime); // a quarter second of half a second
    // The fade is half done, so the arm stands midway between 0 and 8. Walk has been running since
    // the fade began: 0.25 s of its 1 s.
    EXPECT_FLOAT_EQ(f.arm.transform().localPosition().x, 4.f);
    EXPECT_FLOAT_EQ(anim.nextStateInfo(0)->normalizedTime, 0.25f);
    // These frames complete the 0.5 s fade, after which walk alone gives the pose and there is no
    // next state.
    engine.runFrames(2, frameTime);
    EXPECT_FALSE(anim.isInTransition(0));
    EXPECT_EQ(stateName(anim), "walk");
    EXPECT_FALSE(anim.nextStateInfo(0).has_value());
    EXPECT_FLOAT_EQ(f.arm.transform().localPosition().x, 8.f);
}

TEST(AnimatorTransitions, FromAnyStateButNotIntoItself) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    auto c = std::make_shared<AnimationGraph>();
    c->addTrigger("hit");
    c->addBool("walk");
    GraphLayer& base = c->addLayer("Base");
    base.addState("idle");
    base.addState("walk");
    // A state without a clip still keeps time, as if it were 1 s long; the exit time below and the
    // final check both count on it.
    base.addState("hurt", nullptr, 1.f, false);
    base.addTransition("idle", "walk").when("walk", Mode::IsTrue);
    base.addAnyStateTransition("hurt").when("hit", Mode::TriggerSet);
    // Reached only after eight frames in hurt, so it plays no part in the few frames this test
    // runs.
    base.addTransition("hurt", "idle").withExitTime(1.f);
    auto& anim = engine.createObject("z").addComponent<AnimationPlayer>(c);
    anim.setBool("walk", true);
    engine.frame(frameTime);
    ASSERT_EQ(stateName(anim), "walk");
    anim.setTrigger("hit");
    engine.frame(frameTime);
    EXPECT_EQ(stateName(anim), "hurt");
    // Hurt was entered at 0 and is now at 0.25. The second hit comes with one more frame, giving
    // 0.375; a restart would have put it back to 0.
    engine.runFrames(2, frameTime);
    anim.setTrigger("hit");
    engine.frame(frameTime);
    EXPECT_EQ(stateName(anim), "hurt");
    EXPECT_FLOAT_EQ(anim.currentStateInfo(0).normalizedTime, 0.375f) << "no restart into itself";
}

TEST(AnimatorPlay, JumpsToAStateAtANormalisedTime) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    Figure f = makeFigure(engine);
    auto c = std::make_shared<AnimationGraph>();
    c->addBool("walk");
    GraphLayer& base = c->addLayer("Base");
    base.addState("idle", armAt(0.f), 1.f, true);
    base.addState("walk", armRamp(2.f), 1.f, true);
    // A long fade, so that one frame after the flag is set the player is still between two states
    // when play is called.
    base.addTransition("idle", "walk").when("walk", Mode::IsTrue).withDuration(1.f);
    auto& anim = f.root.addComponent<AnimationPlayer>(c);
    anim.setBool("walk", true);
    engine.frame(frameTime);
    ASSERT_TRUE(anim.isInTransition(0));

    // Takes effect at once, without a frame: the fade is dropped and walk stands at half of its 2
    // s, which is 1 s in.
    anim.play("walk", 0, 0.5f);
    EXPECT_FALSE(anim.isInTransition(0));
    const GraphStateInfo info = anim.currentStateInfo(0);
    EXPECT_TRUE(info.isName("walk"));
    EXPECT_EQ(info.shortNameHash, stateNameHash("walk"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.length, 2.f);
    EXPECT_TRUE(info.loop);
    // Writes the pose without moving time. The ramp's x equals the seconds played, so it must be
    // 1.
    anim.evaluate(0.f);
    EXPECT_FLOAT_EQ(f.arm.transform().localPosition().x, 1.f);

    // Looping: the normalised time keeps counting passes while the pose wraps.
    engine.runFrames(22, frameTime); // 2.75 s more: 3.75 s into a 2 s clip
    // 3.75 s / 2 s = 1.875 passes, while the pose uses the time within the pass: 3.75 - 2 = 1.75.
    EXPECT_FLOAT_EQ(anim.currentStateInfo(0).normalizedTime, 1.875f);
    EXPECT_FLOAT_EQ(f.arm.transform().localPosition().x, 1.75f);

    // Layer -1 leaves the choice of layer to the player, and the hash stands in for the name.
    anim.play(stateNameHash("idle"), -1, 0.25f);
    EXPECT_TRUE(anim.currentStateInfo(0).isName("idle"));
    EXPECT_FLOAT_EQ(anim.currentStateInfo(0).normalizedTime, 0.25f);
}

TEST(AnimatorPlay, FindsTheLayerAndRefusesUnknownStates) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    auto c = std::make_shared<AnimationGraph>();
    c->addLayer("Base").addState("idle");
    GraphLayer& upper = c->addLayer("Upper");
    upper.addState("upper");
    upper.addState("wave");
    auto& anim = engine.createObject("z").addComponent<AnimationPlayer>(c);
    // With no layer given, the player looks for one that has the state. Here that is layer 1, and
    // layer 0 must stay where it was.
    anim.play("wave");
    EXPECT_EQ(stateName(anim, 1), "wave");
    EXPECT_EQ(stateName(anim, 0), "idle");

    // Created after the valid call, so the two lines counted below belong to the two refused ones.
    // A refused play leaves the current states as they were.
    LogCapture log;
    anim.play("wave", 0, 0.f); // not on layer 0
    anim.play(stateNameHash("nowhere"));
    EXPECT_EQ(stateName(anim, 0), "idle");
    EXPECT_EQ(stateName(anim, 1), "wave");
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_FALSE(anim.hasState(0, stateNameHash("wave")));
    EXPECT_TRUE(anim.hasState(1, stateNameHash("wave")));
    EXPECT_EQ(anim.currentStateInfo(5).shortNameHash, 0u); // no such layer: an empty record
}

TEST(AnimatorTime, FrozenGameTimeStopsEverything) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    Figure f = makeFigure(engine);
    auto c = idleToWalk(Type::Bool, Mode::IsTrue);
    // Replaced before the player is added. With a ramp the arm's x follows idle's time, so the
    // test can see the pose stop as well as the clock.
    c->layers()[0].states[0].clip = armRamp(1.f);
    auto& anim = f.root.addComponent<AnimationPlayer>(c);
    engine.runFrames(2, frameTime);
    // Frames still run but game time stands still. The condition set next is met, yet no
    // transition may start until time moves again.
    engine.time().setTimeScale(0.f);
    anim.setBool("p", true);
    engine.runFrames(5, frameTime);
    EXPECT_EQ(stateName(anim), "idle");
    EXPECT_FLOAT_EQ(anim.currentStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(f.arm.transform().localPosition().x, 0.25f);
    engine.time().setTimeScale(1.f);
    // The parameter set while time was frozen has been kept, so the first moving frame takes the
    // transition.
    engine.frame(frameTime);
    EXPECT_EQ(stateName(anim), "walk");
}

TEST(AnimatorTime, SpeedsOfTheAnimatorAndTheStateMultiply) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    auto c = std::make_shared<AnimationGraph>();
    c->addLayer("Base").addState("idle", armRamp(1.f), 2.f, true);
    auto& anim = engine.createObject("z").addComponent<AnimationPlayer>(c);
    anim.setSpeed(0.5f);
    // The speeds multiply to 2 * 0.5 = 1, so 0.25 s gives 0.25. The state's speed alone would give
    // 0.5, the player's alone 0.125.
    engine.runFrames(2, frameTime);
    EXPECT_FLOAT_EQ(anim.currentStateInfo(0).normalizedTime, 0.25f);
    anim.setSpeed(0.f);
    engine.runFrames(2, frameTime);
    EXPECT_FLOAT_EQ(anim.currentStateInfo(0).normalizedTime, 0.25f);
}

TEST(AnimatorLifecycle, DeactivationResetsStateAndParameters) {
    // Returns nothing because ASSERT_EQ leaves the function it stands in with a plain return. A
    // failure therefore ends this run only, and the other way of switching off is still tried.
    const auto run = [](bool switchObject) {
        Engine engine;
        engine.registerService<AnimationSystem>();
        auto c = idleToWalk(Type::Bool, Mode::IsTrue);
        // A default other than zero shows that a reset goes back to the graph's value and does not
        // just clear the parameter.
        c->addFloat("speed", 1.5f);
        SceneObject& o = engine.createObject("z");
        auto& anim = o.addComponent<AnimationPlayer>(c);
        anim.setBool("p", true);
        anim.setFloat("speed", 4.f);
        engine.runFrames(3, frameTime);
        ASSERT_EQ(stateName(anim), "walk");
        if (switchObject) o.setActive(false);
        else anim.setEnabled(false);
        // Still readable while off, as it was.
        EXPECT_EQ(stateName(anim), "walk");
        EXPECT_TRUE(anim.getBool("p"));
        // No frame follows before the checks, so the reset must be complete once the switch
        // returns. If p stayed true, the next frame would go straight back to walk.
        if (switchObject) o.setActive(true);
        else anim.setEnabled(true);
        EXPECT_EQ(stateName(anim), "idle");
        EXPECT_FLOAT_EQ(anim.currentStateInfo(0).normalizedTime, 0.f);
        EXPECT_FALSE(anim.getBool("p"));
        EXPECT_FLOAT_EQ(anim.getFloat("speed"), 1.5f);
    };
    {
        SCOPED_TRACE("object deactivated");
        run(true);
    }
    {
        SCOPED_TRACE("animator switched off");
        run(false);
    }
}

TEST(AnimatorLifecycle, ClonesShareTheControllerNotTheState) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    Figure f = makeFigure(engine, "Zombie");
    auto& original = f.root.addComponent<AnimationPlayer>(idleToWalk(Type::Bool, Mode::IsTrue));
    // Settings of the player, such as root motion and speed, are carried over to a clone. Its
    // current state and parameter values are not: it starts in idle with the graph's defaults.
    original.setApplyRootMotion(true);
    original.setSpeed(2.f);
    original.setBool("p", true);
    engine.frame(frameTime);
    ASSERT_EQ(stateName(original), "walk");

    SceneObject& copy = engine.cloneObject(f.root);
    auto* cloned = copy.getComponent<AnimationPlayer>();
    ASSERT_NE(cloned, nullptr);
    // The same graph object, not an equal copy.
    EXPECT_EQ(cloned->controller(), original.controller());
    EXPECT_TRUE(cloned->applyRootMotion());
    EXPECT_FLOAT_EQ(cloned->speed(), 2.f);
    EXPECT_EQ(stateName(*cloned), "idle");
    EXPECT_FALSE(cloned->getBool("p"));

    original.play("idle");
    // Needed along with the jump to idle; with p still true the next frame would return the
    // original to walk.
    original.setBool("p", false);
    cloned->setBool("p", true);
    engine.runFrames(2, frameTime);
    EXPECT_EQ(stateName(*cloned), "walk");
    EXPECT_EQ(stateName(original), "idle");
    // Paths are resolved below each player's own object, so the clone moves its own arm to 1 while
    // the original's stays at 0.
    EXPECT_FLOAT_EQ(copy.findChild("Arm")->transform().localPosition().x, 1.f);
    EXPECT_FLOAT_EQ(f.arm.transform().localPosition().x, 0.f);
}

TEST(AnimatorParameters, ListedWithTypesAndMisusesWarnOnce) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    auto c = std::make_shared<AnimationGraph>();
    c->addFloat("f", 0.5f);
    c->addInt("i", 7);
    c->addBool("b", true);
    c->addTrigger("t");
    c->addLayer("Base").addState("idle");
    auto& anim = engine.createObject("z").addComponent<AnimationPlayer>(c);
    // Parameters are listed in the order they were added to the graph, which the indexed checks
    // rely on.
    const auto& params = anim.parameters();
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[0].name, "f");
    EXPECT_EQ(params[0].type, Type::Float);
    EXPECT_EQ(params[1].type, Type::Int);
    EXPECT_EQ(params[2].type, Type::Bool);
    EXPECT_EQ(params[3].type, Type::Trigger);
    EXPECT_FLOAT_EQ(anim.getFloat("f"), 0.5f);
    EXPECT_EQ(anim.getInteger("i"), 7);
    EXPECT_TRUE(anim.getBool("b"));
    // addTrigger takes no default here; a trigger starts unset.
    EXPECT_FALSE(anim.getBool("t"));

    LogCapture log;
    // Reading and then writing the same unknown name gives one warning between them, and the two
    // writes of the wrong type to "f" give one more. That makes two lines for four misuses.
    EXPECT_FALSE(anim.getBool("missing"));
    anim.setBool("missing", true);
    anim.setInteger("f", 3); // wrong type: left alone
    anim.setInteger("f", 4);
    EXPECT_FLOAT_EQ(anim.getFloat("f"), 0.5f);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "animator on z: missing is not a parameter");
    EXPECT_EQ(log.lines()[1].text, "animator on z: f is a parameter of another type");
}

TEST(AnimatorLayers, LaterLayersOverrideByTheirWeight) {
    for (const float weight : {1.f, 0.5f}) {
        SCOPED_TRACE(weight);
        Engine engine;
        engine.registerService<AnimationSystem>();
        Figure f = makeFigure(engine);
        auto lower = std::make_shared<AnimationClip>("lower", 1.f);
        lower->animatePosition("Arm", {{0.f, vec3(0.f)}});
        // Only the lower layer has a curve for the hips. The upper one must leave them at 1
        // whatever its weight, since a layer overrides just the targets it animates.
        lower->animatePosition("Hips", {{0.f, vec3(0.f, 1.f, 0.f)}});
        auto c = std::make_shared<AnimationGraph>();
        c->addLayer("Base").addState("idle", lower);
        c->addLayer("Upper", weight).addState("upper", armAt(4.f));
        f.root.addComponent<AnimationPlayer>(c);
        engine.frame(frameTime);
        // The arm is mixed from 0 below and 4 above: 4 at full weight, 0 * 0.5 + 4 * 0.5 = 2 at
        // half.
        EXPECT_FLOAT_EQ(f.arm.transform().localPosition().x, 4.f * weight);
        EXPECT_FLOAT_EQ(f.hips.transform().localPosition().y, 1.f);
    }
}

} // namespace

namespace {

// A service whose physics step brings an animated object to life, the way a
// trigger zone hands out a pooled zombie.
struct Spawner : Service {
    explicit Spawner(Engine& e) : engine(e) {}
    void physicsStep(float) override {
        // The hook is called again on later physics steps; the flag keeps it to one spawned
        // object.
        if (spawned) return;
        spawned = true;
        auto c = std::make_shared<AnimationGraph>();
        c->addLayer("Base").addState("idle", armRamp(1.f), 1.f, true);
        // The Figure is a local that refers to objects held by the engine, so they remain after
        // this function returns.
        Figure f = makeFigure(engine, "Spawned");
        // Adds a player while the engine is in the middle of a frame, the case this service exists
        // to produce.
        f.root.addComponent<AnimationPlayer>(c);
    }
    Engine& engine;
    bool spawned = false;
};

TEST(AnimatorLifecycle, AnAnimatorMayAppearInsideAServiceHook) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    for (int i = 0; i < 3; ++i) engine.createObject("filler");
    engine.registerService<Spawner>();
    engine.runFrames(3, frameTime);
    // Looked up by name because the object is made inside the service, which hands no reference to
    // the test.
    SceneObject* spawned = engine.findObject("Spawned");
    ASSERT_NE(spawned, nullptr);
    // Asks only that time has moved on, since how far it gets depends on which frame held the
    // physics step that spawned it.
    EXPECT_GT(spawned->getComponent<AnimationPlayer>()->currentStateInfo(0).normalizedTime, 0.f);
}

} // namespace
