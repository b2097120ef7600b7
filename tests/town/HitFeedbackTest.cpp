// What a hit on a zombie shows in the real town: a round into any body part throws a spray of
// blood along the surface's normal, makes that part start back for a moment on top of the pose,
// and marks the crosshair (a head shot its own way, a kill more strongly), while the damage is
// the part's factor as before. The holes a zombie takes go with its life.
#include "RealTownFixture.h"

#include "enemies/HitFlinch.h"
#include "enemies/ObjectPooler.h"
#include "enemies/Zombie.h"
#include "enemies/passdamage.h"
#include "platform/physics/BoxCollider.h"
#include "weapons/BulletHole.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

#include <glm/geometric.hpp>

using namespace holdout;
using namespace holdout::test;

namespace {

class HitFeedback : public RealTown {
protected:
    void SetUp() override {
        RealTown::SetUp();
        playFrom(continuedGame); // the rifle in hand
        rifle = static_cast<Weapon*>(WeaponSystem::sgtweaponsystem->weaponAt(0));
        ASSERT_NE(rifle, nullptr);
        // Every round straight down the aim, so the test hits the part it aims at.
        rifle->accuracy = 100.f;
        rifle->accuracyDropPerShot = 0.f;
        rifle->accuracyRecoverRate = 1000.f;
        aim = &engine->createObject("Test Aim");
        rifle->raycastStartSpot = ObjectRef(*aim);
        frames(2);
    }

    // A zombie from the roaming pool, standing still (its pose frozen) a few metres ahead.
    Zombie& zombieAhead() {
        const vec3 eye = item->itemkamera->transform().position();
        vec3 ahead = item->itemkamera->transform().forward();
        ahead.y = 0.f;
        ahead = glm::normalize(ahead);
        const vec3 at{eye.x + ahead.x * 4.f, eye.y - 1.6f, eye.z + ahead.z * 4.f};
        SceneObject* z = ObjectPooler::instance->SpawnFromPool("roaming", at, quatLookRotation(-ahead));
        EXPECT_NE(z, nullptr);
        z->getComponent<AnimationPlayer>()->setSpeed(0.f);
        frames(1);
        return *z->getComponent<Zombie>();
    }

    // Points the rifle's rounds at the middle of a part's collider, from the eye.
    void aimAt(const SceneObject& part) {
        const BoxCollider* box = part.getComponent<BoxCollider>();
        const vec3 target = part.transform().transformPoint(box->center());
        const vec3 from = item->itemkamera->transform().position();
        aim->transform().setPlacement(from, quatLookRotation(glm::normalize(target - from)));
    }

    // One round: the fire control held until the magazine shows it went.
    void fireOnce() {
        vec2 at;
        ASSERT_TRUE(spotOf(item->fire.get(), at));
        const int loaded = rifle->currentAmmo;
        input->touchDown(0, at);
        for (int i = 0; i < 30 && rifle->currentAmmo == loaded; ++i) frames(1);
        input->touchUp(0, at);
        ASSERT_EQ(rifle->currentAmmo, loaded - 1);
    }

    std::vector<SceneObject*> sprays() const {
        std::vector<SceneObject*> out;
        for (SceneObject* root : engine->rootObjects())
            if (root->name() == "Rifle Flesh Spray(copy)" && !root->isDestroying()) out.push_back(root);
        return out;
    }

