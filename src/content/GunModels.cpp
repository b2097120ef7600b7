#include "content/GunModels.h"

#include "content/Props.h"
#include "platform/core/Engine.h"
#include "platform/physics/LayerBits.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Draw2D.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawable.h"
#include "weapons/BulletHole.h"
#include "weapons/BulletHolePool.h"
#include "weapons/EffectLifetime.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace holdout {
namespace {

// Below the town, where a ring's unused decals wait.
constexpr vec3 kOutOfSight{0.f, -500.f, 0.f};
// The guns are drawn a little under life size: this close to the eye they would fill the view.
constexpr float kModelScale = 0.8f;

struct Finish {
    std::shared_ptr<Material> steel = props::material(Color::rgba8(46, 48, 52));
    std::shared_ptr<Material> dark = props::material(Color::rgba8(26, 27, 29));
    std::shared_ptr<Material> polymer = props::material(Color::rgba8(58, 56, 50));
    std::shared_ptr<Material> wood = props::material(Color::rgba8(112, 72, 40));
    std::shared_ptr<Material> glass = props::material(Color::rgba8(40, 70, 96));
};

SceneObject& piece(Engine& engine, SceneObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                   const std::shared_ptr<Material>& material, vec3 at, vec3 turnDegrees = vec3(0.f)) {
    SceneObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalAngles(turnDegrees);
    o.addComponent<MeshDrawable>(std::move(mesh), material);
    return o;
}

SceneObject& block(Engine& engine, SceneObject& parent, const char* name, vec3 size,
                   const std::shared_ptr<Material>& material, vec3 at, vec3 turnDegrees = vec3(0.f)) {
    return piece(engine, parent, name, Mesh::box(size), material, at, turnDegrees);
}

// A round part lying along the barrel (+z), `length` long, centred at `at`.
SceneObject& tube(Engine& engine, SceneObject& parent, const char* name, float radius, float length,
                  const std::shared_ptr<Material>& material, vec3 at) {
    return piece(engine, parent, name, Mesh::cylinder(radius, length, 12), material, at, {90.f, 0.f, 0.f});
}

SceneObject& point(Engine& engine, SceneObject& parent, const char* name, vec3 at) {
    SceneObject& o = engine.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    return o;
}

struct Look {
    vec3 muzzle;
    vec3 port;
    float flashSize;  // length of the flame, metres
    float flashSeconds; // how long the flash shows
    vec3 shellSize;   // the case: width, height, length
    Color shellColor;
};

Look rifle(Engine& engine, SceneObject& m, const Finish& f) {
    block(engine, m, "Receiver", {0.05f, 0.07f, 0.26f}, f.steel, {0.f, 0.f, 0.06f});
    block(engine, m, "Rail", {0.03f, 0.015f, 0.2f}, f.dark, {0.f, 0.042f, 0.06f});
    block(engine, m, "Rear Sight", {0.022f, 0.02f, 0.025f}, f.dark, {0.f, 0.058f, -0.02f});
    block(engine, m, "Handguard", {0.056f, 0.06f, 0.2f}, f.polymer, {0.f, 0.002f, 0.28f});
    tube(engine, m, "Barrel", 0.011f, 0.2f, f.dark, {0.f, 0.01f, 0.46f});
    block(engine, m, "Front Sight", {0.012f, 0.05f, 0.015f}, f.dark, {0.f, 0.045f, 0.36f});
    tube(engine, m, "Flash Hider", 0.016f, 0.05f, f.dark, {0.f, 0.01f, 0.58f});
    // Forward of the grip and raked forward, where it shows beside the hand.
    block(engine, m, "Magazine", {0.032f, 0.15f, 0.065f}, f.dark, {0.f, -0.1f, 0.17f}, {-14.f, 0.f, 0.f});
    block(engine, m, "Grip", {0.032f, 0.09f, 0.042f}, f.polymer, {0.f, -0.07f, -0.02f}, {18.f, 0.f, 0.f});
    block(engine, m, "Buffer Tube", {0.03f, 0.03f, 0.12f}, f.dark, {0.f, 0.005f, -0.13f});
    block(engine, m, "Stock", {0.042f, 0.08f, 0.14f}, f.polymer, {0.f, -0.012f, -0.22f});
    return {{0.f, 0.01f, 0.61f}, {0.03f, 0.015f, 0.06f}, 0.24f, 0.05f, {0.011f, 0.011f, 0.045f}, Color::rgba8(196, 152, 70)};
}

Look shotgun(Engine& engine, SceneObject& m, const Finish& f) {
    block(engine, m, "Receiver", {0.052f, 0.07f, 0.22f}, f.steel, {0.f, 0.f, 0.06f});
    tube(engine, m, "Barrel", 0.015f, 0.5f, f.steel, {0.f, 0.018f, 0.42f});
    tube(engine, m, "Magazine Tube", 0.012f, 0.4f, f.dark, {0.f, -0.016f, 0.37f});
    // The pump: ridged wood around the magazine tube, the hand's place.
    SceneObject& pump = block(engine, m, "Pump", {0.05f, 0.045f, 0.15f}, f.wood, {0.f, -0.014f, 0.32f});
    for (int k = -2; k <= 2; ++k)
        block(engine, pump, "Ridge", {0.054f, 0.049f, 0.008f}, f.wood, {0.f, 0.f, 0.025f * static_cast<float>(k)});
    block(engine, m, "Bead", {0.008f, 0.01f, 0.008f}, f.dark, {0.f, 0.038f, 0.66f});
    block(engine, m, "Trigger Guard", {0.012f, 0.03f, 0.06f}, f.dark, {0.f, -0.048f, 0.02f});
    block(engine, m, "Stock", {0.046f, 0.085f, 0.26f}, f.wood, {0.f, -0.03f, -0.17f}, {-8.f, 0.f, 0.f});
    return {{0.f, 0.018f, 0.68f}, {0.032f, 0.01f, 0.08f}, 0.4f, 0.05f, {0.022f, 0.022f, 0.06f}, Color::rgba8(170, 30, 26)};
}

Look sniper(Engine& engine, SceneObject& m, const Finish& f) {
    block(engine, m, "Receiver", {0.046f, 0.06f, 0.28f}, f.steel, {0.f, 0.f, 0.08f});
    tube(engine, m, "Barrel", 0.012f, 0.56f, f.dark, {0.f, 0.012f, 0.49f});
    tube(engine, m, "Muzzle Brake", 0.017f, 0.05f, f.dark, {0.f, 0.012f, 0.79f});
    block(engine, m, "Forestock", {0.05f, 0.055f, 0.3f}, f.wood, {0.f, -0.02f, 0.3f});
    // The scope: a long tube with wider bells at both ends, on two rings.
    tube(engine, m, "Scope", 0.02f, 0.24f, f.dark, {0.f, 0.075f, 0.08f});
    tube(engine, m, "Objective Bell", 0.028f, 0.07f, f.dark, {0.f, 0.075f, 0.22f});
    tube(engine, m, "Eyepiece", 0.025f, 0.05f, f.dark, {0.f, 0.075f, -0.06f});
    block(engine, m, "Lens", {0.036f, 0.036f, 0.004f}, f.glass, {0.f, 0.075f, 0.256f});
    block(engine, m, "Ring", {0.02f, 0.05f, 0.02f}, f.steel, {0.f, 0.045f, 0.f});
    block(engine, m, "Ring", {0.02f, 0.05f, 0.02f}, f.steel, {0.f, 0.045f, 0.15f});
    block(engine, m, "Turret", {0.018f, 0.022f, 0.018f}, f.steel, {0.f, 0.102f, 0.08f});
    // The bolt handle sticks out to the right with a knob.
    block(engine, m, "Bolt", {0.06f, 0.012f, 0.012f}, f.steel, {0.045f, 0.01f, -0.02f});
    block(engine, m, "Bolt Knob", {0.022f, 0.022f, 0.022f}, f.steel, {0.078f, 0.005f, -0.02f});
    block(engine, m, "Magazine", {0.035f, 0.05f, 0.08f}, f.dark, {0.f, -0.05f, 0.1f});
    block(engine, m, "Grip", {0.04f, 0.09f, 0.05f}, f.wood, {0.f, -0.06f, -0.06f}, {20.f, 0.f, 0.f});
    block(engine, m, "Stock", {0.046f, 0.09f, 0.24f}, f.wood, {0.f, -0.025f, -0.2f});
    block(engine, m, "Cheek Rest", {0.042f, 0.02f, 0.14f}, f.wood, {0.f, 0.03f, -0.22f});
    return {{0.f, 0.012f, 0.82f}, {0.03f, 0.02f, 0.03f}, 0.45f, 0.05f, {0.012f, 0.012f, 0.06f}, Color::rgba8(196, 152, 70)};
}

Look pistol(Engine& engine, SceneObject& m, const Finish& f) {
    SceneObject& slide = block(engine, m, "Slide", {0.032f, 0.034f, 0.18f}, f.steel, {0.f, 0.032f, 0.06f});
    for (int k = 0; k < 4; ++k)
        block(engine, slide, "Serration", {0.034f, 0.026f, 0.004f}, f.dark, {0.f, 0.f, -0.075f + 0.01f * static_cast<float>(k)});
    block(engine, m, "Front Sight", {0.006f, 0.01f, 0.008f}, f.dark, {0.f, 0.053f, 0.14f});
    block(engine, m, "Rear Sight", {0.024f, 0.01f, 0.008f}, f.dark, {0.f, 0.053f, -0.02f});
    block(engine, m, "Frame", {0.03f, 0.024f, 0.15f}, f.polymer, {0.f, 0.005f, 0.055f});
    block(engine, m, "Trigger Guard", {0.01f, 0.026f, 0.05f}, f.polymer, {0.f, -0.018f, 0.045f});
    block(engine, m, "Grip", {0.032f, 0.1f, 0.048f}, f.polymer, {0.f, -0.045f, -0.01f}, {16.f, 0.f, 0.f});
    tube(engine, m, "Muzzle", 0.007f, 0.01f, f.dark, {0.f, 0.032f, 0.152f});
    return {{0.f, 0.032f, 0.16f}, {0.02f, 0.04f, 0.08f}, 0.1f, 0.03f, {0.009f, 0.009f, 0.02f}, Color::rgba8(196, 152, 70)};
}

// A star of flame down the barrel, drawn additively so it glows, with a short light on the
// surroundings.
SceneObject& muzzleFlash(Engine& engine, const std::string& gunName, float size, float seconds) {
    static const auto flame = [] {
        auto m = Material::unlit(Color::rgba8(255, 138, 30), "muzzle flash");
        m->blend = Blend::Additive;
        m->doubleSided = true;
        return m;
    }();
    static const auto core = [] {
        auto m = Material::unlit(Color::rgba8(255, 200, 90), "muzzle flash core");
        m->blend = Blend::Additive;
        return m;
    }();
    SceneObject& flash = engine.createTemplate(gunName + " Muzzle Flash");
    flash.addComponent<EffectLifetime>(seconds);
    for (float roll : {0.f, 60.f, 120.f})
        piece(engine, flash, "Flame", Mesh::box({size * 0.45f, 0.004f, size}), flame, {0.f, 0.f, size * 0.5f},
              {0.f, 0.f, roll});
    piece(engine, flash, "Core", Mesh::box(vec3(size * 0.3f)), core, {0.f, 0.f, size * 0.15f}, {0.f, 0.f, 45.f});
    auto& light = flash.addComponent<Light>();
    light.type = LightType::Point;
    light.color = Color::rgba8(255, 190, 110);
    light.intensity = 2.f * std::min(1.f, size / 0.24f); // a small flash lights less round it
    light.range = 6.f;
    return flash;
}

// The spent case: thrown out by the shot, tumbling, gone after a second and a half. It lies on
// the layer shots and decals ignore, and it has no collider: it leaves the port inside the
// player's own capsule, which would otherwise throw it out violently, and a solid or sensing
// case would be met by every zombie crowding round the player's feet, each step it falls.
SceneObject& shellCase(Engine& engine, const std::string& gunName, vec3 size, Color color) {
    SceneObject& shell = engine.createTemplate(gunName + " Shell");
    shell.setLayer(layers::ignoreRaycast);
    piece(engine, shell, "Case", Mesh::cylinder(size.x * 0.5f, size.z, 8), props::material(color), vec3(0.f),
          {90.f, 0.f, 0.f});
    auto& body = shell.addComponent<RigidBody>();
    // Heavier than a real case: the weapon's ejection impulse (about one unit) then throws it at
    // a few metres a second rather than tens.
    body.setMass(0.4f);
    body.setDrag(0.2f);
    body.setAngularDrag(0.5f);
    shell.addComponent<EffectLifetime>(1.5f);
    return shell;
}

SceneObject& hitPuff(Engine& engine, const std::string& gunName) {
    static const auto dust = [] {
        auto m = Material::unlit(Color::rgba8(170, 160, 146, 150), "hit dust");
        m->blend = Blend::Transparent;
        return m;
    }();
    SceneObject& puff = engine.createTemplate(gunName + " Hit Puff");
    puff.addComponent<EffectLifetime>(0.25f);
    // Up is out of the surface: the dust stands off it.
    piece(engine, puff, "Dust", Mesh::box(vec3(0.07f)), dust, {0.f, 0.04f, 0.f}, {20.f, 35.f, 10.f});
    piece(engine, puff, "Dust", Mesh::box(vec3(0.045f)), dust, {0.03f, 0.08f, 0.01f}, {40.f, 10.f, 30.f});
    piece(engine, puff, "Dust", Mesh::box(vec3(0.035f)), dust, {-0.02f, 0.1f, -0.02f}, {5.f, 60.f, 15.f});
    return puff;
}

// Blood thrown out of the wound along the surface's normal (the template's up): a few dark-red
// drops, the larger ones nearer the wound, gone in a fifth of a second.
SceneObject& fleshSpray(Engine& engine, const std::string& gunName) {
    static const auto blood = [] {
        auto m = Material::unlit(Color::rgba8(112, 10, 8, 220), "blood spray");
        m->blend = Blend::Transparent;
        return m;
    }();
    static const auto dark = [] {
        auto m = Material::unlit(Color::rgba8(70, 4, 4, 235), "blood spray dark");
        m->blend = Blend::Transparent;
        return m;
    }();
    SceneObject& spray = engine.createTemplate(gunName + " Flesh Spray");
    spray.addComponent<EffectLifetime>(0.2f);
    piece(engine, spray, "Drop", Mesh::box({0.1f, 0.14f, 0.1f}), dark, {0.f, 0.07f, 0.f}, {15.f, 30.f, 10.f});
    piece(engine, spray, "Drop", Mesh::box(vec3(0.075f)), blood, {0.06f, 0.18f, 0.02f}, {35.f, 10.f, 25.f});
    piece(engine, spray, "Drop", Mesh::box(vec3(0.065f)), blood, {-0.05f, 0.23f, -0.03f}, {5.f, 50.f, 20.f});
    piece(engine, spray, "Drop", Mesh::box(vec3(0.045f)), dark, {0.02f, 0.32f, 0.05f}, {25.f, 15.f, 40.f});
    piece(engine, spray, "Drop", Mesh::box(vec3(0.035f)), blood, {-0.07f, 0.38f, 0.03f}, {10.f, 70.f, 5.f});
    return spray;
}

// A round hole: a dark centre fading out through a rim of the surface's broken colour.
std::shared_ptr<const Texture2D> holeTexture(Color centre, Color rim) {
    constexpr int kSize = 32;
    auto t = std::make_shared<Texture2D>();
    t->width = t->height = kSize;
    t->rgba.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.f - 1.f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.f - 1.f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const Color c = r < 0.42f ? centre : rim;
            const float alpha = r < 0.42f ? 1.f : std::clamp((1.f - r) / 0.58f, 0.f, 1.f) * rim.a;
            uint8_t* px = &t->rgba[static_cast<size_t>((y * kSize + x) * 4)];
            px[0] = static_cast<uint8_t>(c.r * 255.f);
            px[1] = static_cast<uint8_t>(c.g * 255.f);
            px[2] = static_cast<uint8_t>(c.b * 255.f);
            px[3] = static_cast<uint8_t>(alpha * 255.f);
        }
    return t;
}

