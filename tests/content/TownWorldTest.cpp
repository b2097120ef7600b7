// The town as the logic finds it: the objects it names, the houses, the supply point groups, the
// spawn bases and barriers, the zones and their kinds, the phase sceneries and skies, walking out
// of the base and the navigation mesh that zombies walk.
#include "TownFixture.h"

#include "content/PlayerRig.h"
#include "content/SceneTemplates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshDrawable.h"

#include <algorithm>
#include <map>
#include <set>

using namespace holdout;
using namespace holdout::test;

namespace {

using TownWorld = TownFixture;

// One row of the name table below. The flag is compared with activeInTree(), so it speaks of what
// takes part in the world, not only of the object's own switch.
struct Expected {
    const char* name;
    bool shown; // at load, before the day's phase is set
};

// Hidden objects are held to the same rule as shown ones: "senter" or "triggerpln" must be found
// by name while switched off, since a row with false still has to pass the lookup first.
TEST_F(TownWorld, EveryObjectTheLogicNamesIsThereShownOrHiddenAsTheDayStarts) {
    const Expected table[] = {
        {"Player", true},          {"markas", true},           {"Base Door", true},     {"Door Zone", true},
        {"Roaming Trigger", true}, {"folderdasarspawn", true}, {"foldersupplypoint", true},
        {"foldersupplypointbaru", true}, {"folderpenghalangspawn", true}, {"folderzombie", true},
        {"folderspawnmob", true},  {"triggerpln", false},      {"folderspawnpln", false}, {"cahayamalam", false},
        {"ssiang", true},          {"ssore", false},           {"smalam", false},       {"smalampln", false},
        {"asap", true},            {"senter", false},          {"allitem", true},       {"itemmedkit", true},
        {"Weapon Holder", true},   {"postprocessing", false},  {"siang", true},         {"sore", true},
        {"malam", true},           {"gelap", true},
    };
    // The lookup is asserted before named() is called, so a missing object ends the test there,
    // with its name in the trace.
    for (const Expected& e : table) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(exists(e.name));
        EXPECT_EQ(named(e.name).activeInTree(), e.shown);
    }
    // A second pass counts names over the whole town, because a lookup by name cannot tell one
    // object from two. A name that is absent reads as 0 here and fails as well as a duplicate
    // does.
    std::map<std::string, int> seen;
    for (const SceneObject* o : everyObject()) ++seen[o->name()];
    for (const Expected& e : table) EXPECT_EQ(seen[e.name], 1) << e.name << " must be one object";
}

// Variety is measured with sets: each house puts in its parts, footprint, height and wall colour,
// equal values fall together, and the size of each set is the number of different ones.
TEST_F(TownWorld, HasThirtyHousesOrMoreOfSeveralKindsSizesAndColours) {
    const SceneObject& houses = named("Houses");
    ASSERT_GE(houses.children().size(), 30u);
    // The key is the list of child names in order, so the same parts in another order count as
    // another kind.
    std::set<std::vector<std::string>> kinds;
    std::set<std::pair<int, int>> footprints;
    std::set<int> heights;
    std::set<std::string> walls;
    for (const SceneObject* house : houses.children()) {
        std::vector<std::string> parts;
        for (const SceneObject* p : house->children()) parts.push_back(p->name());
        kinds.insert(parts);
        // Each house needs a child "Walls" that carries both the box collider measured here and
        // the drawable whose colour is read below.
        const auto* walls0 = house->findChild("Walls")->getComponent<BoxCollider>();
        ASSERT_NE(walls0, nullptr) << house->name();
        // Sizes are cut to whole units, so walls of 8.2 by 6.0 and 8.9 by 6.5 are one footprint.
        // Small variations do not count as variety.
        footprints.insert({static_cast<int>(walls0->size().x), static_cast<int>(walls0->size().z)});
        heights.insert(static_cast<int>(walls0->size().y));
        const auto* look = house->findChild("Walls")->getComponent<MeshDrawable>();
        const Color c = look->commonMaterial()->color;
        // The three channels joined as text make a key the set can order. Alpha is left out, so it
        // cannot make two walls differ.
        walls.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
    }
    EXPECT_GE(kinds.size(), 3u) << "houses of a few kinds";
    EXPECT_GE(footprints.size(), 4u);
    EXPECT_GE(heights.size(), 3u);
    EXPECT_GE(walls.size(), 5u);
}

