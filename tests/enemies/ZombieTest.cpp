// A zombie's life: waking, hearing, chasing, striking, being hit through its body parts, dying,
// and coming round again from the pool.
#include "state/Tuning.h"
#include "combat/DamageTarget.h"
#include "platform/physics/Collider.h"
#include "enemies/ZombieFixture.h"

#include "platform/animation/AnimationPlayer.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

using namespace holdout;
using namespace holdout::test;

namespace {

class ZombieLife : public ZombieFixture {};

TEST_F(ZombieLife, WakesInThreeOneSecondSteps) {
    begin();
    Zombie& z = spawn("roaming", {0.f, 0.f, 15.f});
    NavAgent& agent = *z.navagen;
    RigidBody& body = *z.object().getComponent<RigidBody>();
    struct Step {
        double at;
        bool agentOn, kinematic, roaming, ready;
    };
    double now = 0.0;
    for (const Step& s : {Step{0.9, false, false, false, false}, Step{1.1, true, false, false, false},
                          Step{2.1, true, true, false, false}, Step{3.1, true, true, true, true}}) {
        SCOPED_TRACE(s.at);
        seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(agent.enabled(), s.agentOn);
        EXPECT_EQ(body.isKinematic(), s.kinematic);
        EXPECT_EQ(z.roamscript->enabled(), s.roaming);
        EXPECT_EQ(z.ready, s.ready);
    }
}

TEST_F(ZombieLife, AZombieHitWhileWakingChasesAndDoesNotRoam) {
    begin();
    Zombie& z = spawn("roaming", {0.f, 0.f, 15.f}, 180.f);
    seconds(0.5);
    shoot(z, 1.f);
    seconds(2.7);
    EXPECT_TRUE(z.ready);
    EXPECT_TRUE(z.chase);
    EXPECT_FALSE(z.roamscript->enabled());
}

TEST_F(ZombieLife, HearsGunfireOnlyWithinTheRadius) {
    struct Case {
        float away;
        bool firing;
        bool chases;
    };
    for (const Case& c : {Case{15.f, true, true}, Case{19.5f, true, true}, Case{20.5f, true, false},
                          Case{25.f, true, false}, Case{5.f, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.away << (c.firing ? " firing" : " quiet"));
        begin();
        // Facing away, so sight plays no part.
        Zombie& z = awake("roaming", {0.f, 0.f, c.away}, 0.f);
        z.roamscript->setEnabled(false);
        putPlayer(vec3(0.f));
        nilaiplayer.suaratembak = c.firing;
        frames(2);
        EXPECT_EQ(z.chase, c.chases);
        startAfresh();
    }
}

TEST_F(ZombieLife, AWalkerThatReachesAStillPlayerLandsItsBlows) {
    begin();
    Zombie& z = awake("roaming", {0.f, 0.f, 12.f}, 0.f);
    ASSERT_FALSE(z.run);
    z.changetochase();
    seconds(0.2);
    EXPECT_FLOAT_EQ(z.navagen->speed(), ZombieTuning{}.walkerChaseSpeed);
    const float before = nilaiplayer.health;
    seconds(14.0);
    EXPECT_TRUE(z.checkdistance) << "it stopped by the player";
    EXPECT_LT(flatDistance(z), ZombieTuning{}.blowReach);
    EXPECT_TRUE(animBool(ObjectRef(z.object()), "attack"));
    // The attack loop strikes once every 1.1 s, one health a blow.
    seconds(3.3);
    EXPECT_LE(nilaiplayer.health, before - 2.f);
    EXPECT_EQ(nilaiplayer.health, std::floor(nilaiplayer.health));
}

TEST_F(ZombieLife, ABlowLandsOnlyWithinReachAndNeverFromTheDead) {
    struct Case {
        float away;
        bool dead;
        float loss;
    };
    for (const Case& c : {Case{1.7f, false, 1.f}, Case{1.9f, false, 0.f}, Case{1.f, true, 0.f}}) {
        SCOPED_TRACE(c.away);
        begin();
        Zombie& z = awake("roaming", vec3(0.f));
        z.roamscript->setEnabled(false);
        putPlayer({0.f, 0.f, c.away});
        z.transform().setPosition(kField);
        if (c.dead) shoot(z, 100.f);
        const float before = nilaiplayer.health;
        z.object().sendMessage("hitplayer");
        EXPECT_FLOAT_EQ(before - nilaiplayer.health, c.loss);
        startAfresh();
    }
}

TEST_F(ZombieLife, EachBodyPartScalesTheDamage) {
    struct Case {
        const char* part;
        float factor;
    };
    for (const Case& c : {Case{"Hips/Spine/Head", 5.f}, Case{"Hips/Spine", 1.f}, Case{"Hips/Spine/Arm L", 0.5f},
                          Case{"Hips/Spine/Arm R/Forearm", 0.5f}, Case{"Hips/Leg L", 0.5f}, Case{"Hips/Leg R/Shin", 0.5f}}) {
        SCOPED_TRACE(c.part);
        begin();
        Zombie& z = awake("roaming", {0.f, 0.f, 10.f});
        shoot(z, 1.f, c.part);
        EXPECT_FLOAT_EQ(z.health, 10.f - c.factor);
        EXPECT_TRUE(z.chase);
        startAfresh();
    }
}

TEST_F(ZombieLife, AKillCountsOnceAndTheBodyLeavesAtTheEndOfItsFall) {
    begin();
    const int kills = nilaiplayer.killcount, points = nilaiplayer.point;
    Zombie& z = awake("roaming", {0.f, 0.f, 10.f});
    for (float d : {4.f, 4.f, 2.f, 5.f}) shoot(z, d);
    EXPECT_TRUE(z.dead);
    EXPECT_EQ(nilaiplayer.killcount, kills + 1);
    EXPECT_EQ(nilaiplayer.killcountharian, 1);
    EXPECT_EQ(nilaiplayer.point, points + 1);
    EXPECT_FALSE(z.navagen->enabled());
    seconds(1.0);
    EXPECT_FALSE(animBool(ObjectRef(z.object()), "die1")) << "uncheckdie came";
    EXPECT_TRUE(z.object().activeFlag());
    seconds(3.2);
    EXPECT_FALSE(z.object().activeFlag()) << "destroy came";
}

// A chasing runner has switched its idle voice off for its aggressive one; its death cry still
// sounds from the idle voice.
TEST_F(ZombieLife, AChasingRunnerStillCriesOutAsItDies) {
    begin({.walkers = 0, .runners = 1});
    Zombie& z = awake("roaming", {0.f, 0.f, 10.f});
    ASSERT_TRUE(z.run);
    shoot(z, 1.f); // a hit starts the chase
    seconds(0.5);
    ASSERT_TRUE(z.chase);
    ASSERT_FALSE(z.idle->enabled());
    z.suaramati = SoundClip::make("cry", 22050, std::vector<float>(22050, 0.1f));
    LogCapture logs;
    shoot(z, 50.f);
    ASSERT_TRUE(z.dead);
    EXPECT_EQ(z.idle->playingOneShots(), 1);
    EXPECT_FALSE(z.aggresive->isPlaying());
    EXPECT_FALSE(logs.contains(LogLevel::Warning, "cannot play a disabled audio source"));
}

TEST_F(ZombieLife, AZombieHandedOutAgainAfterDyingIsFreshAndCanBeKilledAgain) {
    begin({1, 0, 0, 0});
    Zombie& z = awake("roaming", {0.f, 0.f, 10.f}, 180.f);
    shoot(z, 100.f, "Hips/Spine/Head");
    seconds(4.5);
    ASSERT_FALSE(z.object().activeFlag());
    const int kills = nilaiplayer.killcount;
    // Back out, in sight of the player (it faces the player from 10 units).
    Zombie& again = spawn("roaming", {0.f, 0.f, 10.f}, 180.f);
    ASSERT_EQ(&again, &z);
    EXPECT_FALSE(z.dead);
    EXPECT_FALSE(z.chase);
    EXPECT_FALSE(z.checkdistance);
    EXPECT_FALSE(z.ready);
    EXPECT_FLOAT_EQ(z.health, 10.f);
    for (const char* flag : {"walk", "run", "attack", "die1"}) EXPECT_FALSE(animBool(ObjectRef(z.object()), flag)) << flag;
    EXPECT_FALSE(z.navagen->enabled());
    seconds(3.3);
    EXPECT_TRUE(z.ready);
    EXPECT_TRUE(z.chase) << "its sight works again";
    for (int i = 0; i < 3; ++i) shoot(z, 4.f);
    EXPECT_TRUE(z.dead);
    EXPECT_EQ(nilaiplayer.killcount, kills + 1);
}

} // namespace

// A hitscan shot looks for the DamageTarget face on the very object its ray hit: every body part's
// collider must carry its relay, and a pellet through that face hurts the zombie by the part's factor.
TEST_F(ZombieLife, EveryBodyPartColliderTakesShotsThroughTheFaceTheWeaponsLookFor) {
    begin();
    Zombie& z = awake("roaming", {0.f, 0.f, 10.f});
    int parts = 0;
    for (passdamage* relay : z.object().allInSubtree<passdamage>(true)) {
        SceneObject& part = relay->object();
        SCOPED_TRACE(part.path());
        ASSERT_NE(part.getComponent<Collider>(), nullptr) << "a relay without a collider is never hit";
        DamageTarget* target = part.getComponent<DamageTarget>();
        ASSERT_NE(target, nullptr);
        const float before = z.health;
        target->pass(0.1f);
        EXPECT_FLOAT_EQ(z.health, before - 0.1f * relay->pengalidamage);
        ++parts;
    }
    EXPECT_GE(parts, 6) << "head, body, arms and legs";
}

// Its body parts are placed in the physics world only when something comes within the body's
// reach: in every move of every clip, from standing with the arms up to lying at the end of
// the fall, each part must stay inside it.
TEST_F(ZombieLife, EveryBodyPartStaysWithinTheReachItsBodyDeclaresInEveryMove) {
    begin();
    Zombie& z = awake("roaming", {0.f, 0.f, 10.f});
    const RigidBody& body = *z.object().getComponent<RigidBody>();
    ASSERT_GT(body.partsReach(), 0.f);
    AnimationPlayer& animator = *z.animator.get();
    for (const char* state : {"idle", "walk", "run", "attack", "die"}) {
        SCOPED_TRACE(state);
        animator.play(state, 0, 0.f);
        for (int i = 0; i <= 90; ++i) { // 4.5 s: every clip once through
            animator.evaluate(i == 0 ? 0.f : 0.05f);
            const vec3 middle = z.transform().transformPoint(body.partsReachCenter());
            for (const passdamage* relay : z.object().allInSubtree<passdamage>(true)) {
                const Aabb box = relay->object().getComponent<Collider>()->bounds();
                for (int corner = 0; corner < 8; ++corner) {
                    const vec3 p((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                                 (corner & 4) ? box.max.z : box.min.z);
                    ASSERT_LE(glm::distance(p, middle), body.partsReach()) << relay->object().path() << " at step " << i;
                }
            }
        }
    }
}

// Out of the player's view a zombie is not posed, yet a query that comes near it meets its limbs
// where its clip has them now; turned into view, it is posed every frame again.
TEST_F(ZombieLife, OutOfViewItIsNotPosedYetAQueryMeetsItAsItStandsNow) {
    begin();
    t.player->findChild("Camera")->addComponent<Camera>(); // looks along +Z
    Zombie& z = awake("roaming", {0.f, 0.f, -10.f}, 180.f); // behind the player, facing away
    AnimationPlayer& animator = *z.animator.get();
    Transform& arm = z.object().findChild("Hips/Spine/Arm R")->transform();
    frames(1);
    ASSERT_TRUE(animator.poseHeld()) << "out of view";
    const quat held = arm.localRotation();
    seconds(0.6); // the idle clip swings the arms
    EXPECT_EQ(arm.localRotation(), held) << "nothing posed it";

    PhysicsWorld& physics = engine->service<PhysicsWorld>();
    const vec3 middle = z.transform().position() + vec3(0.f, 1.f, 0.f);
    physics.raycast(middle + vec3(3.f, 0.f, 0.f), vec3(-1.f, 0.f, 0.f), 6.f, LayerBits::of(kZombieLayer));
    const quat met = arm.localRotation();
    EXPECT_NE(met, held) << "the ray had it posed";
    animator.evaluate(0.f); // the pose of this very moment
    EXPECT_GT(std::abs(glm::dot(arm.localRotation(), met)), 1.f - 1e-6f) << "as the clip has it now";

    t.player->transform().setRotation(quatFromEuler({0.f, 180.f, 0.f}));
    frames(1);
    EXPECT_FALSE(animator.poseHeld()) << "in view";
    const quat seen = arm.localRotation();
    frames(3);
    EXPECT_NE(arm.localRotation(), seen) << "posed every frame";
}
