// The projectile mode on the range: what a launch clones and tells its clones, and a projectile
// that flies through the real physics world, hits what lies in its way and hands it its damage.
#include "weapons/Projectile.h"
#include "weapons/WeaponFixture.h"

using namespace holdout;
using namespace holdout::test;

namespace {

// Puts the fixture's weapon into projectile mode and prepares a template that carries a
// Projectile. The template is deliberately not assigned to the weapon: one test assigns it,
// another relies on the field being empty, and the flight tests clone it directly without firing.
class Projectiles : public WeaponFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, because the lines below already use its weapon and engine.
        WeaponFixture::SetUp();
        weapon->type = WeaponType::Projectile;
        weapon->burstRate = 99;
        shot = &engine->createTemplate("Shot");
        // Tests change values through this pointer before cloning, so that the clone starts out
        // with them.
        shotFlight = &shot->addComponent<Projectile>();
    }
    // The clones of the shot in the scene, oldest first.
    std::vector<Projectile*> clones() const {
        std::vector<Projectile*> out;
        // Clones are found as root objects by the template's name plus "(copy)", so renaming the
        // template would leave this list empty. Those already being destroyed are skipped.
        for (SceneObject* root : engine->rootObjects())
            if (root->name() == "Shot(copy)" && !root->isDestroying()) out.push_back(root->getComponent<Projectile>());
        return out;
    }

    SceneObject* shot = nullptr;
    Projectile* shotFlight = nullptr;
};

// One release launches three pellets, but the charge must not be multiplied by their number. With
// a charge of 0.4 the first gets damage 10 * 0.4 * 2 = 8 and force 40 * 0.4 * 0.5 = 8, and the
// others get zero for both.
TEST_F(Projectiles, AChargedShotGivesTheChargeToTheFirstPelletOnly) {
    weapon->projectile = ObjectRef(*shot);
    weapon->shotPerRound = 3;
    weapon->warmup = true;
    weapon->multiplyPower = true;
    weapon->powerMultiplier = 2.f;
    weapon->initialForceMultiplier = 0.5f;
    ready();
    holdFire(20);
    const float charge = weapon->charge();
    // With a charge of zero the products below would be zero too, and the first pellet could not
    // be told from the rest.
    ASSERT_GT(charge, 0.f);
    letGo();
    steps(1);
    const std::vector<Projectile*> pellets = clones();
    ASSERT_EQ(pellets.size(), 3u);
    EXPECT_FLOAT_EQ(pellets[0]->damage, 10.f * charge * 2.f);
    EXPECT_FLOAT_EQ(pellets[0]->initialForce, 40.f * charge * 0.5f);
    for (size_t i = 1; i < pellets.size(); ++i) {
        EXPECT_EQ(pellets[i]->damage, 0.f) << "pellet " << i;
        EXPECT_EQ(pellets[i]->initialForce, 0.f) << "pellet " << i;
    }
    EXPECT_EQ(weapon->currentAmmo, 29) << "one round for the shot";
    EXPECT_EQ(weapon->charge(), 0.f);
}

// The fixture leaves weapon->projectile empty, so each of the three pellets logs its own line,
// while the shot as a whole still costs one round and plays its sound.
TEST_F(Projectiles, WithoutATemplateEachPelletIsALogLineAndTheRoundIsStillUsed) {
    weapon->shotPerRound = 3;
    weapon->fireSound = SoundClip::make("bang", 1000, std::vector<float>(300, 0.1f));
    ready();
    fireOnce();
    EXPECT_EQ(logged("Projectile to be instantiated is null.  Make sure to set the Projectile field in the component's settings."),
              3);
    EXPECT_EQ(weapon->currentAmmo, 29);
    EXPECT_EQ(weapon->audio()->playingOneShots(), 1) << "the shot still sounds";
}