// Checks the shape of the supply folder first, then boils each group down to its mean position and
// compares the groups pair by pair.
TEST_F(TownWorld, FiveSupplyGroupsOfThreeToSixPointsSpreadOverTheTown) {
    const SceneObject& folder = named("foldersupplypoint");
    ASSERT_EQ(folder.children().size(), 5u) << "1 medkit, 2 food, 3 to 5 ammunition";
    // One mean position for each group. Five groups give ten pairs, and each pair must lie more
    // than 40 units apart, so moving a single point can bring two groups too close.
    std::vector<vec3> middles;
    for (size_t g = 0; g < folder.children().size(); ++g) {
        const SceneObject& group = *folder.children()[g];
        // Ties the index to the name: child 0 must be "Supply Group 1", child 4 "Supply Group 5".
        // Reordering the folder fails here even when nothing is missing.
        EXPECT_EQ(group.name(), "Supply Group " + std::to_string(g + 1)) << "groups in child order";
        EXPECT_GE(group.children().size(), 3u) << group.name();
        EXPECT_LE(group.children().size(), 6u) << group.name();
        vec3 sum(0.f);
        for (const SceneObject* p : group.children()) {
            // A point is a place and nothing more. A mesh or collider put on it for convenience,
            // or an object hung under it, breaks this.
            EXPECT_TRUE(p->children().empty() && p->components().empty()) << p->path() << " is a bare point";
            EXPECT_NEAR(p->transform().position().y, 0.f, 0.05f) << p->path();
            sum += p->transform().position();
        }
        middles.push_back(sum / static_cast<float>(group.children().size()));
    }
    // The groups lie in different parts of the town, so the day's looting crosses it.
    for (size_t a = 0; a < middles.size(); ++a)
        for (size_t b = a + 1; b < middles.size(); ++b)
            EXPECT_GT(glm::distance(middles[a], middles[b]), 40.f) << "groups " << a + 1 << " and " << b + 1;
    // This folder has to exist, yet be empty when the town is loaded.
    EXPECT_TRUE(named("foldersupplypointbaru").children().empty());
}

// The share of downward rays over a box that first meet an object tagged "dasar".
float spawnableShare(PhysicsWorld& physics, vec3 lo, vec3 hi) {
    // A grid of 9 by 9 makes 81 rays, and both edges of the box are sampled.
    int hits = 0, rays = 0;
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
            // Only x and z of the corners matter; each ray starts at height 30 whatever the box's
            // own height. With x from 0 to 16 the rays stand at 0, 2, 4 and so on up to 16.
            const vec3 at(glm::mix(lo.x, hi.x, i / 8.f), 30.f, glm::mix(lo.z, hi.z, j / 8.f));
            const auto hit = physics.raycast(at, vec3(0.f, -1.f, 0.f));
            ++rays;
            // Adds 1 only when the nearest thing hit has the tag. A roof or a barrier over tagged
            // ground therefore counts against the share, and so does a ray that hits nothing.
            hits += hit && hit->object() && hit->object()->hasTag("dasar");
        }
    return static_cast<float>(hits) / static_cast<float>(rays);
}

