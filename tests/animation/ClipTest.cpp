/*
 * Plays clips on scene objects in a small engine and checks what comes out: curve values on child
 * transforms and components, event messages with their game times, and root motion on the object
 * itself. A test registers AnimationSystem, builds objects, puts a clip in a graph, adds a player
 * and runs frames before it reads anything. Expected numbers come from counting frames, with
 * frameTime at 1/8 s, a fraction that floating point holds exactly, so sums of frames land right
 * on key and event times. A new Engine per test or table case keeps game time and objects apart.
 */
#include "animation/AnimationFixture.h"

#include <gtest/gtest.h>
#include <glm/gtc/epsilon.hpp>

using namespace holdout;
using namespace holdout::test;

namespace {

// The tolerance bounds the error on each axis separately, not the distance between the points.
bool near(const vec3& a, const vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }

// One state at speed 1 with no transitions means nothing can leave "only", so state time equals
// clip time and tests can count it in frames.
std::shared_ptr<AnimationGraph> single(std::shared_ptr<const AnimationClip> clip, bool loop = false) {
    auto c = std::make_shared<AnimationGraph>();
    c->addLayer("Base").addState("only", std::move(clip), 1.f, loop);
    return c;
}

TEST(AnimationClips, CurvesReachLimbsByTheirPath) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    Figure f = makeFigure(engine, "Zombie");
    // Set before playback because the clip gives this object a curve for y alone; x must keep 0.3
    // rather than drop to 0.
    f.hand.transform().setLocalPosition({0.3f, 0.f, 0.f});
    auto clip = std::make_shared<AnimationClip>("swing", 1.f);
    clip->animateAngles("Arm", {{0.f, vec3(0.f)}, {1.f, vec3(90.f, 0.f, 0.f)}});
    clip->addVectorCurve("Arm/Hand", VectorChannel::LocalPosition).y = KeyCurve({{0.f, 0.f}, {1.f, 2.f}});
    clip->animateScale("Hips/LeftLeg", {{0.f, vec3(1.f)}, {1.f, vec3(3.f)}});
    clip->animateRotation("Hips", {{0.f, identityQuat()}, {1.f, quatFromEuler({0.f, 90.f, 0.f})}});
    clip->animatePosition("Missing/Child", {{0.f, vec3(5.f)}});
    clip->animatePosition("Hand", {{0.f, vec3(7.f)}}); // a bare name is not a path to Arm/Hand
    f.root.addComponent<AnimationPlayer>(single(clip));
    // Four frames reach 0.5 s, halfway between the keys: arm 90 to 45 degrees, hand y 2 to 1, leg
    // scale midway from 1 to 3 at 2, hips 90 to 45 degrees.
    engine.runFrames(4, frameTime);

    EXPECT_TRUE(near(f.arm.transform().localAngles(), {45.f, 0.f, 0.f}, 1e-3f));
    EXPECT_TRUE(near(f.hand.transform().localPosition(), {0.3f, 1.f, 0.f})) << "only the animated axis moves";
    EXPECT_TRUE(near(f.leg.transform().localScale(), vec3(2.f)));
    EXPECT_TRUE(near(f.hips.transform().localAngles(), {0.f, 45.f, 0.f}, 1e-3f));
    // The two curves whose paths match no object must be dropped. If either fell back to the root,
    // it would stand at 5 or 7 on all axes.
    EXPECT_TRUE(near(f.root.transform().localPosition(), vec3(0.f)));
}

TEST(AnimationClips, UnchangedValuesLeaveTheTransformAlone) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    Figure f = makeFigure(engine);
    f.root.addComponent<AnimationPlayer>(single(armAt(2.f), true));
    engine.frame(frameTime);
    // Read after the first frame, since that one has to move the arm into its pose. The three
    // later frames sample the same value again, so a write that changes nothing must not touch the
    // stamp.
    const uint64_t stamp = f.arm.transform().changeStamp();
    engine.runFrames(3, frameTime);
    EXPECT_EQ(f.arm.transform().changeStamp(), stamp) << "a still pose must not look like a moved object";
}

