// The zombies in the real town: the roaming trigger puts the day's roamers on the spawn bases and
// nowhere else, a chasing zombie walks round a house rather than through it, an ambush zone lets
// its zombies out once with the ambush music, and a blow in reach costs the player one health.
#include "state/Tuning.h"
#include "RealTownFixture.h"

#include "enemies/ObjectPooler.h"
#include "enemies/Zombie.h"
#include "platform/audio/SoundSource.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/Collider.h"
#include "platform/render/Drawable.h"

#include <glm/geometric.hpp>

#include <algorithm>

using namespace holdout;
using namespace holdout::test;

namespace {

// A ground rectangle (x, z) of the town, from its object's renderer or collider bounds.
struct Footprint {
    std::string name;
    vec2 min{0.f};
    vec2 max{0.f};
    bool contains(const vec3& p, float margin = 0.f) const {
        return p.x > min.x - margin && p.x < max.x + margin && p.z > min.y - margin && p.z < max.y + margin;
    }
};

class RealTownZombies : public RealTown {
protected:
    ObjectPooler& pool() const { return *ObjectPooler::instance.get(); }

    // The town from a continued game, with its navigation mesh built (it is built on a worker).
    void startTheDay() {
        playFrom(continuedGame);
        NavigationWorld& nav = engine->service<NavigationWorld>();
        nav.waitForBuild();
        frames(1);
        ASSERT_TRUE(nav.hasMesh());
    }

    std::vector<SceneObject*> awake(std::string_view tag) const {
        std::vector<SceneObject*> out;
        for (SceneObject* z : pool().pooled(tag))
            if (z->activeInTree()) out.push_back(z);
        return out;
    }