// Takes the spawn bases one at a time, then the barriers, and last looks for tagged ground round
// the player's start with the same rays.
TEST_F(TownWorld, SpawnBasesAreTaggedGroundThatRaysFromAboveMeetAndBarriersKeepTheBaseClear) {
    PhysicsWorld& physics = engine.service<PhysicsWorld>();
    const SceneObject& bases = named("folderdasarspawn");
    ASSERT_GE(bases.children().size(), 5u);
    for (const SceneObject* base : bases.children()) {
        SCOPED_TRACE(base->path());
        EXPECT_TRUE(base->hasTag("dasar"));
        const auto* r = base->getComponent<MeshDrawable>();
        ASSERT_NE(r, nullptr) << "the spawner reads the area from the renderer's box";
        EXPECT_FALSE(r->isDrawn()) << "a spawn base is not seen";
        // The box comes from a drawable that is switched off for drawing, so its bounds must still
        // be filled in while it is not drawn.
        const Bounds box = r->bounds();
        ASSERT_FALSE(box.empty());
        // The rays below keep 0.5 away from each side. A base only 1 unit wide would leave them no
        // width at all.
        EXPECT_GT(box.size().x, 1.f) << "wider than twice the spawner's inset";
        EXPECT_GT(box.size().z, 1.f);
        EXPECT_NEAR(base->transform().position().y, 0.f, 1e-4f) << "zombies stand at the base's own height";
        // More than 0.4 means at least 33 of the 81 rays, as 32 give 0.395. The rest may end on
        // houses or barriers, so a base may run under them.
        EXPECT_GT(spawnableShare(physics, box.min + vec3(0.5f), box.max - vec3(0.5f)), 0.4f);
    }
    const SceneObject& barriers = named("folderpenghalangspawn");
    ASSERT_FALSE(barriers.children().empty());
    for (const SceneObject* barrier : barriers.children()) {
        EXPECT_FALSE(barrier->hasTag("dasar"));
        const auto* box = barrier->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        // A barrier works by being solid and untagged: a ray from above is meant to stop on it
        // before it gets to the ground. As a trigger, or with the tag, it would not serve for
        // that.
        EXPECT_FALSE(box->isTrigger());
        EXPECT_GT(barrier->transform().position().y, 3.f) << "out of everyone's way";
    }
    // No roaming zombie is put inside the base or in front of its gate.
    const vec3 start = named("Player").transform().position();
    // The area is 40 units wide and reaches 20 units behind the start and 24 ahead, so its rays
    // stand 5 units apart in x and 5.5 in z. A single tagged hit among them fails, and the exact
    // comparison works because 0 of 81 is exactly 0.
    EXPECT_EQ(spawnableShare(physics, start - vec3(20.f, 0.f, 20.f), start + vec3(20.f, 0.f, 24.f)), 0.f);
}

// Every zone of the town by kind.
std::map<std::string, std::vector<SceneObject*>> zonesByKind(const std::vector<SceneObject*>& all) {
    // Objects without a ZoneKind component are left out, so a kind that no zone has is missing
    // from the map and not present with an empty list. The pointers stay non-const because the
    // walking test adds components to the zones.
    std::map<std::string, std::vector<SceneObject*>> zones;
    for (SceneObject* o : all)
        if (o->getComponent<ZoneKind>()) zones[zoneKindOf(*o)].push_back(o);
    return zones;
}

// First come the rules that hold for each zone of whatever kind, then how many there are of each
// kind and where they hang in the tree.
TEST_F(TownWorld, ZonesAreTriggersOnTheLayerRaysSkipWithTheKindsAndTagsTheLogicReads) {
    const auto zones = zonesByKind(everyObject());
    for (const auto& [kind, list] : zones)
        for (const SceneObject* z : list) {
            SCOPED_TRACE(z->path());
            EXPECT_EQ(z->layer(), kZoneLayer);
            const auto* box = z->getComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isTrigger());
            // The footprint must cover more than 2 square units; 1 by 2 is too small, 1.5 by 2 is
            // enough.
            EXPECT_GT(box->size().x * box->size().z, 2.f);
        }
    // The count is asserted first because at() throws on a missing kind, and the size next because
    // element 0 is read right after.
    ASSERT_EQ(zones.count("Pintumarkas"), 1u);
    ASSERT_EQ(zones.at("Pintumarkas").size(), 1u);
    EXPECT_TRUE(zones.at("Pintumarkas")[0]->isChildOf(named("markas")));
    ASSERT_EQ(zones.count("triggerspawnroaming"), 1u);
    EXPECT_EQ(zones.at("triggerspawnroaming").size(), 1u);

    const SceneObject& ambushes = named("folderspawnmob");
    EXPECT_GE(ambushes.children().size(), 3u);
    EXPECT_LE(ambushes.children().size(), 4u);
    for (const SceneObject* a : ambushes.children()) {
        EXPECT_EQ(zoneKindOf(*a), "triggerspawnmob") << a->path();
        // An ambush zone carries its own spawn points as children, two to four of them.
        EXPECT_GE(a->children().size(), 2u) << a->path();
        EXPECT_LE(a->children().size(), 4u) << a->path();
    }
    // Each child of the folder was just found to be of this kind, so equal counts mean that no
    // such zone lies elsewhere in the town.
    EXPECT_EQ(zones.at("triggerspawnmob").size(), ambushes.children().size()) << "every ambush zone is in the folder";

    const SceneObject& quest = named("triggerpln");
    EXPECT_EQ(zoneKindOf(quest), "questpln");
    // The kind and the tag are separate data on the object and both are needed, here and on the
    // spawners below. Changing one does not change the other.
    EXPECT_TRUE(quest.hasTag("questpln"));
    const SceneObject& spawners = named("folderspawnpln");
    ASSERT_EQ(spawners.children().size(), 3u);
    for (const SceneObject* s : spawners.children()) {
        EXPECT_EQ(zoneKindOf(*s), "mobpln") << s->path();
        EXPECT_TRUE(s->hasTag("mobpln")) << s->path();
    }
}

