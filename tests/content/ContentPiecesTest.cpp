// The pieces the town's logic is wired to: the three supply box templates and the player rig.
#include "content/PlayerRig.h"
#include "content/SupplyBoxes.h"
#include "content/Zones.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/audio/SoundListener.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshDrawable.h"
#include "platform/services/PlatformServices.h"

#include <gtest/gtest.h>

using namespace holdout;

namespace {

// Checks, in an engine stepped by hand, that the supply box templates and the player rig offer the
// names, tags, children and components they are looked up by. The box test clones a template and
// follows the clone from shut lid to open lid; the rig test builds the player once, then turns and
// moves it. At 60 frames to the second the counts given to runFrames are times: 30 frames are half
// a second, 60 a whole one.
constexpr float kFrame = 1.f / 60.f;

// Counts the creations of the objects it sits on, to tell a template that runs from one that waits.
struct Wakes : ComponentOf<Wakes> {
    // Set on the template and used by the clone: cloning has to carry the pointer over before
    // onCreate runs, because onCreate writes through it unchecked.
    int* count = nullptr;
    void onCreate() override { ++*count; }
};

class SupplyBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        registerPlatformServices(engine);
        // A box 0.2 high and centred at -0.1 has its top at y = 0, the height the clones are
        // placed at.
        engine.createObject("Ground").addComponent<BoxCollider>(vec3(20.f, 0.2f, 20.f), vec3(0.f, -0.1f, 0.f));
        boxes = makeSupplyBoxTemplates(engine);
        engine.runFrames(1, kFrame);
    }
    // Declared before boxes, which holds plain pointers to objects made in this engine; members
    // are destroyed in reverse order, so the engine goes last.
    Engine engine;
    SupplyBoxTemplates boxes;
};

struct BoxCase {
    // A pointer to member picks the template by field, so one loop body serves the three kinds;
    // boxes.*c.which reads it after SetUp has filled the struct.
    SceneObject* SupplyBoxTemplates::*which;
    const char* name;
};

TEST_F(SupplyBoxes, AreTemplatesThatCloneToTheirNamesWithALidThatBukaOpensAndALootZone) {
    for (const BoxCase c : {BoxCase{&SupplyBoxTemplates::ammo, "ammo"}, BoxCase{&SupplyBoxTemplates::supply, "supply"},
                            BoxCase{&SupplyBoxTemplates::med, "med"}}) {
        SCOPED_TRACE(c.name);
        SceneObject* original = boxes.*c.which;
        ASSERT_NE(original, nullptr);
        EXPECT_EQ(original->name(), c.name);
        // Clones have "(copy)" added to their names, so boxes left in the engine by earlier passes
        // cannot answer this lookup.
        EXPECT_EQ(engine.findObject(c.name), nullptr) << "a template is never found";
        // Lives for one pass of the loop, as long as the clones that count into it are being made.
        // The clone in the pass's last check comes after the count has been compared.
        int wakes = 0;
        original->addComponent<Wakes>().count = &wakes;
        engine.runFrames(2, kFrame);
        EXPECT_EQ(wakes, 0) << "a template never runs";

        // quat takes w first, so this is no rotation, and the checks along x, y and z below can be
        // made in world axes.
        SceneObject& box = engine.cloneObject(*original, vec3(2.f, 0.f, 3.f), quat(1.f, 0.f, 0.f, 0.f));
        EXPECT_EQ(box.name(), std::string(c.name) + "(copy)");
        EXPECT_EQ(wakes, 1) << "its clone runs";
        // The box's own object is its loot zone: looting reads its name and its animation there.
        EXPECT_TRUE(box.hasTag("Lootable"));
        EXPECT_EQ(zoneKindOf(box), "Lootable");
        const auto* zone = box.getComponent<BoxCollider>();
        ASSERT_NE(zone, nullptr);
        EXPECT_TRUE(zone->isTrigger());
        EXPECT_EQ(box.layer(), kZoneLayer);
        // The zone reaches beyond the box, so the player can stand beside it.
        const auto* solid = box.findChild("Body/Solid")->getComponent<BoxCollider>();
        ASSERT_NE(solid, nullptr);
        EXPECT_FALSE(solid->isTrigger());
        // The 1.5 is over both sides together, which is 0.75 beyond each face for a zone centred
        // on the body.
        EXPECT_GT(zone->size().x, solid->size().x + 1.5f);
        EXPECT_GT(zone->size().z, solid->size().z + 1.5f);
        EXPECT_FALSE(box.allInSubtree<MeshDrawable>().empty());

        auto* animation = box.getComponent<AnimationPlayer>();
        ASSERT_NE(animation, nullptr);
        bool hasBuka = false;
        // setBool below goes by this name, so a renamed parameter shows up here and not just as a
        // lid that will not move.
        for (const auto& p : animation->parameters()) hasBuka |= p.name == "buka";
        EXPECT_TRUE(hasBuka);
        SceneObject* hinge = box.findChild("Lid Hinge");
        ASSERT_NE(hinge, nullptr);
        const vec3 lidClosed = box.findChild("Lid Hinge/Lid")->transform().position();
        engine.runFrames(30, kFrame);
        EXPECT_NEAR(glm::distance(box.findChild("Lid Hinge/Lid")->transform().position(), lidClosed), 0.f, 1e-4f)
            << "the lid stays shut until it is opened";
        animation->setBool("buka", true);
        engine.runFrames(60, kFrame);
        const vec3 lidOpen = box.findChild("Lid Hinge/Lid")->transform().position();
        // Turning up about a hinge at the back raises the lid's centre and carries it towards +z;
        // a lid that slid back flat would fail the first check, and one that rose straight up the
        // second.
        EXPECT_GT(lidOpen.y - lidClosed.y, 0.1f) << "the lid swings up";
        EXPECT_GT(lidOpen.z - lidClosed.z, 0.1f) << "about its back edge";
        // A fresh clone, given no position, is the reference: its lid was never opened, so the
        // opened box's body must differ from it by exactly the offset the first clone was placed
        // with.
        EXPECT_EQ(box.findChild("Body")->transform().position(), engine.cloneObject(*original).findChild("Body")->transform().position() + vec3(2.f, 0.f, 3.f))
            << "the body stays where it is";
    }
}