    // The houses as the layout places them: position, yaw 0 or 180, and size (walls only).
    std::vector<Footprint> houses() const {
        std::vector<Footprint> out;
        const SceneObject* folder = named("Houses");
        if (!folder) return out;
        for (const SceneObject* h : folder->children()) {
            Bounds all{vec3(1e9f), vec3(-1e9f)};
            bool any = false;
            for (const Drawable* d : h->allInSubtree<Drawable>()) {
                const Bounds b = d->bounds();
                if (b.max.y < 0.5f) continue; // a yard or a path laid on the ground
                all.min = glm::min(all.min, b.min);
                all.max = glm::max(all.max, b.max);
                any = true;
            }
            if (any) out.push_back({h->name(), {all.min.x, all.min.z}, {all.max.x, all.max.z}});
        }
        return out;
    }
    std::vector<Footprint> footprintsOf(const char* folderName) const {
        std::vector<Footprint> out;
        const SceneObject* folder = named(folderName);
        if (!folder) return out;
        for (const SceneObject* c : folder->children()) {
            const Drawable* d = c->getComponent<Drawable>();
            if (!d) continue;
            const Bounds b = d->bounds();
            out.push_back({c->name(), {b.min.x, b.min.z}, {b.max.x, b.max.z}});
        }
        return out;
    }
};

TEST_F(RealTownZombies, TheRoamingTriggerPutsTheDaysRoamersOnTheBasesOutsideBarriersAndHouses) {
    startTheDay();
    ASSERT_EQ(awake("roaming").size(), 0u);
    const std::vector<Footprint> bases = footprintsOf("folderdasarspawn");
    const std::vector<Footprint> houseFeet = houses();
    ASSERT_FALSE(bases.empty());
    ASSERT_GE(houseFeet.size(), 30u);
    // The barriers are boxes without a renderer: their reach is their collider's.
    std::vector<Footprint> barriers;
    for (const SceneObject* b : named("folderpenghalangspawn")->children()) {
        const Aabb box = b->getComponent<Collider>()->bounds();
        barriers.push_back({b->name(), {box.min.x, box.min.z}, {box.max.x, box.max.z}});
    }
    ASSERT_EQ(barriers.size(), 2u);

    walkInto(*named("Roaming Trigger"));
    const std::vector<SceneObject*> roamers = awake("roaming");
    EXPECT_EQ(static_cast<int>(roamers.size()), nilaiplayer.zombieroaming);
    EXPECT_GT(nilaiplayer.zombieroaming, 0);
    const NavigationWorld& nav = engine->service<NavigationWorld>();
    for (const SceneObject* z : roamers) {
        const vec3 at = z->transform().position();
        SCOPED_TRACE(z->name() + " at " + std::to_string(at.x) + ", " + std::to_string(at.z));
        EXPECT_TRUE(std::any_of(bases.begin(), bases.end(), [&](const Footprint& b) { return b.contains(at); }));
        for (const Footprint& b : barriers) EXPECT_FALSE(b.contains(at)) << b.name;
        for (const Footprint& h : houseFeet) EXPECT_FALSE(h.contains(at)) << h.name;
        const std::optional<NavHit> onMesh = nav.samplePosition(at, 1.f);
        ASSERT_TRUE(onMesh.has_value()) << "not on the walkable mesh";
        EXPECT_LT(glm::length(vec2(onMesh->position.x - at.x, onMesh->position.z - at.z)), 0.3f);
    }

    // The trigger works once a day: walking through it again places nobody more.
    walkBackToTheBase();
    walkInto(*named("Roaming Trigger"));
    EXPECT_EQ(awake("roaming").size(), roamers.size());
}

// The player waits behind a block of houses; the zombie's straight line runs through them.
TEST_F(RealTownZombies, AChasingZombieGoesRoundTheHousesAlongTheMeshNotThroughThem) {
    startTheDay();
    const std::vector<Footprint> houseFeet = houses();
    const vec3 playerAt(-35.5f, 0.f, 0.f);
    const vec3 start(-35.5f, 0.f, -50.f);
    const auto crosses = [&](const Footprint& h) {
        for (float t = 0.f; t <= 1.f; t += 0.01f)
            if (h.contains(start + (playerAt - start) * t)) return true;
        return false;
    };
    ASSERT_TRUE(std::any_of(houseFeet.begin(), houseFeet.end(), crosses)) << "the straight way must be blocked";

    named("Player")->transform().setPosition(playerAt);
    frames(2);
    SceneObject* z = pool().SpawnFromPool("mob", start, identityQuat());
    ASSERT_NE(z, nullptr);
    const Zombie* zombie = z->getComponent<Zombie>();
    float closest = 1e9f;
    for (int i = 0; i < static_cast<int>(40.f / kFrame) && closest > ZombieTuning{}.blowReach; ++i) {
        named("Player")->transform().setPosition(playerAt);
        frames(1);
        const vec3 at = z->transform().position();
        for (const Footprint& h : houseFeet)
            ASSERT_FALSE(h.contains(at)) << "walked into " << h.name << " at " << at.x << ", " << at.z;
        closest = std::min(closest, glm::length(vec2(at.x - playerAt.x, at.z - playerAt.z)));
    }
    EXPECT_LE(closest, ZombieTuning{}.blowReach) << "the zombie did not reach the player";
    EXPECT_FALSE(zombie->dead);
}

// The crowd is sized to the pools: every zombie the town keeps ready, all out at once, walks on
// the mesh.
TEST_F(RealTownZombies, EveryPooledZombieOutAtOnceHasAPlaceInTheCrowd) {
    startTheDay();
    const NavigationWorld& nav = engine->service<NavigationWorld>();
    std::vector<vec3> spots;
    for (float x = -60.f; x <= 60.f; x += 6.f)
        for (float z = -60.f; z <= 60.f; z += 6.f)
            if (const std::optional<NavHit> hit = nav.samplePosition({x, 0.f, z}, 1.f)) spots.push_back(hit->position);
    ASSERT_FALSE(spots.empty());
    size_t placed = 0;
    for (const char* tag : {"roaming", "mob", "pln"})
        for (size_t i = 0, n = pool().pooled(tag).size(); i < n; ++i)
            if (pool().SpawnFromPool(tag, spots[placed++ % spots.size()], identityQuat())) {}
    ASSERT_GE(placed, 200u);
    frames(static_cast<int>(1.5f / kFrame)); // a zombie's agent walks a second after it is out
    size_t walking = 0, out = 0;
    for (const char* tag : {"roaming", "mob", "pln"})
        for (const SceneObject* z : pool().pooled(tag)) {
            if (!z->activeInTree()) continue;
            ++out;
            if (const NavAgent* agent = z->getComponent<NavAgent>(); agent && agent->isOnNavMesh()) ++walking;
        }
    EXPECT_EQ(out, placed);
    EXPECT_EQ(walking, placed);
}

// The day keeps one ambush zone; walking into it releases batasmobspawn zombies at each of its
// points with the ambush music, and the zone is gone afterwards.
TEST_F(RealTownZombies, AnAmbushZoneReleasesItsZombiesAtEachPointWithTheMusicOnlyOnce) {
    startTheDay();
    walkInto(*named("Roaming Trigger"));
    frames(2); // the other zones leave with their folder
    SceneObject* zone = nullptr;
    for (SceneObject* root : engine->rootObjects())
        if (root->name().starts_with("Ambush ") && !root->isDestroying()) zone = root;
    ASSERT_NE(zone, nullptr) << "the day kept no ambush zone";
    const size_t points = zone->childCount();
    const std::vector<vec3> pointAt = [&] {
        std::vector<vec3> out;
        for (const SceneObject* p : zone->children()) out.push_back(p->transform().position());
        return out;
    }();
    ASSERT_GT(points, 0u);
    SoundSource* music = item->mobtheme.get();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isPlaying());
    const int perPoint = nilaiplayer.batasmobspawn;
    ASSERT_GT(perPoint, 0);

