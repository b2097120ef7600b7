// The roaming placer and the ambush release.
#include "enemies/ZombieFixture.h"

#include "enemies/enemyspawner.h"
#include "platform/physics/PhysicsWorld.h"

using namespace holdout;
using namespace holdout::test;

namespace {

// Lays small spawn bases on the fixture's field and reads back which roaming clones are switched
// on.
class Spawner : public ZombieFixture {
protected:
    // Two bases on the field, each a slab with a renderer giving its box; a barrier hangs over
    // the west half of the first.
    void layBases(bool coverAll = false) {
        SceneObject* folder = t.item->folderdasarspawn.get();
        for (SceneObject* old : folder->children()) engine->destroy(*old);
        frames(1);
        for (const vec3& at : {vec3(-10.f, 0.f, 0.f), vec3(10.f, 0.f, 0.f)}) {
            SceneObject& base = engine->createObject("Base", folder);
            base.setTag("dasar");
            base.transform().setPosition(kField + at);
            base.addComponent<MeshDrawable>(Mesh::plane({8.f, 8.f}), nullptr);
            // The box is 0.05 thick and centred at 0.025, so it reaches from the base's own height
            // up to 0.05.
            base.addComponent<BoxCollider>(vec3(8.f, 0.05f, 8.f), vec3(0.f, 0.025f, 0.f));
        }
        SceneObject& barrier = engine->createObject("Barrier", t.item->folderpenghalangspawn.get());
        // The first base spans x from -14 to -6. A barrier 4 wide at -12 covers -14 to -10 and
        // leaves the east half free. With coverAll, 40 by 40 around the middle shuts off both
        // bases.
        barrier.transform().setPosition(kField + (coverAll ? vec3(0.f, 20.f, 0.f) : vec3(-12.f, 20.f, 0.f)));
        barrier.addComponent<BoxCollider>(coverAll ? vec3(40.f, 0.5f, 40.f) : vec3(4.f, 0.5f, 8.f));
        t.spawner->onSetUp(); // the bases as they now are
    }
    std::vector<SceneObject*> outOnTheStreet() const {
        std::vector<SceneObject*> out;
        for (SceneObject* z : pool->pooled("roaming"))
            if (z->activeFlag()) out.push_back(z);
        return out;
    }
};

TEST_F(Spawner, PlacesTheDaysZombiesOnTheBasesAndNeverUnderABarrier) {
    begin({12, 4, 0, 0});
    layBases();
    // Fewer than the 12 pooled clones, so the rotation does not come round and move one that is
    // already placed.
    nilaiplayer.zombieroaming = 10;
    t.spawner->trigger();
    const std::vector<SceneObject*> placed = outOnTheStreet();
    EXPECT_EQ(placed.size(), 10u);
    for (SceneObject* z : placed) {
        const vec3 p = z->transform().position() - kField;
        SCOPED_TRACE(z->name());
        // The bases are centred at x = -10 and 10, so taking the absolute value folds both into
        // one check. Half of 8 is 4, less the inset of 0.5 gives 3.5.
        EXPECT_LE(std::abs(std::abs(p.x) - 10.f), 3.5f); // on a base, inset by 0.5
        EXPECT_LE(std::abs(p.z), 3.5f);
        EXPECT_FALSE(p.x < -10.f) << "under the barrier";
        EXPECT_FLOAT_EQ(p.y, 0.f);
        EXPECT_EQ(z->parent(), t.item->folderzombie.get());
    }
    EXPECT_FALSE(t.item->folderdasarspawn->activeFlag());
    EXPECT_FALSE(t.item->folderpenghalangspawn->activeFlag());
}

TEST_F(Spawner, GivesUpWhereNoPointIsFreeAndOnceTheBasesArePutAway) {
    begin();
    layBases(true);
    nilaiplayer.zombieroaming = 2;
    t.spawner->trigger();
    EXPECT_TRUE(outOnTheStreet().empty());
    // One warning for each zombie that found no place: two were asked for.
    EXPECT_EQ(warnings("no free point on the spawn bases"), 2);
    t.spawner->addzombie(); // the bases are off now
    EXPECT_TRUE(outOnTheStreet().empty());
    // Once trigger() has switched the bases off, a later addzombie() places nothing and says so
    // with a warning of its own.
    EXPECT_EQ(warnings("the spawn bases are put away for today"), 1);
}

TEST_F(Spawner, WithNoneToPlaceOnlySwitchesTheBasesOff) {
    struct Case {
        int roaming;
        bool pooled;
        int warned;
    };
    // No zombies to place is an ordinary day and gives no warning. Five to place with no pool
    // warns once, not five times. The bases are switched off in both cases.
    for (const Case& c : {Case{0, true, 0}, Case{5, false, 1}}) {
        SCOPED_TRACE(c.roaming);
        begin();
        layBases();
        if (!c.pooled) {
            engine->destroy(pool->object());
            frames(1);
        }
        nilaiplayer.zombieroaming = c.roaming;
        t.spawner->trigger();
        EXPECT_EQ(warnings("no zombie pool in the town"), c.warned);
        EXPECT_FALSE(t.item->folderdasarspawn->activeFlag());
        EXPECT_FALSE(t.item->folderpenghalangspawn->activeFlag());
        startAfresh();
    }
}

TEST_F(Spawner, AnAmbushReleasesItsZombiesOnEachPointWithTheMusicAndOnlyOnce) {
    // Ten pooled mobs are more than the six expected, so a second release would show as a higher
    // count and not just as the same clones moved.
    begin({0, 0, 10, 0});
    nilaiplayer.batasmobspawn = 2;
    SceneObject* zone = t.ambushZones[0];
    std::vector<vec3> points; // the zone and its points are gone once it has fired
    for (size_t i = 0; i < t.ambushPoints.size(); ++i) {
        t.ambushPoints[i]->transform().setPosition(kField + vec3(-6.f + 6.f * static_cast<float>(i), 0.f, 10.f));
        points.push_back(t.ambushPoints[i]->transform().position());
    }
    // Copied now because the zone is destroyed when it fires, and the player has to come back to
    // this spot later.
    const vec3 zoneAt = zone->transform().position();
    walkTo(*zone);
    int out = 0;
    for (SceneObject* z : pool->pooled("mob"))
        if (z->activeFlag()) {
            ++out;
            bool onAPoint = false;
            // A spawned zombie must stand on one of the points; the small tolerance only allows
            // for rounding.
            for (const vec3& p : points) onAPoint |= glm::distance(p, z->transform().position()) < 1e-3f;
            EXPECT_TRUE(onAPoint);
        }
    // Two for each point, as batasmobspawn says, over three points.
    EXPECT_EQ(out, 6);
    EXPECT_TRUE(t.item->mobtheme->isPlaying());
    EXPECT_EQ(engine->findObject("Ambush 1"), nullptr) << "an ambush zone fires once";
    walkAway();
    // Back on the spot where the zone was: nothing may be released again, so the count stays at 6.
    t.player->transform().setPosition(zoneAt);
    frames(1);
    int after = 0;
    for (SceneObject* z : pool->pooled("mob")) after += z->activeFlag() ? 1 : 0;
    EXPECT_EQ(after, 6);
    seconds(3.1);
    for (SceneObject* z : pool->pooled("mob"))
        if (z->activeFlag()) {
            EXPECT_TRUE(z->getComponent<Zombie>()->chase) << "an ambush zombie chases as it wakes";
        }
}

} // namespace
