// What a hitscan shot does where it lands: rays that spread with lost accuracy, pellets, damage
// through the relay, the "Damage" message, the push on rigid bodies, hit effects and bullet holes.
#include "weapons/WeaponFixture.h"

#include <glm/geometric.hpp>

using namespace holdout;
using namespace holdout::test;

namespace {

// Adds the bullet hole side to the fixture. pool() builds a ring of decals and can register it for
// a surface tag, and decalsOn() finds the decals that ended up as children of a surface. Together
// they let a test read from the scene where each ray landed.
class Shot : public WeaponFixture {
protected:
    // Where each pellet of one shot landed on the wall, via a ring of decals.
    BulletHolePool& pool(const char* name, int slots, const char* tag = nullptr) {
        SceneObject& o = engine->createObject(name);
        auto& p = o.addComponent<BulletHolePool>();
        // The replacement is named after its pool, so a decal cloned from it can be told by name
        // from the original ones, which are all called "Decal".
        SceneObject& replacement = engine->createTemplate(std::string(name) + " Decal");
        p.replacementBulletHole = ObjectRef(replacement);
        for (int i = 0; i < slots; ++i) p.bulletHoles.emplace_back(engine->createObject("Decal", &o));
        // The tag and the pool name are pushed as a pair so the two lists stay in step. Without a
        // tag the pool is only created, and the test has to register it itself if the weapon
        // should use it.
        if (tag) {
            weapon->bulletHoleGroups.push_back({tag, nullptr, nullptr, {}});
            weapon->bulletHolePoolNames.push_back(name);
        }
        return p;
    }
    std::vector<SceneObject*> decalsOn(const SceneObject& surface) const {
        std::vector<SceneObject*> out;
        // Only direct children count, because a decal is attached to the very surface it marks.
        for (SceneObject* c : surface.children())
            if (c->getComponent<BulletHole>() && !c->isDestroying()) out.push_back(c);
        return out;
    }
};

TEST_F(Shot, SpreadFollowsLostAccuracy) {
    struct Case {
        float accuracy;
        float widest; // largest sideways offset on the wall ten units ahead
    };
    // Spread s = (100 - accuracy) / 1000 on each axis of the direction.
    const Case cases[] = {{100.f, 0.0001f}, {80.f, 10.f * 0.02f * 1.5f}, {0.f, 10.f * 0.1f * 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accuracy);
        startAfresh();
        // With 200 slots for 100 pellets no decal is used twice, so the number of decals equals
        // the number of rays.
        pool("Holes", 200, "Concrete");
        weapon->accuracy = c.accuracy;
        weapon->accuracyRecoverRate = 1000.f; // settled at once
        weapon->shotPerRound = 100;
        weapon->rateOfFire = 1.f;
        ready();
        // A fresh weapon starts at its widest, so it needs these steps to reach the accuracy of
        // the case before it fires.
        steps(2);
        fireOnce();
        float widest = 0.f;
        for (const SceneObject* d : decalsOn(*wall))
            widest = std::max(widest, glm::length(vec2(d->transform().position().x, d->transform().position().y - 1.f)));
        EXPECT_EQ(decalsOn(*wall).size(), 100u) << "one ray per pellet";
        EXPECT_LE(widest, c.widest);
        if (c.accuracy < 100.f) {
            // The upper limit alone would also pass if every ray went straight ahead.
            EXPECT_GT(widest, c.widest * 0.2f) << "the rays do spread";
        }
        EXPECT_EQ(weapon->currentAmmo, 29) << "one round per shot, whatever the pellets";
    }
}

// The relay must hear eight separate hits of 10, not one of 80. The weapon holds one round and no
// reserve, so after this shot it can neither fire nor reload.
TEST_F(Shot, EveryPelletHandsItsDamageToTheRelayAndTheLastRoundThenDryFires) {
    weapon->shotPerRound = 8;
    weapon->currentAmmo = 1;
    weapon->currentcarry = 0;
    weapon->rateOfFire = 1.f;
    weapon->dryFireSound = SoundClip::make("click", 1000, std::vector<float>(100, 0.1f));
    ready();
    fireOnce();
    EXPECT_EQ(relay->taken, std::vector<float>(8, 10.f));
    EXPECT_EQ(weapon->currentAmmo, 0);
    // 60 steps are 1.2 s, longer than the shot interval of 1 s, so the next pull is stopped by the
    // empty magazine and not by the rate of fire.
    steps(60);
    holdFire(1);
    EXPECT_EQ(relay->taken.size(), 8u) << "an empty magazine casts nothing";
    EXPECT_GE(weapon->audio()->playingOneShots(), 1) << "the dry click sounds";
}

TEST_F(Shot, ShooterAIWeaponsAlsoSendAHundredthOfTheDamageUpward) {
    SceneObject& building = engine->createObject("Building");
    // The recorder sits on the wall's parent, so the message is heard only if it travels up from
    // the object that was hit. Its value is 10 / 100 = 0.1.
    wall->setParent(&building);
    auto& heard = building.addComponent<MessageRecorder>();
    weapon->shooterAIEnabled = true;
    weapon->rateOfFire = 1.f;
    ready();
    fireOnce();
    ASSERT_EQ(heard.got.size(), 1u);
    EXPECT_EQ(heard.got[0], (std::pair<std::string, float>{"Damage", 0.1f}));
}

TEST_F(Shot, AHitRigidBodyIsPushedAlongTheRay) {
    SceneObject& crate = engine->createObject("Crate");
    crate.transform().setPosition({0.f, 1.f, 5.f});
    crate.addComponent<BoxCollider>(vec3(1.f));
    auto& body = crate.addComponent<RigidBody>();
    body.setUseGravity(false);
    weapon->rateOfFire = 1.f;
    ready();
    fireOnce();
    // The push is a force, so it turns into velocity only when physics runs: 800 newtons for 0.02
    // s on one kilogram is about 16 units a second.
    steps(1);
    EXPECT_GT(body.velocity().z, 1.f) << "80 x 10 newtons for one step on a kilogram";
    // Spread may tilt the ray a little, so sideways speed is allowed up to a fifth of the forward
    // speed.
    EXPECT_GT(body.velocity().z, 5.f * std::abs(body.velocity().x)) << "along the ray, near enough";
}

TEST_F(Shot, HitEffectsStandOnTheSurfaceAndTheMaskLetsRaysThroughListedLayers) {
    SceneObject& spark = engine->createTemplate("Spark");
    weapon->makeHitEffects = true;
    // The empty second entry checks that a gap in the list does no harm to the effect that is set.
    weapon->hitEffects = {ObjectRef(spark), ObjectRef()};
    SceneObject& shield = engine->createObject("Shield");
    shield.setLayer(8);
    shield.transform().setPosition({0.f, 1.f, 3.f});
    shield.addComponent<BoxCollider>(vec3(4.f, 4.f, 0.2f));
    // The mask names the layers to pass through, not the ones to hit. The shield at z = 3 would
    // otherwise stop the ray well before the wall.
    system->mask = LayerBits::of(8); // shots pass through layer 8
    weapon->rateOfFire = 1.f;
    ready();
    fireOnce();
    const SceneObject* clone = engine->findObject("Spark(copy)");
    ASSERT_NE(clone, nullptr);
    EXPECT_NEAR(clone->transform().position().z, 10.f, 0.01f) << "through the shield, onto the wall";
    // The normal of the struck face points back at the shooter, along negative z.
    EXPECT_NEAR(glm::dot(clone->transform().up(), vec3(0.f, 0.f, -1.f)), 1.f, 1e-4f) << "its up axis along the normal";
    EXPECT_EQ(relay->taken.size(), 1u);
}

// Three slots take four hits, so the next index runs 1, 2, 0, 1 and the fourth hit lands in slot 0
// again.
TEST_F(Shot, BulletHolesStickToWhatTheyHitAndTheRingIsReused) {
    BulletHolePool& ring = pool("Concrete Holes", 3, "Concrete");
    weapon->rateOfFire = 1.f;
    ready();
    std::vector<SceneObject*> first;
    for (int shot = 0; shot < 4; ++shot) {
        fireOnce();
        // 50 steps are 1 s, the shot interval, so the next fireOnce() finds the weapon ready.
        steps(50);
        first.push_back(ring.bulletHoles[static_cast<size_t>(shot % 3)].get());
        EXPECT_EQ(ring.nextIndex(), (shot + 1) % 3);
    }
    // The same object in the slot means the decal was moved, not destroyed and replaced by a
    // clone.
    EXPECT_EQ(first[3], first[0]) << "the 4th hit moves the decal of the 1st";
    EXPECT_EQ(decalsOn(*wall).size(), 3u) << "stuck to the wall";
    const SceneObject* decal = first[0];
    EXPECT_NEAR(decal->transform().position().z, 10.f, 0.01f);
    EXPECT_NEAR(glm::dot(decal->transform().up(), vec3(0.f, 0.f, -1.f)), 1.f, 1e-4f) << "lies on the wall, facing out";

    const float x = decal->transform().position().x;
    // Only x changes, by 5, so a decal that is a child of the wall has to shift by the same
    // amount.
    wall->transform().setPosition({5.f, 1.f, 10.5f}); // the decals travel with the wall
    EXPECT_NEAR(decal->transform().position().x, x + 5.f, 0.01f);
}

TEST_F(Shot, ExceptionsGetNoHoleUnmatchedSurfacesGetADefaultPoolAndDeadSlotsAreRefilled) {
    struct Case {
        const char* name;
        bool exception;
        bool defaults;
        int holes;
    };
    // An exception wins even when a default pool is set. A surface that no group matches uses the
    // default pool, and without one it gets no hole.
    const Case cases[] = {{"listed as an exception", true, true, 0}, {"matched by no group", false, true, 1},
                          {"no group and no default", false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        // A group exists in every case, but for another surface, so matching really has to fail
        // before the default is tried.
        pool("Wood Holes", 2, "Wood");
        BulletHolePool& fallback = pool("Default Holes", 2);
        if (c.defaults) {
            weapon->defaultBulletHoles.emplace_back();
            weapon->defaultBulletHolePoolNames.push_back("Default Holes");
        }
        if (c.exception) weapon->bulletHoleExceptions.push_back({"Concrete", nullptr, nullptr, {}});
        weapon->rateOfFire = 1.f;
        ready();
        fireOnce();
        EXPECT_EQ(static_cast<int>(decalsOn(*wall).size()), c.holes);
        EXPECT_EQ(relay->taken.size(), 1u) << "the hit itself still counts";
        if (c.holes) {
            engine->destroy(*wall); // the decal goes with it, and its slot is refilled next time
            steps(1);
            SceneObject& wall2 = engine->createObject("Wall 2");
            wall2.transform().setPosition({0.f, 1.f, 10.5f});
            wall2.addComponent<BoxCollider>(vec3(40.f, 40.f, 1.f));
            // Two shots are needed to reach the refill. The first hole used slot 0, which died
            // with the wall; the next shot uses slot 1, still alive, and only the one after
            // returns to slot 0 and clones the replacement. Three hits on two slots leave the next
            // index at 1.
            for (int i = 0; i < 2; ++i) {
                steps(50);
                fireOnce();
            }
            EXPECT_EQ(decalsOn(wall2).size(), 2u);
            EXPECT_NE(engine->findObject("Default Holes Decal(copy)"), nullptr) << "a refill from the replacement";
            EXPECT_EQ(fallback.nextIndex(), 1);
        }
    }
}

TEST_F(Shot, AMissingPoolIsReportedAtSetUpAndLeavesNoHole) {
    weapon->bulletHoleGroups.push_back({"Concrete", nullptr, nullptr, {}});
    weapon->bulletHolePoolNames.push_back("Nowhere");
    weapon->defaultBulletHoles.emplace_back();
    weapon->defaultBulletHolePoolNames.push_back("Nowhere Either");
    weapon->rateOfFire = 1.f;
    ready();
    // Both checks come before the shot, because the pools are looked up by name during set-up,
    // once for each missing one.
    EXPECT_EQ(logged("Bullet Hole Pool does not exist or does not have a BulletHolePool component."), 1);
    EXPECT_EQ(logged("Default Bullet Hole Pool does not have a BulletHolePool component."), 1);
    fireOnce();
    EXPECT_TRUE(decalsOn(*wall).empty());
    // A missing pool costs only the decal; the damage still arrives.
    EXPECT_EQ(relay->taken.size(), 1u);
}

TEST_F(Shot, AnUnpooledDecalWaitsThenFadesAndDies) {
    SceneObject& decal = engine->createObject("Loose Decal", wall);
    decal.transform().setPosition({0.f, 1.f, 10.f});
    const auto shared = Material::unlit({0.2f, 0.2f, 0.2f, 1.f});
    auto& renderer = decal.addComponent<MeshDrawable>(Mesh::quad({0.1f, 0.1f}), shared);
    auto& hole = decal.addComponent<BulletHole>();
    hole.bulletHoleMesh = ObjectRef(decal);
    hole.usePooling = false;
    hole.fadeRate = 5.f; // quick enough to see within a second
    hole.startFadeTime = 1.f;
    hole.lifetime = 3.f;
    steps(1);
    // The decal swaps in its own copy of the material during the first step, so it is fetched
    // after that. Holding the pointer lets the colour be read independently of the renderer.
    const std::shared_ptr<Material> own = renderer.material();
    // 46 steps have now run, 0.92 s, just short of the fade at 1 s. The next check comes at 2.02
    // s, after about a second of fading and before the lifetime of 3 s.
    steps(45);
    EXPECT_FLOAT_EQ(own->color.a, 1.f) << "unchanged before its fade begins";
    steps(55);
    EXPECT_LT(own->color.a, 0.1f);
    EXPECT_FLOAT_EQ(own->color.r, 0.2f) << "only the alpha heads anywhere";
    EXPECT_FLOAT_EQ(shared->color.a, 1.f) << "each decal fades its own copy";
    // This brings the total to 211 steps, 4.22 s, past the lifetime.
    steps(110);
    EXPECT_EQ(engine->findObject("Loose Decal"), nullptr) << "gone at its lifetime";
}

} // namespace