    const std::string zoneName = zone->name(); // the zone goes once it fires
    walkInto(*zone);
    const std::vector<SceneObject*> released = awake("mob");
    EXPECT_EQ(released.size(), points * static_cast<size_t>(perPoint));
    EXPECT_TRUE(music->isPlaying());
    for (const vec3& p : pointAt) {
        const auto there = std::count_if(released.begin(), released.end(), [&](const SceneObject* z) {
            return glm::length(z->transform().position() - p) < 0.5f;
        });
        EXPECT_EQ(there, perPoint) << "at " << p.x << ", " << p.z;
    }

    frames(2);
    EXPECT_EQ(named(zoneName), nullptr) << "the zone stays after firing";
    walkBackToTheBase();
    for (const vec3& p : pointAt) {
        named("Player")->transform().setPosition(p);
        frames(3);
    }
    EXPECT_EQ(awake("mob").size(), released.size()) << "the ambush fired again";
}

// The player stands where the mesh does not reach (beyond the town's ground, on a roof): the
// chaser walks to the mesh point nearest them and waits there, facing them, without striking
// the air; once the player is back within reach it attacks as ever.
TEST_F(RealTownZombies, AChaserThatCannotReachThePlayerWaitsAtTheNearestMeshPointAndDoesNotSwing) {
    startTheDay();
    const NavigationWorld& nav = engine->service<NavigationWorld>();
    const vec3 offMesh(150.f, 0.f, 0.f); // 20 units beyond the edge of the ground
    ASSERT_FALSE(nav.samplePosition(offMesh, 5.f)) << "the player must stand off the mesh";
    const std::optional<NavHit> nearest = nav.samplePosition(offMesh, 100.f);
    ASSERT_TRUE(nearest);
    SceneObject* player = named("Player");
    player->transform().setPosition(offMesh);
    frames(2);
    SceneObject* z = pool().SpawnFromPool("mob", nearest->position - vec3(10.f, 0.f, 0.f), identityQuat());
    ASSERT_NE(z, nullptr);
    const Zombie* zombie = z->getComponent<Zombie>();
    const AnimationPlayer* anim = zombie->animator.get();
    ASSERT_NE(anim, nullptr);
    const float health = nilaiplayer.health;
    bool swung = false;
    for (int i = 0; i < static_cast<int>(20.f / kFrame); ++i) {
        player->transform().setPosition(offMesh);
        frames(1);
        swung = swung || anim->getBool("attack");
    }
    const vec3 at = z->transform().position();
    EXPECT_LT(glm::length(vec2(at.x - nearest->position.x, at.z - nearest->position.z)), 2.5f)
        << "stopped at " << at.x << ", " << at.z << " instead of the mesh's edge";
    EXPECT_FALSE(swung) << "it struck at the air";
    EXPECT_TRUE(zombie->chase) << "still after the player";
    EXPECT_FALSE(anim->getBool(zombie->run ? "run" : "walk")) << "it waits, not walking on the spot";
    EXPECT_FLOAT_EQ(nilaiplayer.health, health);

    // The player steps back onto the mesh beside it: the attack comes.
    const vec3 back = at - vec3(1.f, 0.f, 0.f);
    for (int i = 0; i < static_cast<int>(3.f / kFrame) && !anim->getBool("attack"); ++i) {
        player->transform().setPosition(back);
        frames(1);
    }
    EXPECT_TRUE(anim->getBool("attack"));
}