TEST_F(Projectiles, AFiredShotFliesIntoWhatItHitsAndHandsItTheDamage) {
    // A crate on the range: the part in the way carries no face of its own; what it belongs to
    // may take damage as a DamageTarget, or else hears "ChangeHealth".
    struct Case {
        const char* what;
        bool damageTarget;
        float multiplier; // sent as "MultiplyDamage" to the clone; 1 sends nothing
        float taken;
    };
    // The wall is taken out of the range so that the crate is all the shot can strike.
    wall->setActive(false);
    for (const Case c : {Case{"a damage target", true, 1.f, 10.f}, Case{"a damage target, scaled", true, 2.5f, 25.f},
                         Case{"something with health", false, 1.f, 10.f}}) {
        SCOPED_TRACE(c.what);
        SceneObject& crate = engine->createObject("Crate");
        SceneObject& side = engine->createObject("Side", &crate);
        side.transform().setPosition({0.f, 1.f, 8.f});
        // The collider sits on the child while the recorders sit on the crate, so the hit has to
        // look upward from the part it struck. The near face is at 8 - 0.25 = 7.75.
        side.addComponent<BoxCollider>(vec3(2.f, 2.f, 0.5f));
        DamageRecorder* target = c.damageTarget ? &crate.addComponent<DamageRecorder>() : nullptr;
        // Added in both kinds of case, so that a damage target can also be shown to receive no
        // message.
        MessageRecorder& heard = crate.addComponent<MessageRecorder>();
        SceneObject& flying = engine->cloneObject(*shot, {0.f, 1.f, 0.f}, identityQuat());
        // Sent before the first step, so the damage is already scaled when the shot lands: 10 *
        // 2.5 = 25.
        if (c.multiplier != 1.f) flying.sendMessage("MultiplyDamage", c.multiplier);
        // The reference reads as null once the projectile is destroyed, which the checks below
        // rely on; the plain reference must not be used after that.
        const ObjectRef flight(flying);

        steps(5); // 40 units a second: two units in five steps, still on its way
        ASSERT_NE(flight.get(), nullptr);
        EXPECT_NEAR(flight->transform().position().z, 40.f * 5.f * kStep, 1e-3f);
        steps(20);
        EXPECT_EQ(flight.get(), nullptr) << "gone once it hit";
        if (target) {
            EXPECT_EQ(target->taken, std::vector<float>{c.taken});
            EXPECT_TRUE(heard.got.empty()) << "a damage target is not also told its health";
        } else {
            EXPECT_EQ(heard.got, (std::vector<std::pair<std::string, float>>{{"ChangeHealth", -c.taken}}));
        }
        // The next case puts its crate in the same place, so this one has to be gone first, and
        // the step lets the removal finish.
        engine->destroy(crate);
        steps(1);
    }
}

TEST_F(Projectiles, AShotPushesTheBodyItHitsAndLeavesItsEffect) {
    wall->setActive(false);
    SceneObject& puff = engine->createTemplate("Puff");
    shotFlight->impactForce = 4.f;
    shotFlight->hitEffect = ObjectRef(puff);
    SceneObject& box = engine->createObject("Box");
    box.transform().setPosition({0.f, 1.f, 6.f});
    box.addComponent<BoxCollider>(vec3(1.f));
    auto& body = box.addComponent<RigidBody>();
    // Without gravity the box stays in the line of flight and its speed comes from the hit alone.
    body.setUseGravity(false);
    engine->cloneObject(*shot, {0.f, 1.f, 0.f}, identityQuat());
    steps(15);
    EXPECT_GT(body.velocity().z, 1.f) << "pushed along the flight";
    const SceneObject* effect = engine->findObject("Puff(copy)");
    ASSERT_NE(effect, nullptr);
    // The box is one unit deep around z = 6, so its near face is at 5.5.
    EXPECT_NEAR(effect->transform().position().z, 5.5f, 1e-3f) << "on the face it struck";
}

TEST_F(Projectiles, AShotIntoNothingIsGoneAtItsLifetime) {
    wall->setActive(false);
    shotFlight->lifetime = 0.5f;
    const ObjectRef flight(engine->cloneObject(*shot, {0.f, 1.f, 0.f}, identityQuat()));
    steps(20);
    ASSERT_NE(flight.get(), nullptr);
    steps(10);
    EXPECT_EQ(flight.get(), nullptr);
}

} // namespace