TEST(AnimationClips, PropertiesReachComponentsAndActiveSwitchesObjects) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    SceneObject& hud = engine.createObject("HUD");
    SceneObject& panel = engine.createObject("Panel", &hud);
    auto& widget = panel.addComponent<FadeWidget>();
    SceneObject& icon = engine.createObject("Icon", &panel);
    auto clip = std::make_shared<AnimationClip>("fade", 1.f);
    clip->animateProperty("Panel", "alpha", KeyCurve({{0.f, 1.f}, {1.f, 0.f}}));
    clip->animateProperty("Panel", "color.r", KeyCurve({{0.f, 0.f}, {1.f, 1.f}}));
    // Two keys at 0.5 s make a step: the value is 1 before it and 0 after it, with no slope
    // between. The checks look at 0.25 s and 0.625 s, clear of the step itself.
    clip->animateProperty("Panel/Icon", std::string(activeProperty), KeyCurve({{0.f, 1.f}, {0.5f, 1.f}, {0.5f, 0.f}}));
    // The player sits on the HUD, above the icon it switches, so it keeps running while the icon
    // is off and can switch it on again.
    hud.addComponent<AnimationPlayer>(single(clip, true));

    // At 0.25 s alpha has fallen from 1 to 0.75 and red has risen from 0 to 0.25.
    engine.runFrames(2, frameTime);
    EXPECT_FLOAT_EQ(widget.alpha, 0.75f);
    EXPECT_FLOAT_EQ(widget.color.r, 0.25f);
    EXPECT_TRUE(icon.activeFlag());
    // Five frames in all give 0.625 s: alpha is 1 - 0.625 = 0.375, and the active curve is past
    // its step.
    engine.runFrames(3, frameTime);
    EXPECT_FLOAT_EQ(widget.alpha, 0.375f);
    EXPECT_FALSE(icon.activeFlag());
    engine.runFrames(5, frameTime); // wrapped round to 0.25: an inactive child is switched on again
    EXPECT_TRUE(icon.activeFlag());
    EXPECT_FLOAT_EQ(widget.alpha, 0.75f);
}

TEST(AnimationClips, OneKindOfControllerServesLimbsAndWidgets) {
    // The same controller on a zombie (its "Part" is an arm) and on a HUD (its "Part" is an image):
    // a limb takes the rotation and ignores the alpha, a widget the other way round.
    Engine engine;
    engine.registerService<AnimationSystem>();
    auto clip = std::make_shared<AnimationClip>("show", 1.f);
    clip->animateAngles("Part", {{0.f, vec3(0.f)}, {1.f, vec3(0.f, 0.f, 60.f)}});
    clip->animateProperty("Part", "alpha", KeyCurve({{0.f, 0.f}, {1.f, 1.f}}));
    auto c = std::make_shared<AnimationGraph>();
    c->addBool("show");
    GraphLayer& base = c->addLayer("Base");
    // No clip here, so neither object is posed until "show" is entered.
    base.addState("hidden");
    base.addState("show", clip);
    base.addTransition("hidden", "show").when("show", GraphConditionMode::IsTrue);

    SceneObject& zombie = engine.createObject("Zombie");
    SceneObject& arm = engine.createObject("Part", &zombie);
    SceneObject& hud = engine.createObject("HUD");
    auto& image = engine.createObject("Part", &hud).addComponent<FadeWidget>();
    // Both players share one graph, but parameter values belong to the player, so the flag is set
    // on each.
    auto& a = zombie.addComponent<AnimationPlayer>(c);
    auto& b = hud.addComponent<AnimationPlayer>(c);
    a.setBool("show", true);
    b.setBool("show", true);
    engine.runFrames(5, frameTime); // entered at the first frame, 0.5 s in
    // The first of the five frames only takes the transition; the other four advance the state to
    // 0.5 s, so z is 60 * 0.5 = 30.
    EXPECT_NEAR(arm.transform().localAngles().z, 30.f, 1e-3f);
    EXPECT_FLOAT_EQ(image.alpha, 0.5f);
}