struct BlowCase {
    const char* what;
    float apart;  // along the ground
    float height; // the player's pivot above the zombie's
    float lost;
};

// A blow lands by the distance along the ground, whatever the height of the two pivots.
TEST_F(RealTownZombies, ABlowCostsOneHealthWithinReachAndNothingBeyond) {
    startTheDay();
    const vec3 playerAt = named("Player")->transform().position();
    for (const BlowCase& c : {BlowCase{"close", 1.f, 0.f, 1.f}, BlowCase{"at the edge", ZombieTuning{}.blowReach - 0.05f, 0.f, 1.f},
                              BlowCase{"on a kerb", 1.f, 0.6f, 1.f}, BlowCase{"too far", ZombieTuning{}.blowReach + 0.3f, 0.f, 0.f}}) {
        SCOPED_TRACE(c.what);
        SceneObject* z = pool().SpawnFromPool("mob", playerAt + vec3(c.apart, -c.height, 0.f), identityQuat());
        ASSERT_NE(z, nullptr);
        const float before = nilaiplayer.health;
        z->getComponent<Zombie>()->hitplayer();
        EXPECT_FLOAT_EQ(before - nilaiplayer.health, c.lost);
        z->setActive(false);
    }
}

// A zombie that reaches the player strikes through its attack animation: each blow is one health.
TEST_F(RealTownZombies, AZombieInReachTakesThePlayersHealthDownOneBlowAtATime) {
    startTheDay();
    SceneObject* player = named("Player");
    const vec3 playerAt = player->transform().position();
    SceneObject* z = pool().SpawnFromPool("mob", playerAt + vec3(1.2f, 0.f, 0.f), identityQuat());
    ASSERT_NE(z, nullptr);
    const float start = nilaiplayer.health;
    float last = start;
    int blows = 0;
    for (int i = 0; i < static_cast<int>(10.f / kFrame); ++i) {
        player->transform().setPosition(playerAt);
        frames(1);
        if (nilaiplayer.health != last) {
            EXPECT_FLOAT_EQ(last - nilaiplayer.health, 1.f);
            last = nilaiplayer.health;
            ++blows;
        }
    }
    EXPECT_GE(blows, 2) << "the zombie should strike more than once in ten seconds";
    EXPECT_FLOAT_EQ(start - nilaiplayer.health, static_cast<float>(blows));
}

} // namespace