TEST_F(TownWorld, FourSkiesAndFourSceneriesEachWithItsOwnLight) {
    // Material addresses are compared, so two skies that share one material fail, while two
    // separate materials with equal colours pass.
    std::set<const Material*> skies;
    for (const char* name : {"siang", "sore", "malam", "gelap"}) {
        const auto sky = skyMaterialOf(named(name));
        ASSERT_NE(sky, nullptr) << name;
        skies.insert(sky.get());
    }
    EXPECT_EQ(skies.size(), 4u);
    // The night skies are dark; the morning's is bright.
    const auto brightness = [](const Color& c) { return c.r + c.g + c.b; };
    // The sum of three channels runs from 0 to 3 for ordinary colours: above 2 means an average
    // over two thirds, and below 0.2 an average under 0.07.
    EXPECT_GT(brightness(skyMaterialOf(named("siang"))->sky.horizon), 2.f);
    EXPECT_LT(brightness(skyMaterialOf(named("malam"))->sky.horizon), 0.2f);
    EXPECT_LT(brightness(skyMaterialOf(named("gelap"))->sky.top), 0.2f);

    std::map<std::string, float> sunlight;
    for (const char* name : {"ssiang", "ssore", "smalam", "smalampln"}) {
        // Three of the four sceneries are hidden at load, so the search has to take in hidden
        // objects; that is what the true asks for.
        const auto lights = named(name).allInSubtree<Light>(true);
        // The first directional light stands for the scenery. Other lights in it are passed over.
        const auto sun = std::find_if(lights.begin(), lights.end(), [](const Light* l) { return l->type == LightType::Directional; });
        ASSERT_NE(sun, lights.end()) << name << " brings its sun or moon";
        sunlight[name] = (*sun)->intensity;
    }
    // The night is held to a share of the morning's light, not to a fixed figure: with a morning
    // sun of 1.0 the moon must stay under 0.2. Both may be retuned together.
    EXPECT_LT(sunlight["smalam"], 0.2f * sunlight["ssiang"]) << "night is dark enough that the flashlight matters";
    EXPECT_LT(sunlight["smalampln"], 0.2f * sunlight["ssiang"]);

    // Outside the sceneries no light shines by day: the street lights wait in "cahayamalam".
    size_t lamps = named("Street Lamps").children().size();
    EXPECT_GE(lamps, 30u);
    size_t streetLights = 0;
    // Only point lights count, so a light of another type may be added to this folder without
    // upsetting the comparison with the lamps.
    for (const Light* l : named("cahayamalam").allInSubtree<Light>(true))
        streetLights += l->type == LightType::Point;
    EXPECT_EQ(streetLights, lamps) << "one light under every street lamp";
    // This search must pass over hidden objects, or the street lights counted just above would
    // turn up in it. No phase has been set yet, so it sees the town as loaded.
    for (const Light* l : engine.findComponents<Light>())
        EXPECT_TRUE(l->object().isChildOf(named("ssiang"))) << l->object().path() << " shines in the morning";
    size_t glows = 0;
    for (const SceneObject* lamp : named("Lamp Glow").children()) glows += lamp->getComponent<MeshDrawable>() != nullptr;
    EXPECT_EQ(glows, lamps) << "the lit night shows every lamp's head alight";
    EXPECT_FALSE(named("asap").children().empty());
}

