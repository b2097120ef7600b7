// The sample range: a place to watch the weapon kit's projectile and beam modes at work. A
// spawner runs its circle on the left, dropping shots that fly down the range into a practice
// target; on the right a beam weapon, pulled every physics step, bounces between two mirrors into
// a second target, overheats, cools, and runs again. The targets show their health by colour
// and size.
#include "content/Props.h"
#include "content/SceneBuilders.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawable.h"
#include "platform/render/Atmosphere.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"
#include "weapons/EffectLifetime.h"
#include "weapons/PracticeTarget.h"
#include "weapons/Projectile.h"
#include "weapons/RemoteTrigger.h"
#include "weapons/Spawner.h"
#include "weapons/Weapon.h"

#include <memory>

namespace holdout {
namespace {

// The mirror corridor of the beam: its middle line, its half width and its length.
constexpr float kCorridorX = 5.f;
constexpr float kCorridorHalfWidth = 2.f;
constexpr float kCorridorLength = 14.f;

SceneObject& block(Engine& engine, const char* name, vec3 position, vec3 size, std::shared_ptr<Material> look,
                   SceneObject* parent = nullptr) {
    SceneObject& o = engine.createObject(name, parent);
    o.transform().setPosition(position);
    o.addComponent<MeshDrawable>(Mesh::box(size), std::move(look));
    o.addComponent<BoxCollider>(size);
    return o;
}

SceneObject& practiceTarget(Engine& engine, const char* name, vec3 position, vec3 size) {
    SceneObject& target = engine.createObject(name);
    target.transform().setPosition(position);
    SceneObject& body = block(engine, "Body", position, size, Material::lit(Color{}), &target);
    auto& health = target.addComponent<PracticeTarget>();
    health.body = ObjectRef(body);
    return target;
}

void walls(Engine& engine) {
    const auto stone = props::material(Color::rgba8(150, 144, 132));
    block(engine, "Back Wall", {0.f, 2.f, 20.f}, {24.f, 4.f, 0.5f}, stone);
    block(engine, "Left Wall", {-12.f, 1.5f, 8.f}, {0.5f, 3.f, 24.f}, stone);
    block(engine, "Right Wall", {12.f, 1.5f, 8.f}, {0.5f, 3.f, 24.f}, stone);
}

// Two mirror panels face each other along the corridor; the beam weapon sits at its near end,
// turned across it so that it bounces four times before it reaches the target at the far end.
void beamLane(Engine& engine) {
    auto mirrorLook = Material::lit(Color::rgba8(170, 205, 235), "Mirror");
    mirrorLook->emission = Color::rgba8(40, 60, 80);
    for (float side : {-1.f, 1.f})
        block(engine, side < 0.f ? "Left Mirror" : "Right Mirror",
              {kCorridorX + side * (kCorridorHalfWidth + 0.1f), 0.8f, kCorridorLength * 0.5f},
              {0.2f, 1.6f, kCorridorLength}, mirrorLook);
    practiceTarget(engine, "Beam Target", {kCorridorX, 0.8f, kCorridorLength + 1.f}, {2.f * kCorridorHalfWidth, 1.6f, 0.6f});

    SceneObject& gun = engine.createObject("Beam Gun");
    gun.transform().setPlacement({kCorridorX - 1.5f, 0.8f, -0.5f}, quatFromEuler({0.f, 40.f, 0.f}));
    gun.addComponent<MeshDrawable>(Mesh::box({0.25f, 0.25f, 0.7f}), props::material(Color::rgba8(60, 62, 70)));
    Weapon& beam = gun.addComponent<Weapon>();
    beam.type = WeaponType::Beam;
    beam.playerWeapon = false;
    beam.Secondaryweapon = true; // leaves the player's round counts alone
    beam.showCrosshair = false;
    beam.showCurrentAmmo = false;
    beam.makeHitEffects = false;
    beam.makeMuzzleEffects = false;
    beam.reflectionMaterial = mirrorLook; // the target ends the beam
    auto beamLook = Material::unlit(Color{1.f, 1.f, 1.f, 1.f}, "Laser");
    beamLook->blend = Blend::Additive;
    beam.beamMaterial = beamLook;
    beam.startBeamWidth = 0.12f;
    beam.endBeamWidth = 0.2f;
    beam.maxBeamHeat = 2.f;
    engine.createObject("Beam Trigger").addComponent<RemoteTrigger>().weapon = ObjectRef(gun);
}

// The spawner runs a circle about 4 units across on the left and drops a shot every half second;
// shots fly down the range (the world's forward way) into the practice target.
void projectileLane(Engine& engine) {
    SceneObject& puff = engine.createTemplate("Puff");
    auto puffLook = Material::unlit(Color::rgba8(255, 220, 150), "Puff");
    puff.addComponent<MeshDrawable>(Mesh::sphere(0.25f), puffLook);
    puff.addComponent<EffectLifetime>(0.25f);

    SceneObject& shot = engine.createTemplate("Shot");
    auto shotLook = Material::unlit(Color::rgba8(255, 200, 60), "Shot");
    shot.addComponent<MeshDrawable>(Mesh::sphere(0.15f), shotLook);
    Projectile& flight = shot.addComponent<Projectile>();
    flight.initialForce = 10.f;
    flight.damage = 8.f;
    flight.hitEffect = ObjectRef(puff);

    practiceTarget(engine, "Shot Target", {-5.f, 0.8f, 14.f}, {7.f, 1.6f, 0.6f}).getComponent<PracticeTarget>()->recoveryRate = 3.f;

    SceneObject& spawnerObject = engine.createObject("Spawner");
    spawnerObject.transform().setPosition({-7.f, 0.6f, 0.f});
    spawnerObject.addComponent<MeshDrawable>(Mesh::cylinder(0.3f, 0.2f), props::material(Color::rgba8(90, 120, 200)));
    Spawner& spawner = spawnerObject.addComponent<Spawner>();
    spawner.templateToSpawn = ObjectRef(shot);
    spawner.spawnFrequency = 0.5f;
    spawner.spawnOnStart = true;
    spawner.moveAmount = 0.1f;
    spawner.turnAmount = 3.f;
}

void caption(Engine& engine) {
    SceneObject& canvas = createCanvas(engine, "Sample Canvas");
    Text& title = createText(canvas, "Title", RectLayout::at({0.5f, 1.f}, {0.f, -50.f}, {1600.f, 80.f}),
                             "Sample range: projectiles (left) and a bouncing beam (right)", 48.f);
    title.color = Color{1.f, 1.f, 1.f, 0.9f};
}

} // namespace

void buildSampleScene(Engine& engine) {
    Atmosphere& look = engine.service<Atmosphere>();
    look.ambientLight = Color::rgba8(80, 84, 96);
    look.skybox = Material::skyGradient({Color::rgba8(40, 60, 110), Color::rgba8(150, 170, 190), Color::rgba8(60, 60, 60), 1.f},
                                        "Range sky");
    props::sun(engine, {50.f, -30.f, 0.f}, Color::rgba8(255, 244, 225), 1.f);
    props::ground(engine, {26.f, 26.f}, Color::rgba8(92, 100, 84)).transform().setPosition({0.f, 0.f, 8.f});

    SceneObject& camera = engine.createObject("Camera");
    camera.setTag("MainCamera");
    camera.transform().setPlacement({0.f, 9.5f, -5.5f}, quatFromEuler({45.f, 0.f, 0.f}));
    auto& view = camera.addComponent<Camera>();
    view.fieldOfView = 60.f;
    view.farClip = 200.f;

    walls(engine);
    beamLane(engine);
    projectileLane(engine);
    caption(engine);
}

} // namespace holdout