TEST(AnimationEvents, FireOncePerPassOverTheirTime) {
    struct Case {
        const char* name;
        float length;
        bool loop;
        float eventTime;
        float frame;
        int frames;
        std::vector<double> expectedAt; // game time of each message
    };
    // A message carries the time of the frame that reaches or passes the event, not the event's
    // own time: an event at 0.3 s with 0.25 s frames is logged at 0.5. In the last row a 0.25 s
    // frame covers two passes of a 0.125 s clip, so each of four frames sends two messages, eight
    // in all. An event at a loop's end is sent on arrival and not repeated as the next pass
    // begins.
    const std::vector<Case> cases = {
        {"at its moment, once", 1.f, false, 0.5f, 0.125f, 16, {0.5}},
        {"stepped over by a long frame", 1.f, false, 0.3f, 0.25f, 8, {0.5}},
        {"at the very start", 1.f, false, 0.f, 0.125f, 8, {0.125}},
        {"at the end of a clip that stops", 1.f, false, 1.f, 0.125f, 16, {1.0}},
        {"each loop", 1.f, true, 0.25f, 0.125f, 24, {0.25, 1.25, 2.25}},
        {"at the end of each loop", 1.f, true, 1.f, 0.125f, 24, {1.0, 2.0, 3.0}},
        {"several passes in one frame", 0.125f, true, 0.0625f, 0.25f, 4, {0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1.0, 1.0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Engine engine;
        engine.registerService<AnimationSystem>();
        SceneObject& o = engine.createObject("o");
        auto& log = o.addComponent<MessageLog>();
        auto clip = std::make_shared<AnimationClip>("c", k.length);
        clip->addEvent(k.eventTime, "ping");
        o.addComponent<AnimationPlayer>(single(clip, k.loop));
        engine.runFrames(k.frames, k.frame);
        // Must stop the test on a mismatch, because the loop below indexes log.calls by the
        // expected count.
        ASSERT_EQ(log.calls.size(), k.expectedAt.size());
        for (size_t i = 0; i < k.expectedAt.size(); ++i) EXPECT_DOUBLE_EQ(log.calls[i].at, k.expectedAt[i]) << i;
    }
}

TEST(AnimationEvents, CarryTheirArgumentAndComeInTimeOrder) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    SceneObject& o = engine.createObject("o");
    auto& log = o.addComponent<MessageLog>();
    auto clip = std::make_shared<AnimationClip>("c", 1.f);
    // Added before the earlier event on purpose, so the order of arrival has to come from the
    // event times.
    clip->addEvent(0.75f, "late", std::string("text"));
    clip->addEvent(0.25f, "early", 0.5f);
    o.addComponent<AnimationPlayer>(single(clip));
    engine.frame(0.25f);
    engine.frame(0.25f);
    engine.frame(0.25f);
    ASSERT_EQ(log.calls.size(), 2u);
    EXPECT_EQ(log.calls[0].name, "early");
    EXPECT_FLOAT_EQ(messageFloat(log.calls[0].argument), 0.5f);
    EXPECT_EQ(log.calls[1].name, "late");
    // std::get throws if the argument holds another type, so this also checks that the text
    // arrived as a string.
    EXPECT_EQ(std::get<std::string>(log.calls[1].argument), "text");
}

TEST(AnimationEvents, AStateEnteredByATransitionSendsItsStartAtOnce) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    SceneObject& o = engine.createObject("o");
    auto& log = o.addComponent<MessageLog>();
    auto attack = std::make_shared<AnimationClip>("attack", 0.5f);
    attack->addEvent(0.f, "hitplayer");
    auto c = std::make_shared<AnimationGraph>();
    c->addBool("attack");
    GraphLayer& base = c->addLayer("Base");
    base.addState("idle");
    base.addState("attack", attack, 1.f, true);
    base.addTransition("idle", "attack").when("attack", GraphConditionMode::IsTrue).withDuration(0.25f);
    auto& anim = o.addComponent<AnimationPlayer>(c);
    engine.runFrames(2, frameTime);
    anim.setBool("attack", true);
    // Third frame, game time 0.375: attack is entered at its time 0, where the event lies. Were
    // the start not counted, the first hit would come a whole loop later.
    engine.frame(frameTime);
    EXPECT_EQ(log.count("hitplayer"), 1) << "the destination of a crossfade plays its events";
    // The crossfade ends halfway through these frames. Its end must not restart attack or resend
    // the start event, or the count would be 3.
    engine.runFrames(4, frameTime); // the next blow comes at 0.5 s into the loop
    EXPECT_EQ(log.count("hitplayer"), 2);
    EXPECT_DOUBLE_EQ(log.calls.back().at, 0.875);
}