SceneObject& decal(Engine& engine, const std::string& name, std::shared_ptr<const Texture2D> texture) {
    auto material = Material::lit(Color::rgba8(255, 255, 255), name);
    material->texture = std::move(texture);
    material->blend = Blend::Transparent;
    material->depthBias = 1.f;
    SceneObject& hole = engine.createTemplate(name);
    // Lies in the surface (X-Z), a hair off it, facing out along its up axis.
    piece(engine, hole, "Decal", Mesh::plane({0.08f, 0.08f}), material, {0.f, 0.002f, 0.f});
    auto& b = hole.addComponent<BulletHole>();
    b.bulletHoleMesh = ObjectRef(*hole.findChild("Decal"));
    return hole;
}

void pool(Engine& engine, const char* name, const SceneObject& decalTemplate, int ringSize) {
    SceneObject& o = engine.createObject(name);
    o.transform().setPosition(kOutOfSight);
    auto& p = o.addComponent<BulletHolePool>();
    p.replacementBulletHole = ObjectRef(&decalTemplate);
    for (int k = 0; k < ringSize; ++k) p.bulletHoles.emplace_back(engine.cloneObject(decalTemplate, &o));
}

} // namespace

GunModel buildGunModel(Engine& engine, SceneObject& gun, GunKind kind) {
    static const Finish finish;
    GunModel made;
    made.model = &engine.createObject("Model", &gun);
    made.model->transform().setLocalScale(vec3(kModelScale));
    Look look{};
    switch (kind) {
    case GunKind::Rifle: look = rifle(engine, *made.model, finish); break;
    case GunKind::Shotgun: look = shotgun(engine, *made.model, finish); break;
    case GunKind::SniperRifle: look = sniper(engine, *made.model, finish); break;
    case GunKind::Pistol: look = pistol(engine, *made.model, finish); break;
    }
    made.muzzle = &point(engine, *made.model, "Muzzle", look.muzzle);
    made.shellPort = &point(engine, *made.model, "Shell Port", look.port);
    made.muzzleFlash = &muzzleFlash(engine, gun.name(), look.flashSize, look.flashSeconds);
    made.shell = &shellCase(engine, gun.name(), look.shellSize, look.shellColor);
    made.hitPuff = &hitPuff(engine, gun.name());
    made.fleshSpray = &fleshSpray(engine, gun.name());
    return made;
}

void addBulletHolePools(Engine& engine, int ringSize) {
    const SceneObject& plaster =
        decal(engine, "Bullet Hole", holeTexture(Color::rgba8(18, 16, 14), Color::rgba8(120, 112, 100, 200)));
    const SceneObject& metal =
        decal(engine, "Metal Bullet Hole", holeTexture(Color::rgba8(30, 30, 34), Color::rgba8(214, 214, 220, 230)));
    pool(engine, kBulletHolePool, plaster, ringSize);
    pool(engine, kMetalBulletHolePool, metal, ringSize);
}

} // namespace holdout