    Weapon* rifle = nullptr;
    SceneObject* aim = nullptr;
};

TEST_F(HitFeedback, ARoundIntoEachBodyPartSpraysFlinchesThatPartAndMarksTheCrosshair) {
    struct Case {
        const char* part;
        HitMarkKind mark;
    };
    const Case cases[] = {{"Hips/Spine/Head", HitMarkKind::Head},          {"Hips/Spine", HitMarkKind::Body},
                          {"Hips/Spine/Arm L", HitMarkKind::Body},         {"Hips/Spine/Arm R/Forearm", HitMarkKind::Body},
                          {"Hips/Leg L", HitMarkKind::Body},               {"Hips/Leg R/Shin", HitMarkKind::Body}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        Zombie& z = zombieAhead();
        z.health = 1000.f; // lives through it, so the mark is the part's own
        SceneObject* part = z.object().findChild(c.part);
        ASSERT_NE(part, nullptr);
        const float factor = part->getComponent<passdamage>()->pengalidamage;
        const quat rest = part->transform().localRotation();
        const auto stateBefore = z.animator->currentStateInfo(0).shortNameHash;
        seconds(0.4); // the last case's spray and mark are gone
        aimAt(*part);
        fireOnce();

        EXPECT_FLOAT_EQ(z.health, 1000.f - rifle->damage * factor) << "the part's factor, as ever";
        const std::vector<SceneObject*> spray = sprays();
        ASSERT_EQ(spray.size(), 1u) << "one spray of blood at the hit";
        EXPECT_LT(glm::distance(spray[0]->transform().position(), part->transform().position()), 0.6f);
        EXPECT_GT(glm::dot(spray[0]->transform().up(), -aim->transform().forward()), 0.f) << "out of the body, towards the gun";
        EXPECT_EQ(rifle->hitMarker().kind(), c.mark);

        const HitFlinch* flinch = z.object().getComponent<HitFlinch>();
        ASSERT_NE(flinch, nullptr);
        EXPECT_EQ(flinch->part(), part);
        frames(2);
        EXPECT_GT(flinch->turnNow(), 1.f) << "the part starts back";
        EXPECT_EQ(z.animator->currentStateInfo(0).shortNameHash, stateBefore) << "no clip of its own";
        seconds(0.2);
        EXPECT_EQ(flinch->turnNow(), 0.f);
        const quat after = part->transform().localRotation();
        EXPECT_GT(std::abs(glm::dot(after, rest)), 0.99999f) << "the turn came off again";
        EXPECT_EQ(rifle->hitMarker().kind(), HitMarkKind::None) << "a hit is marked for a tenth of a second";
        EXPECT_TRUE(sprays().empty()) << "the spray is short";
        z.object().setActive(false);
    }
}

TEST_F(HitFeedback, AKillIsMarkedMoreStronglyAndLongerThanAHit) {
    Zombie& z = zombieAhead();
    z.health = 0.5f;
    aimAt(*z.object().findChild("Hips/Spine"));
    fireOnce();
    EXPECT_TRUE(z.dead);
    EXPECT_EQ(rifle->hitMarker().kind(), HitMarkKind::Kill);
    seconds(0.15);
    EXPECT_EQ(rifle->hitMarker().kind(), HitMarkKind::Kill) << "still showing after a hit's time";
    seconds(0.25);
    EXPECT_EQ(rifle->hitMarker().kind(), HitMarkKind::None);

    // A round into the falling body sprays but is not marked: it is no longer a hit on anyone.
    seconds(0.3);
    aimAt(*z.object().findChild("Hips/Spine"));
    fireOnce();
    EXPECT_EQ(rifle->hitMarker().kind(), HitMarkKind::None);
}

TEST_F(HitFeedback, AZombieHandedOutAgainCarriesNoHolesFromItsLastLife) {
    struct Case {
        const char* how;
        bool kill;
    };
    for (const Case& c : {Case{"killed", true}, Case{"handed out again while alive", false}}) {
        SCOPED_TRACE(c.how);
        Zombie& z = zombieAhead();
        z.health = c.kill ? rifle->damage * 1.5f : 1000.f; // a kill takes two rounds
        aimAt(*z.object().findChild("Hips/Spine"));
        fireOnce();
        frames(2);
        const auto holes = [&] { return z.object().allInSubtree<BulletHole>(true).size(); };
        if (c.kill) {
            EXPECT_EQ(holes(), 1u) << "a living body keeps its holes";
            seconds(0.3);
            aimAt(*z.object().findChild("Hips/Spine"));
            fireOnce();
            ASSERT_TRUE(z.dead);
            frames(2);
            EXPECT_EQ(holes(), 0u) << "they go when it dies, the killing round's too";
            z.object().setActive(false);
            continue;
        }
        EXPECT_GE(holes(), 1u);
        // The pool's rotation comes round to this zombie again.
        const size_t count = ObjectPooler::instance->pooled("roaming").size();
        SceneObject* again = nullptr;
        for (size_t i = 0; i < count && again != &z.object(); ++i) {
            again = ObjectPooler::instance->SpawnFromPool("roaming", z.transform().position(), identityQuat());
            if (again && again != &z.object()) again->setActive(false); // only this one stays out
        }
        ASSERT_EQ(again, &z.object());
        frames(1);
        EXPECT_EQ(holes(), 0u) << "a re-used zombie shows nothing of its last life";
        // The ring refills the slots those holes left, so later shots still leave holes.
        z.object().setActive(false);
        Zombie& next = zombieAhead();
        next.health = 1000.f;
        aimAt(*next.object().findChild("Hips/Spine"));
        seconds(0.3);
        fireOnce();
        frames(2);
        EXPECT_EQ(next.object().allInSubtree<BulletHole>(true).size(), 1u);
    }
}

} // namespace
