// What a shot leaves in the real town: a brief muzzle flash at the barrel, a shell that falls
// away and is gone, and bullet holes from the ring of the surface's kind, stuck to what was hit.
#include "RealTownFixture.h"
#include "content/GunModels.h"
#include "content/Props.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "weapons/BulletHolePool.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

#include <glm/geometric.hpp>

using namespace holdout;
using namespace holdout::test;

namespace {

// Stands a test wall in front of the camera, works the fire button and then searches the scene for
// what the shots made. The day has to be started first, because the wall is placed from the
// camera's position. Holes are found through a pool's references and their parent, while the flash
// and the shell are counted by name among the scene's roots.
class GunEffects : public RealTown {
protected:
    // A wall of the given tag standing across the view, three metres ahead.
    SceneObject& wallAhead(const std::string& tag) {
        const Transform& eye = item->itemkamera->transform();
        vec3 ahead = eye.forward();
        // Flattened so that the wall stands upright and level with the eye however the camera is
        // pitched. A view straight up or down would leave nothing to normalise.
        ahead.y = 0.f;
        ahead = glm::normalize(ahead);
        SceneObject& wall = engine->createObject("Test Wall");
        wall.transform().setPlacement(eye.position() + ahead * 3.f, quatLookRotation(ahead));
        wall.addComponent<BoxCollider>(vec3(8.f, 8.f, 0.2f));
        if (!tag.empty()) wall.setTag(tag);
        return wall;
    }
    // The roots of the scene with this name.
    int rootsNamed(const std::string& name) const {
        int n = 0;
        // Each match adds one. An object already being destroyed is left out even if it is still
        // listed.
        for (SceneObject* root : engine->rootObjects()) n += root->name() == name && !root->isDestroying();
        return n;
    }
    std::vector<SceneObject*> holesOn(const char* poolName, const SceneObject& surface) const {
        std::vector<SceneObject*> out;
        // The pool keeps references to its holes wherever they are parented, so empty references
        // and holes on other surfaces are passed over.
        const auto* pool = named(poolName)->getComponent<BulletHolePool>();
        for (const ObjectRef& hole : pool->bulletHoles)
            if (hole.get() && hole->parent() == &surface) out.push_back(hole.get());
        return out;
    }
};

TEST_F(GunEffects, ShotsHoleTheRingOfTheSurfacesKindStuckToIt) {
    struct Case {
        const char* tag;
        const char* pool;
        const char* otherPool;
    };
    for (const Case& c : {Case{"", kBulletHolePool, kMetalBulletHolePool},
                          Case{props::kMetalTag, kMetalBulletHolePool, kBulletHolePool}}) {
        SCOPED_TRACE(c.pool);
        playFrom(continuedGame);
        SceneObject& wall = wallAhead(c.tag);
        frames(2);
        ASSERT_TRUE(hold(item->fire.get(), 0.5));
        const std::vector<SceneObject*> holes = holesOn(c.pool, wall);
        EXPECT_GE(holes.size(), 2u);
        EXPECT_TRUE(holesOn(c.otherPool, wall).empty());
        // The wall's forward points away from the player and the box is 0.2 thick, so the near
        // face lies half of that, 0.1, back from the centre.
        const vec3 face = wall.transform().position() - wall.transform().forward() * 0.1f;
        for (const SceneObject* hole : holes) {
            const vec3 offFace = hole->transform().position() - face;
            // The dot product keeps only the depth, so shots spread across the wall still pass if
            // they lie within a centimetre of the face.
            EXPECT_LT(std::abs(glm::dot(offFace, wall.transform().forward())), 0.01f) << "on the face towards the player";
            EXPECT_GT(glm::dot(hole->transform().up(), -wall.transform().forward()), 0.99f) << "facing out of the wall";
        }
        // Moving the wall takes its holes along.
        const vec3 before = holes.front()->transform().position();
        wall.transform().setPosition(wall.transform().position() + vec3(0.f, 1.f, 0.f));
        // No frame runs in between: the hole moves purely because it is a child of the wall.
        EXPECT_NEAR(holes.front()->transform().position().y, before.y + 1.f, 1e-4f);
    }
}

TEST_F(GunEffects, TheFlashIsBriefAndTheShellFallsAwayAndGoes) {
    playFrom(continuedGame);
    wallAhead("");
    frames(2);
    vec2 at;
    ASSERT_TRUE(spotOf(item->fire.get(), at));
    const auto* rifle = static_cast<const Weapon*>(WeaponSystem::sgtweaponsystem->weaponAt(0));
    ASSERT_NE(rifle, nullptr);
    const int loaded = rifle->currentAmmo;
    input->touchDown(0, at);
    // Stops on the very frame the round leaves, at most 30 frames on, so the short flash is still
    // there to be counted.
    for (int i = 0; i < 30 && rifle->currentAmmo == loaded; ++i) frames(1);
    ASSERT_EQ(rifle->currentAmmo, loaded - 1);
    EXPECT_EQ(rootsNamed("Rifle Muzzle Flash(copy)"), 1) << "the first shot flashes";
    input->touchUp(0, at);
    frames(1);
    SceneObject* shell = nullptr;
    for (SceneObject* root : engine->rootObjects())
        if (root->name() == "Rifle Shell(copy)") shell = root;
    ASSERT_NE(shell, nullptr);
    // Copied now, since the shell's own position changes as it falls.
    const vec3 thrown = shell->transform().position();
    seconds(0.2);
    EXPECT_EQ(rootsNamed("Rifle Muzzle Flash(copy)"), 0) << "the flash is gone within a fifth of a second";
    EXPECT_LT(shell->transform().position().y, thrown.y) << "the shell falls";
    seconds(3.5);
    // Counted by name, because the shell pointer may no longer be valid once the object is gone.
    EXPECT_EQ(rootsNamed("Rifle Shell(copy)"), 0) << "spent shells do not pile up";
}

} // namespace