// Walks the player with a steady velocity, one step of the mover per physics step.
struct Walk : ComponentOf<Walk> {
    // In units per second along the world's axes; positive z leads to the gate.
    vec3 velocity{0.f};
    void onPhysicsStep() override { object().getComponent<CharacterMover>()->simpleMove(velocity); }
};

// Writes down each zone the player walks into.
struct ZoneLog : ComponentOf<ZoneLog> {
    // Borrowed from the test, which must set it before the first frame runs and keep the list
    // alive as long as frames run.
    std::vector<std::string>* entered = nullptr;
    void onTriggerEntered(Collider& other) override {
        // The component sits on the zone, so object() is the zone and other is whoever came in.
        // Anyone without the tag is ignored, and coming in twice is written down twice.
        if (other.object().hasTag("Player")) entered->push_back(zoneKindOf(object()));
    }
};

// One walk in a straight line and what must come of it. Velocity times seconds is the distance
// with nothing in the way: 5 for 6 seconds is 30 units, enough to leave the base from its middle.
struct WalkCase {
    const char* name;
    vec3 velocity;
    float seconds;
    const char* zone; // the zone the walk passes, or empty
    bool leavesBase;
};

// Joins the loaded town with a parameter, so each walk gets a fixture of its own and none starts
// where another ended.
class WalkOut : public TownFixture, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(WalkOut, FromTheStart) {
    const WalkCase& c = GetParam();
    std::vector<std::string> entered;
    // The logs go on before the walk begins, so a zone met in the first steps is not missed.
    for (auto& [kind, list] : zonesByKind(everyObject()))
        for (SceneObject* z : list) z->addComponent<ZoneLog>().entered = &entered;
    SceneObject& player = named("Player");
    const vec3 start = player.transform().position();
    player.addComponent<Walk>().velocity = c.velocity;
    // Seconds become frames at 60 to the second, so 6 seconds are 360 frames.
    engine.runFrames(static_cast<int>(c.seconds * 60.f), kFrame);
    const vec3 end = player.transform().position();
    // With a zone named, others may be entered too. With an empty name, entering even one zone
    // fails, and its kind is printed.
    if (*c.zone)
        EXPECT_NE(std::find(entered.begin(), entered.end(), c.zone), entered.end()) << "never entered " << c.zone;
    else
        EXPECT_TRUE(entered.empty()) << entered.front();
    // The base's fence runs 20 units round its middle, 3 units behind the start.
    const vec3 middle = named("markas").transform().position();
    // Half a unit beyond the fence on either axis counts as outside, so a player pressed against
    // the boards is still inside.
    const bool outside = std::abs(end.x - middle.x) > 20.5f || std::abs(end.z - middle.z) > 20.5f;
    EXPECT_EQ(outside, c.leavesBase) << "from " << start.x << "," << start.z << " to " << end.x << "," << end.z;
    EXPECT_NEAR(end.y, 0.f, 0.1f) << "the player stays on the ground";
}

// The two fence walks would cover 30 units if nothing stopped them, so they end inside only
// because the fence holds. The eastern one also drifts 1 unit per second in z and so slides along
// the boards.
INSTANTIATE_TEST_SUITE_P(
    Town, WalkOut,
    ::testing::Values(WalkCase{"OutOfTheGate", {0.f, 0.f, 5.f}, 6.f, "triggerspawnroaming", true},
                      WalkCase{"ToTheDoor", {0.f, 0.f, -3.f}, 3.f, "Pintumarkas", false},
                      WalkCase{"IntoTheWestFence", {-5.f, 0.f, 0.f}, 6.f, "", false},
                      WalkCase{"IntoTheEastFence", {5.f, 0.f, 1.f}, 6.f, "", false}),
    [](const auto& param) { return std::string(param.param.name); });