TEST(AnimationEvents, AJumpOntoAnEventsTimeDoesNotSendItButTheNextPassDoes) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    SceneObject& o = engine.createObject("o");
    auto& log = o.addComponent<MessageLog>();
    auto clip = std::make_shared<AnimationClip>("c", 1.f);
    clip->addEvent(0.5f, "ping");
    auto& anim = o.addComponent<AnimationPlayer>(single(clip, true));
    // Half of a 1 s clip is 0.5 s, exactly the event's time. A jump treats its landing point as
    // already passed, unlike entry by a transition.
    anim.play("only", 0, 0.5f);
    engine.runFrames(3, frameTime);
    EXPECT_EQ(log.count("ping"), 0);
    // Eight frames in all take the clip from 0.5 s to 1.5 s, so the event is met in the second
    // pass at game time 1.0.
    engine.runFrames(5, frameTime);
    EXPECT_EQ(log.count("ping"), 1);
    EXPECT_DOUBLE_EQ(log.calls.back().at, 1.0);
}

TEST(AnimationEvents, AReceiverThatSwitchesTheObjectOffStopsTheRest) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    SceneObject& o = engine.createObject("o");
    auto& log = o.addComponent<MessageLog>();
    log.deactivateOn = "destroy";
    auto die = std::make_shared<AnimationClip>("die", 1.f);
    die->addEvent(1.f, "destroy");
    // Same time as "destroy", so events of equal time must keep the order they were added for this
    // one to be the one cut off.
    die->addEvent(1.f, "after");
    o.addComponent<AnimationPlayer>(single(die));
    // Both events fall due on frame 8; the two frames after it run with the object off and must
    // send nothing more.
    engine.runFrames(10, frameTime);
    EXPECT_FALSE(o.activeFlag());
    EXPECT_EQ(log.count("destroy"), 1);
    EXPECT_EQ(log.count("after"), 0);
    // Reused: the clip starts over and sends its event again at its end, once.
    o.setActive(true);
    engine.runFrames(12, frameTime);
    EXPECT_EQ(log.count("destroy"), 2);
}

TEST(AnimationRootMotion, MovesTheObjectByTheClipsChangeAcrossLoops) {
    for (const bool rootMotion : {false, true}) {
        SCOPED_TRACE(rootMotion);
        Engine engine;
        engine.registerService<AnimationSystem>();
        SceneObject& o = engine.createObject("walker");
        o.transform().setLocalAngles({0.f, 90.f, 0.f});
        auto walk = std::make_shared<AnimationClip>("walk", 1.f);
        walk->animatePosition("", {{0.f, vec3(0.f)}, {1.f, vec3(0.f, 0.f, 1.f)}});
        // A single key is a constant rotation. As root motion its change is zero, and written
        // directly it is the angle the object already has, so y ends at 90 either way.
        walk->animateAngles("", {{0.f, vec3(0.f, 90.f, 0.f)}});
        auto& anim = o.addComponent<AnimationPlayer>(single(walk, true));
        anim.setApplyRootMotion(rootMotion);
        engine.runFrames(20, frameTime); // two and a half loops
        // Root motion adds up the change in each frame, so a wrap back to the first key does not
        // pull the object back: 2.5 passes of 1 unit give 2.5.
        if (rootMotion) {
            // Forward in its own frame, which is turned to face +X; the still rotation turns nothing.
            EXPECT_TRUE(near(o.transform().localPosition(), {2.5f, 0.f, 0.f}));
        } else {
            // Without root motion the curve value is written as it stands: halfway through the
            // third pass, z is 0.5.
            EXPECT_TRUE(near(o.transform().localPosition(), {0.f, 0.f, 0.5f}));
        }
        EXPECT_NEAR(o.transform().localAngles().y, 90.f, 1e-3f);
    }
}

TEST(AnimationClips, ATargetAddedLaterIsPickedUp) {
    Engine engine;
    engine.registerService<AnimationSystem>();
    SceneObject& box = engine.createObject("SupplyBox");
    auto lid = std::make_shared<AnimationClip>("open", 1.f);
    lid->animateAngles("Lid", {{0.f, vec3(0.f)}, {1.f, vec3(-80.f, 0.f, 0.f)}}, Interpolation::Smooth);
    box.addComponent<AnimationPlayer>(single(lid));
    // This frame runs while the path "Lid" has no object, so the missing target must not be
    // remembered for good.
    engine.frame(frameTime);
    SceneObject& lidObject = engine.createObject("Lid", &box);
    // Eight frames in all reach 1 s, the last key, where smooth easing has no effect on the value.
    engine.runFrames(7, frameTime);
    EXPECT_NEAR(wrapAngle(lidObject.transform().localAngles().x), -80.f, 1e-3f);
}

} // namespace