TEST(PlayerRigParts, HasWhatTheControlsTheWeaponsAndTheDayNeed) {
    Engine engine;
    registerPlatformServices(engine);
    engine.createObject("Ground").addComponent<BoxCollider>(vec3(40.f, 0.2f, 40.f), vec3(0.f, -0.1f, 0.f));
    const PlayerRig rig = buildPlayerRig(engine);
    engine.runFrames(1, kFrame);
    ASSERT_NE(rig.player, nullptr);
    EXPECT_EQ(rig.player->name(), "Player");
    EXPECT_TRUE(rig.player->hasTag("Player"));
    ASSERT_NE(rig.mover, nullptr);
    EXPECT_NEAR(rig.mover->height(), kPlayerHeight, 1e-5f);
    // A centre at half the height puts the capsule's lower end at the object's own y = 0, so the
    // player's position is that of the feet.
    EXPECT_NEAR(rig.mover->center().y, kPlayerHeight * 0.5f, 1e-5f) << "the capsule stands on the origin";
    ASSERT_NE(rig.head, nullptr);
    EXPECT_NEAR(rig.cameraObject->transform().position().y, kEyeHeight, 1e-4f);
    ASSERT_NE(rig.camera, nullptr);
    EXPECT_EQ(Camera::main(), rig.camera);
    EXPECT_NE(rig.listener, nullptr);
    ASSERT_NE(rig.flashlightLight, nullptr);
    EXPECT_EQ(rig.flashlightLight->type, LightType::Spot);
    EXPECT_FALSE(rig.flashlight->activeFlag()) << "off until the night lights it";
    EXPECT_EQ(rig.flashlight->name(), "senter");
    EXPECT_EQ(rig.allItems->name(), "allitem");
    EXPECT_NE(rig.weaponHolder, nullptr);
    EXPECT_EQ(rig.medkit->name(), "itemmedkit");
    ASSERT_NE(rig.medkitAnimation, nullptr);
    bool hasUse = false;
    for (const auto& p : rig.medkitAnimation->parameters()) hasUse |= p.name == "use";
    EXPECT_TRUE(hasUse);

    // Yaw on the root and pitch on the head turn the view apart: the flashlight follows the view.
    rig.player->transform().setAngles({0.f, 90.f, 0.f});
    // With a yaw of 90 and a pitch of 30 the view is (cos 30, -sin 30, 0), about (0.87, -0.5, 0),
    // which the bounds 0.8 and -0.4 below leave a little room around.
    rig.head->transform().setLocalAngles({30.f, 0.f, 0.f});
    const vec3 view = rig.cameraObject->transform().forward();
    EXPECT_GT(view.x, 0.8f);
    EXPECT_LT(view.y, -0.4f) << "a positive pitch looks down";
    EXPECT_NEAR(glm::dot(rig.flashlight->transform().forward(), view), 1.f, 1e-4f);
    // Had the pitch reached the root, its forward x would be about 0.87 and fail here.
    EXPECT_GT(rig.player->transform().forward().x, 0.99f) << "the body only turns about the vertical";

    // The mover walks it.
    engine.runFrames(10, kFrame);
    const vec3 before = rig.player->transform().position();
    // The step is in world axes: the body faces +x after the yaw, yet it must go 1 along +z.
    rig.mover->move(vec3(0.f, 0.f, 1.f));
    EXPECT_NEAR(rig.player->transform().position().z - before.z, 1.f, 0.05f);
    // Finding the rig again from the player object alone has to give the same medkit object.
    EXPECT_EQ(findPlayerRig(*rig.player).medkit, rig.medkit);
}

} // namespace