// Where a player or a zombie must be able to go on foot.
std::vector<const SceneObject*> destinations(TownFixture& town) {
    // Gathers supply points, ambush zones with their spawn points, and the quest and base zones.
    // Hidden folders are included, so places used only later in the day are checked too. The scene
    // keeps ownership of the objects.
    std::vector<const SceneObject*> out;
    for (const SceneObject* group : town.named("foldersupplypoint").children())
        for (const SceneObject* p : group->children()) out.push_back(p);
    for (const SceneObject* a : town.named("folderspawnmob").children()) {
        out.push_back(a);
        for (const SceneObject* p : a->children()) out.push_back(p);
    }
    for (const SceneObject* s : town.named("folderspawnpln").children()) out.push_back(s);
    out.push_back(&town.named("triggerpln"));
    out.push_back(&town.named("Door Zone"));
    out.push_back(&town.named("Roaming Trigger"));
    return out;
}

TEST_F(TownWorld, TheNavigationMeshLeadsFromTheBaseToEveryPointAndNoPointIsInsideAnything) {
    NavigationWorld& nav = navigation();
    PhysicsWorld& physics = engine.service<PhysicsWorld>();
    const vec3 start = named("Player").transform().position();
    ASSERT_TRUE(nav.samplePosition(start, 0.5f)) << "the player starts on the mesh";
    for (const SceneObject* place : destinations(*this)) {
        SCOPED_TRACE(place->path());
        const vec3 at = place->transform().position();
        // A place may lie a little off the mesh, but no more than 1 unit; the path search below is
        // given the same reach.
        const auto onMesh = nav.samplePosition(at, 1.f);
        ASSERT_TRUE(onMesh) << "off the navigation mesh";
        const auto way = nav.pathLength(start, at, 1.f);
        ASSERT_TRUE(way) << "no way from the base";
        // The straight line is measured flat, and half a unit is allowed because the path may
        // start and end on nearby mesh points: for 30 units a length of 29.5 still passes.
        EXPECT_GE(*way + 0.5f, glm::distance(vec2(start.x, start.z), vec2(at.x, at.z))) << "not shorter than the crow flies";
        // The sphere reaches from 0.6 to 1.4 above the place, so it clears the ground and meets
        // walls, fences and furniture at body height.
        const auto inside = physics.overlapSphere(at + vec3(0.f, 1.f, 0.f), 0.4f);
        EXPECT_TRUE(inside.empty()) << "stands in " << inside.front()->object().path();
    }
}

TEST_F(TownWorld, HousesAndFencesAreHolesInTheNavigationMesh) {
    NavigationWorld& nav = navigation();
    for (const SceneObject* house : named("Houses").children()) {
        const auto* walls = house->findChild("Walls");
        const vec3 middle = walls->transform().position();
        // The walls' own height is replaced by 0 so that the search is made at street level.
        // Finding nothing within 0.8 shows that there is a hole and not just a thin gap.
        const auto near = nav.samplePosition(vec3(middle.x, 0.f, middle.z), 0.8f);
        EXPECT_FALSE(near) << house->name() << " has the mesh inside it";
    }
    // The base is closed but for its gate: the way round from inside to just outside the west
    // fence goes out through the gate, far longer than the few steps through the boards.
    const vec3 middle = named("markas").transform().position();
    // The two ends are 5 units apart, on either side of the fence at 20. The gate is in the north
    // fence, so going there and back takes about 40 units, while a gap in the boards would give a
    // length far below 30.
    const auto way = nav.pathLength(middle + vec3(-18.f, 0.f, 0.f), middle + vec3(-23.f, 0.f, 0.f));
    ASSERT_TRUE(way);
    EXPECT_GT(*way, 30.f);
}

TEST_F(TownWorld, ThePlayersCameraIsTheMainOneAndThePlayerStartsInTheBase) {
    const PlayerRig rig = findPlayerRig(named("Player"));
    ASSERT_NE(rig.camera, nullptr);
    // Compares the camera itself, not its settings: the main camera must be the very one in the
    // player's rig.
    EXPECT_EQ(Camera::main(), rig.camera);
    EXPECT_EQ(engine.findComponents<Camera>().size(), 1u);
    const vec3 start = rig.player->transform().position();
    const vec3 middle = named("markas").transform().position();
    // The limit of 18 keeps the start at least 2 units clear of the fence on both axes.
    EXPECT_LT(std::abs(start.x - middle.x), 18.f);
    EXPECT_LT(std::abs(start.z - middle.z), 18.f);
    // Facing the gate, in the north fence.
    EXPECT_GT(rig.cameraObject->transform().forward().z, 0.9f);
}

} // namespace
