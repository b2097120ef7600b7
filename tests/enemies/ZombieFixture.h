#pragma once
// The small town of tests/town with what the zombies need beside it: a square of ground with a
// navigation mesh round the player's start, the game's own zombie templates and an object pool
// of a few of each, and helpers to wake a zombie, shoot it through a body part and let it die.
#include "content/ZombieFigures.h"
#include "enemies/EnemyLayers.h"
#include "enemies/FieldOfView.h"
#include "enemies/ObjectPooler.h"
#include "enemies/WanderingAI.h"
#include "enemies/Zombie.h"
#include "enemies/passdamage.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawable.h"
#include "town/TownFixture.h"

#include <glm/geometric.hpp>

namespace holdout::test {

// Where the zombies' tests play: the player's start, far from the fixture's zones.
inline const vec3 kField{0.f, 0.f, -200.f};

// How many of each the test's pool holds.
struct Sizes {
    int walkers = 3, runners = 1, mob = 4, pln = 0;
};

class ZombieFixture : public TownFixture {
protected:

    // The day starts, the field is laid and the pool filled.
    void begin(Sizes sizes = {}) {
        continuedGame(nilaiplayer);
        startDay();
        nilaiplayer.areadengarzombie = 20.f;
        t.player->setLayer(kPlayerLayer);
        t.player->transform().setPosition(kField + vec3(0.f, 1.f, 0.f));
        SceneObject& ground = engine->createObject("Field");
        ground.transform().setPosition(kField);
        ground.addComponent<BoxCollider>(vec3(80.f, 0.2f, 80.f), vec3(0.f, -0.1f, 0.f));
        ground.addComponent<NavMeshSource>().setPlane({80.f, 80.f});
        templates = makeZombieTemplates(*engine);
        pool = &engine->createObject("Object Pooler").addComponent<ObjectPooler>();
        pool->pools = {{"roaming", ObjectRef(*templates.walker), sizes.walkers},
                       {"roaming", ObjectRef(*templates.runner), sizes.runners},
                       {"mob", ObjectRef(*templates.mob), sizes.mob},
                       {"pln", ObjectRef(*templates.pln), sizes.pln}};
        frames(1);
    }
    // A wall across the field, solid and cut out of the mesh.
    SceneObject& wall(const vec3& at, const vec3& size) {
        SceneObject& w = engine->createObject("Wall");
        w.transform().setPosition(at);
        w.addComponent<BoxCollider>(size, vec3(0.f, size.y * 0.5f, 0.f));
        w.addComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle).setBox(size, vec3(0.f, size.y * 0.5f, 0.f));
        return w;
    }
    void buildMesh() { engine->service<NavigationWorld>().build(); }

    // Hands out a zombie of `tag` at `offset` from the field's middle, facing `yaw`.
    Zombie& spawn(const char* tag, const vec3& offset, float yaw = 0.f) {
        if (!engine->service<NavigationWorld>().hasMesh()) buildMesh();
        SceneObject* o = pool->SpawnFromPool(tag, kField + offset, quatFromEuler({0.f, yaw, 0.f}));
        EXPECT_NE(o, nullptr);
        return *o->getComponent<Zombie>();
    }
    Zombie& awake(const char* tag, const vec3& offset, float yaw = 0.f) {
        Zombie& z = spawn(tag, offset, yaw);
        seconds(3.1);
        EXPECT_TRUE(z.ready);
        return z;
    }
    // The damage relay of a body part, by the part's path under the zombie.
    static passdamage& part(Zombie& z, const char* path) { return *z.object().findChild(path)->getComponent<passdamage>(); }
    static void shoot(Zombie& z, float damage, const char* path = "Hips/Spine") { part(z, path).pass(damage); }
    float flatDistance(const Zombie& z) const {
        const vec3 d = t.player->transform().position() - z.transform().position();
        return glm::length(vec2(d.x, d.z));
    }
    void putPlayer(const vec3& offset) { t.player->transform().setPosition(kField + offset + vec3(0.f, 1.f, 0.f)); }

    ZombieTemplates templates;
    ObjectPooler* pool = nullptr;
};

} // namespace holdout::test
