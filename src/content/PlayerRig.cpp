/*
 * Builds the player as a tree of objects, from body to head to camera to the things carried, and
 * collects pointers to its parts. buildPlayerRig keeps none of the pointers it makes: it ends by
 * calling findPlayerRig, which looks each part up by its path under the root. A fresh rig and one
 * found later are therefore read in the same way. The object names are part of the contract, and a
 * rename or a change of parent must be made in both functions.
 */
#include "content/PlayerRig.h"

#include "content/Props.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationGraph.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/audio/SoundListener.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterMover.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawable.h"

#include <memory>

namespace holdout {
namespace {

// Lowered out of sight while idle; "use" raises the kit in front of the camera and shakes it a
// little while the bandage goes on.
std::shared_ptr<AnimationGraph> medkitGraph() {
    // A single key holds the kit in one pose for the whole clip.
    auto idle = std::make_shared<AnimationClip>("Idle", 0.1f);
    idle->animatePosition("Kit", {{0.f, {0.25f, -0.55f, 0.35f}}});
    idle->animateAngles("Kit", {{0.f, {40.f, 0.f, 0.f}}});
    auto use = std::make_shared<AnimationClip>("Use", 1.f);
    // The first and last keys are equal, so the clip can run again from the start without a jump.
    // Halfway through, the kit rises by 0.03 and tilts by a few degrees, which gives the shake.
    use->animatePosition("Kit", {{0.f, {0.12f, -0.2f, 0.45f}}, {0.5f, {0.1f, -0.17f, 0.45f}}, {1.f, {0.12f, -0.2f, 0.45f}}});
    use->animateAngles("Kit", {{0.f, {-10.f, 15.f, 0.f}}, {0.5f, {-14.f, 10.f, 4.f}}, {1.f, {-10.f, 15.f, 0.f}}});
    auto graph = std::make_shared<AnimationGraph>();
    graph->addBool("use");
    GraphLayer& layer = graph->addLayer("Base");
    layer.addState("Idle", idle);
    layer.addState("Use", use, 1.f, true);
    layer.setDefaultState("Idle");
    // Both directions hang on the same bool, so the kit stays up for as long as "use" is true. The
    // 0.2 second blends carry it between the low and the raised pose; without them it would snap.
    layer.addTransition("Idle", "Use").when("use", GraphConditionMode::IsTrue).withDuration(0.2f);
    layer.addTransition("Use", "Idle").when("use", GraphConditionMode::IsFalse).withDuration(0.2f);
    return graph;
}

// The AnimationPlayer sits on the holder and the clips move the child by the name "Kit", so that
// name must match the one in medkitGraph.
SceneObject& medkitInHand(Engine& engine, SceneObject& parent) {
    SceneObject& holder = engine.createObject("itemmedkit", &parent);
    SceneObject& kit = engine.createObject("Kit", &holder);
    // The same position as the Idle pose, so the kit is already out of sight before the animation
    // first moves it.
    kit.transform().setLocalPosition({0.25f, -0.55f, 0.35f});
    kit.addComponent<MeshDrawable>(Mesh::box({0.22f, 0.14f, 0.1f}), props::material(Color::rgba8(232, 232, 226)));
    // A wide and a tall bar crossed at the same point. The box is 0.1 deep, so its near face is at
    // z -0.05; a bar 0.01 thick centred at -0.055 reaches from -0.06 to -0.05 and lies on that
    // face, towards the camera.
    for (const vec3& bar : {vec3(0.12f, 0.03f, 0.01f), vec3(0.03f, 0.1f, 0.01f)}) {
        SceneObject& cross = engine.createObject("Cross", &kit);
        cross.transform().setLocalPosition({0.f, 0.f, -0.055f});
        cross.addComponent<MeshDrawable>(Mesh::box(bar), props::material(Color::rgba8(200, 30, 30)));
    }
    holder.addComponent<AnimationPlayer>(medkitGraph());
    return holder;
}

} // namespace

PlayerRig buildPlayerRig(Engine& engine) {
    SceneObject& player = engine.createObject("Player");
    player.setTag("Player");
    // The capsule's foot is the object's origin.
    player.addComponent<CharacterMover>(kPlayerRadius, kPlayerHeight, vec3(0.f, kPlayerHeight * 0.5f, 0.f));

    SceneObject& head = engine.createObject("Head", &player);
    // With a height of 1.8 the capsule's centre is at 0.9 and its top at 1.8, so eyes at 1.6 sit
    // 0.2 below the top.
    head.transform().setLocalPosition({0.f, kEyeHeight, 0.f});

    SceneObject& cameraObject = engine.createObject("Main Camera", &head);
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.addComponent<Camera>();
    camera.fieldOfView = 60.f;
    // Carried things hang about 0.35 to 0.45 in front of the camera, so the near plane has to stay
    // well short of that or it would cut into them.
    camera.nearClip = 0.05f;
    camera.farClip = 400.f;
    camera.backgroundColor = Color::rgba8(0, 0, 0);
    cameraObject.addComponent<SoundListener>();

    SceneObject& flashlight = engine.createObject("senter", &cameraObject);
    flashlight.transform().setLocalPosition({0.2f, -0.15f, 0.1f});
    auto& beam = flashlight.addComponent<Light>();
    beam.type = LightType::Spot;
    beam.color = Color::rgba8(255, 244, 220);
    beam.intensity = 2.6f;
    beam.range = 28.f;
    beam.spotAngle = 55.f;
    // The light is already inactive when findPlayerRig looks for it below, so that lookup relies
    // on findChild reaching inactive objects.
    flashlight.setActive(false);

    SceneObject& allItems = engine.createObject("allitem", &cameraObject);
    engine.createObject("Weapon Holder", &allItems).transform().setLocalPosition({0.18f, -0.2f, 0.35f});
    medkitInHand(engine, allItems);
    return findPlayerRig(player);
}

// Each component is read only if its object was found, so a missing part gives null and not a
// crash. Without "senter", flashlight and flashlightLight are null and the rest is still filled;
// without "Head", only the player and its mover can be. The pointers do not own the parts, so a
// rig must not be used after its player is destroyed.
PlayerRig findPlayerRig(SceneObject& player) {
    PlayerRig rig;
    rig.player = &player;
    rig.mover = player.getComponent<CharacterMover>();
    rig.head = player.findChild("Head");
    rig.cameraObject = player.findChild("Head/Main Camera");
    rig.camera = rig.cameraObject ? rig.cameraObject->getComponent<Camera>() : nullptr;
    rig.listener = rig.cameraObject ? rig.cameraObject->getComponent<SoundListener>() : nullptr;
    rig.flashlight = player.findChild("Head/Main Camera/senter");
    rig.flashlightLight = rig.flashlight ? rig.flashlight->getComponent<Light>() : nullptr;
    rig.allItems = player.findChild("Head/Main Camera/allitem");
    rig.weaponHolder = player.findChild("Head/Main Camera/allitem/Weapon Holder");
    rig.medkit = player.findChild("Head/Main Camera/allitem/itemmedkit");
    rig.medkitAnimation = rig.medkit ? rig.medkit->getComponent<AnimationPlayer>() : nullptr;
    return rig;
}

} // namespace holdout
