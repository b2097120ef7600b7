/*
 * Builds scenery out of simple shapes, with nothing loaded from disk. A compound prop is an empty
 * root standing at floor level with its visible pieces as children, so moving or turning the root
 * carries the whole prop. Pieces are lifted by half their height because box and cylinder meshes
 * are centred on their own origin. Meshes and plain colours come from caches that hold weak
 * references, so the objects in the scene are the real owners. Colliders sit on the solid
 * children, and blockNavigation later reads those same boxes to cut the prop out of the navigation
 * mesh.
 */
#include "content/Props.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawable.h"

#include <array>
#include <map>
#include <tuple>

namespace holdout::props {
namespace {

// Parts of one shape and size share one mesh: the town has thousands of parts but few shapes, and
// every distinct mesh costs its own buffers in the drawing driver.
template <class Make>
std::shared_ptr<const Mesh> sharedMesh(char kind, std::array<float, 4> key, Make make) {
    // Weak references let a mesh be freed once its last user drops it; the map keeps only an
    // expired entry, which the next request fills again. Each helper below passes its own lambda
    // type, so each gets its own instance of this function and its own map.
    static std::map<std::pair<char, std::array<float, 4>>, std::weak_ptr<const Mesh>> cache;
    // A missing key creates an empty slot here, and lock() gives null for an empty slot as well as
    // an expired one, so a single test covers both.
    auto& slot = cache[{kind, key}];
    if (auto existing = slot.lock()) return existing;
    // The local pointer must hold the new mesh until it is returned, since the slot alone would
    // not keep it alive.
    std::shared_ptr<const Mesh> made = make();
    slot = made;
    return made;
}

// The key compares floats exactly, so two boxes share a mesh only when all three sides are equal
// to the last bit. The fourth number is unused and stays 0.
std::shared_ptr<const Mesh> sharedBox(const vec3& s) {
    return sharedMesh('b', {s.x, s.y, s.z, 0.f}, [&] { return Mesh::box(s); });
}
std::shared_ptr<const Mesh> sharedPrism(const vec3& s) {
    return sharedMesh('p', {s.x, s.y, s.z, 0.f}, [&] { return Mesh::prism(s); });
}
std::shared_ptr<const Mesh> sharedCylinder(float radius, float height, int segments) {
    return sharedMesh('c', {radius, height, static_cast<float>(segments), 0.f},
                      [&] { return Mesh::cylinder(radius, height, segments); });
}
std::shared_ptr<const Mesh> sharedSphere(float radius, int segments, int rings) {
    return sharedMesh('s', {radius, static_cast<float>(segments), static_cast<float>(rings), 0.f},
                      [&] { return Mesh::sphere(radius, segments, rings); });
}

// The piece is only visible, not solid. It is returned so that a caller can chain a BoxCollider
// onto it, which also makes it count for blockNavigation.
SceneObject& part(Engine& engine, const char* name, SceneObject* parent, std::shared_ptr<const Mesh> mesh,
                  Color color, vec3 localPosition) {
    SceneObject& o = engine.createObject(name, parent);
    o.transform().setLocalPosition(localPosition);
    o.addComponent<MeshDrawable>(std::move(mesh), material(color));
    return o;
}

} // namespace

// Whoever asks for the same four colour values gets the same object, so changing a returned
// material would change everything drawn with it. Props that need their own emission create a
// separate Material instead.
std::shared_ptr<Material> material(Color color) {
    static std::map<std::tuple<float, float, float, float>, std::weak_ptr<Material>> cache;
    auto& slot = cache[{color.r, color.g, color.b, color.a}];
    if (auto existing = slot.lock()) return existing;
    auto made = Material::lit(color);
    slot = made;
    return made;
}

// The collider is 0.2 thick and centred at -0.1, which puts its top at height 0, level with the
// visible plane. The y of size is the extent along Z.
SceneObject& ground(Engine& engine, vec2 size, Color color) {
    SceneObject& g = engine.createObject("Ground");
    g.addComponent<MeshDrawable>(Mesh::plane(size, 8), material(color));
    g.addComponent<BoxCollider>(vec3(size.x, 0.2f, size.y), vec3(0.f, -0.1f, 0.f));
    return g;
}

// There is no collider here, so whatever stands on a road is held up by the ground below it.
SceneObject& road(Engine& engine, vec3 position, vec2 size, Color color) {
    SceneObject& r = engine.createObject("Road");
    r.transform().setPosition(position);
    r.addComponent<MeshDrawable>(Mesh::plane(size), material(color));
    return r;
}

SceneObject& house(Engine& engine, vec3 position, float yawDegrees, vec3 size, Color wall, Color roof) {
    SceneObject& h = engine.createObject("House");
    h.transform().setPosition(position);
    h.transform().setAngles({0.f, yawDegrees, 0.f});
    part(engine, "Walls", &h, sharedBox(size), wall, {0.f, size.y * 0.5f, 0.f})
        .addComponent<BoxCollider>(size);
    // A house 8 wide gets a roof 2.8 high; the 1.08 factor widens it to 8.64, an overhang of 0.32
    // on each side.
    const float roofHeight = size.x * 0.35f;
    part(engine, "Roof", &h, sharedPrism({size.x * 1.08f, roofHeight, size.z * 1.08f}), roof,
         {0.f, size.y + roofHeight * 0.5f, 0.f});
    // Door and two windows on the front (the -Z side faces the street).
    part(engine, "Door", &h, sharedBox({0.9f, 1.9f, 0.05f}), Color::rgba8(70, 48, 35),
         {0.f, 0.95f, -size.z * 0.5f - 0.03f});
    // Centred 0.03 outside the wall and 0.05 thick, door and windows leave a gap of 0.005 behind
    // them. That keeps their back faces off the wall's plane, where the two would flicker.
    for (const float side : {-1.f, 1.f})
        part(engine, "Window", &h, sharedBox({0.9f, 0.8f, 0.05f}), Color::rgba8(40, 52, 64),
             {side * size.x * 0.3f, size.y * 0.6f, -size.z * 0.5f - 0.03f});
    return h;
}

SceneObject& streetLamp(Engine& engine, vec3 position, bool lit) {
    SceneObject& lamp = engine.createObject("StreetLamp");
    lamp.transform().setPosition(position);
    part(engine, "Pole", &lamp, sharedCylinder(0.08f, 4.5f, 8), Color::rgba8(60, 62, 66), {0.f, 2.25f, 0.f})
        .addComponent<BoxCollider>(vec3(0.16f, 4.5f, 0.16f));
    part(engine, "Arm", &lamp, sharedBox({0.08f, 0.08f, 0.9f}), Color::rgba8(60, 62, 66), {0.f, 4.45f, 0.4f});
    SceneObject& head = engine.createObject("Head", &lamp);
    head.transform().setLocalPosition({0.f, 4.35f, 0.8f});
    // This material is made fresh for each lamp because emission is set on it; taken from the
    // shared cache, one lit lamp would light up the unlit ones too.
    auto glow = Material::lit(Color::rgba8(90, 90, 80));
    if (lit) glow->emission = Color::rgba8(255, 220, 150);
    head.addComponent<MeshDrawable>(sharedBox({0.35f, 0.12f, 0.25f}), glow);
    // The light hangs 0.2 below the centre of the head, outside its box, at 4.15 above the ground.
    SceneObject& bulb = engine.createObject("Light", &head);
    bulb.transform().setLocalPosition({0.f, -0.2f, 0.f});
    auto& light = bulb.addComponent<Light>();
    light.type = LightType::Point;
    light.color = Color::rgba8(255, 214, 150);
    light.intensity = 1.6f;
    light.range = 11.f;
    // An unlit lamp still has its light object, switched off. Activating it later would bring the
    // light but not the glow of the head, which is set above only when lit.
    bulb.setActive(lit);
    return lamp;
}

// Sizes follow the height: at 5, the trunk ends at 2.25 and the crown spans 1.9 to 4.9, so the two
// overlap and no gap shows. Only the trunk is solid; shots pass through the crown.
SceneObject& tree(Engine& engine, vec3 position, float height) {
    SceneObject& t = engine.createObject("Tree");
    t.transform().setPosition(position);
    part(engine, "Trunk", &t, sharedCylinder(0.18f, height * 0.45f, 7), Color::rgba8(92, 66, 44),
         {0.f, height * 0.225f, 0.f})
        .addComponent<BoxCollider>(vec3(0.36f, height * 0.45f, 0.36f));
    part(engine, "Crown", &t, sharedSphere(height * 0.3f, 8, 6), Color::rgba8(52, 92, 48), {0.f, height * 0.68f, 0.f});
    return t;
}

SceneObject& car(Engine& engine, vec3 position, float yawDegrees, Color body) {
    SceneObject& c = engine.createObject("Car");
    c.transform().setPosition(position);
    c.transform().setAngles({0.f, yawDegrees, 0.f});
    SceneObject& shell = part(engine, "Body", &c, sharedBox({1.8f, 0.7f, 4.2f}), body, {0.f, 0.65f, 0.f});
    // One box covers body and cabin: 1.3 high and centred at 0.65 + 0.3 = 0.95, it reaches from
    // 0.3 to 1.6, the top of the cabin. Hits on the cabin therefore land on the body object and
    // find its metal tag.
    shell.addComponent<BoxCollider>(vec3(1.8f, 1.3f, 4.2f), vec3(0.f, 0.3f, 0.f));
    shell.setTag(kMetalTag); // bullets leave bright metal holes on it
    part(engine, "Cabin", &c, sharedBox({1.6f, 0.6f, 2.2f}), body, {0.f, 1.3f, -0.2f});
    // Only 0.02 wider than the cabin but shorter in length, the glass shows as a strip along both
    // sides and stays hidden at front and back.
    part(engine, "Glass", &c, sharedBox({1.62f, 0.42f, 2.0f}), Color::rgba8(36, 44, 52), {0.f, 1.32f, -0.2f});
    for (const float x : {-0.85f, 0.85f})
        for (const float z : {-1.35f, 1.35f}) {
            SceneObject& wheel = part(engine, "Wheel", &c, sharedCylinder(0.34f, 0.25f, 10), Color::rgba8(25, 25, 25),
                                      {x, 0.34f, z});
            // A cylinder stands upright when made, so a quarter turn about Z lays its axis across
            // the car. The centre height equals the radius, so the wheel touches the ground.
            wheel.transform().setLocalAngles({0.f, 0.f, 90.f});
        }
    return c;
}

// The boards run along local Z, and atan2(x, z) turns that axis onto the line between the ends.
// From (0, 0, 0) to (3, 0, 4) gives length 5, middle (1.5, 0, 2) and a yaw of about 36.9 degrees.
// Height differences do not tilt the fence; it stays level at the mean height.
SceneObject& fence(Engine& engine, vec3 from, vec3 to, float height) {
    SceneObject& f = engine.createObject("Fence");
    const vec3 mid = (from + to) * 0.5f;
    const vec3 d = to - from;
    const float length = glm::length(vec2(d.x, d.z));
    f.transform().setPosition(mid);
    f.transform().setAngles({0.f, glm::degrees(std::atan2(d.x, d.z)), 0.f});
    part(engine, "Boards", &f, sharedBox({0.08f, height, length}), Color::rgba8(120, 108, 90),
         {0.f, height * 0.5f, 0.f})
        .addComponent<BoxCollider>(vec3(0.08f, height, length));
    return f;
}

SceneObject& sun(Engine& engine, vec3 eulerDegrees, Color color, float intensity) {
    SceneObject& s = engine.createObject("Sun");
    s.transform().setAngles(eulerDegrees);
    auto& light = s.addComponent<Light>();
    light.type = LightType::Directional;
    light.color = color;
    light.intensity = intensity;
    return s;
}

// Looks at direct children only, so a collider on the root, such as the ground's, is not cut out.
// Call it once per prop, as each call adds another obstacle to each solid part.
void blockNavigation(SceneObject& prop) {
    for (SceneObject* part : prop.children())
        if (const auto* box = part->getComponent<BoxCollider>())
            part->addComponent<NavMeshSource>(NavMeshSource::Kind::Obstacle).setBox(box->size(), box->center());
}

} // namespace holdout::props

namespace holdout::props {

SceneObject& flatHouse(Engine& engine, vec3 size, Color wall, Color trim) {
    SceneObject& h = engine.createObject("Flat House");
    part(engine, "Walls", &h, sharedBox(size), wall, {0.f, size.y * 0.5f, 0.f}).addComponent<BoxCollider>(size);
    // The roof slab overhangs a little; the parapet is its raised rim.
    part(engine, "Roof", &h, sharedBox({size.x + 0.3f, 0.25f, size.z + 0.3f}), trim, {0.f, size.y + 0.12f, 0.f});
    // Runs along the front edge only. Its outer face lies 0.15 beyond the wall, flush with the
    // slab's overhang.
    part(engine, "Parapet", &h, sharedBox({size.x + 0.3f, 0.5f, 0.2f}), trim, {0.f, size.y + 0.5f, -size.z * 0.5f - 0.05f});
    part(engine, "Door", &h, sharedBox({1.0f, 2.0f, 0.05f}), Color::rgba8(60, 44, 34), {0.f, 1.f, -size.z * 0.5f - 0.03f});
    const Color glass = Color::rgba8(40, 52, 64);
    for (const float side : {-1.f, 1.f}) {
        part(engine, "Window", &h, sharedBox({1.1f, 0.9f, 0.05f}), glass,
             {side * size.x * 0.3f, 1.5f, -size.z * 0.5f - 0.03f});
        part(engine, "Upper Window", &h, sharedBox({1.1f, 0.9f, 0.05f}), glass,
             {side * size.x * 0.3f, size.y * 0.72f, -size.z * 0.5f - 0.03f});
    }
    // The band sits at half height, while the door and lower windows have fixed heights. The wall
    // must be over about 4.2 high for the band to clear the 2.0 door.
    part(engine, "Floor Band", &h, sharedBox({size.x + 0.1f, 0.18f, size.z + 0.1f}), trim, {0.f, size.y * 0.5f, 0.f});
    return h;
}

SceneObject& bungalow(Engine& engine, vec3 size, Color wall, Color roof) {
    SceneObject& h = engine.createObject("Bungalow");
    // The main part takes two thirds of the width; the wing the rest, set back and lower.
    const vec3 main(size.x * 0.65f, size.y, size.z);
    // Both parts touch the outer ends of the width, so they meet without a gap. For size 10 by 8,
    // main spans x -5 to 1.5 and the wing 1.5 to 5; the wing's back is flush at z 4 and its front
    // stands at -1.6, behind main's -4.
    const vec3 wing(size.x * 0.35f, size.y * 0.8f, size.z * 0.7f);
    const float mainX = -size.x * 0.5f + main.x * 0.5f;
    const float wingX = size.x * 0.5f - wing.x * 0.5f;
    const float wingZ = (size.z - wing.z) * 0.5f;
    part(engine, "Walls", &h, sharedBox(main), wall, {mainX, main.y * 0.5f, 0.f}).addComponent<BoxCollider>(main);
    part(engine, "Wing", &h, sharedBox(wing), wall, {wingX, wing.y * 0.5f, wingZ}).addComponent<BoxCollider>(wing);
    // Taken from the depth, not the width as in house(), because the gable spans the depth once
    // the prism is turned. For the same reason the prism's x comes from main.z and its z from
    // main.x.
    const float roofHeight = main.z * 0.3f;
    // The ridge runs across the house (along X), so the roof is the prism turned a quarter.
    SceneObject& r = part(engine, "Roof", &h, sharedPrism({main.z * 1.08f, roofHeight, main.x * 1.06f}), roof,
                          {mainX, main.y + roofHeight * 0.5f, 0.f});
    r.transform().setLocalAngles({0.f, 90.f, 0.f});
    part(engine, "Wing Roof", &h, sharedBox({wing.x + 0.3f, 0.2f, wing.z + 0.3f}), roof,
         {wingX, wing.y + 0.1f, wingZ});
    part(engine, "Door", &h, sharedBox({0.9f, 1.9f, 0.05f}), Color::rgba8(70, 48, 35),
         {mainX + main.x * 0.2f, 0.95f, -size.z * 0.5f - 0.03f});
    part(engine, "Window", &h, sharedBox({1.6f, 0.8f, 0.05f}), Color::rgba8(40, 52, 64),
         {mainX - main.x * 0.22f, size.y * 0.55f, -size.z * 0.5f - 0.03f});
    // Shares the door's x so that it lies in front of it, its back edge against the wall. It has
    // no collider, so it neither carries a walker nor blocks navigation.
    part(engine, "Porch", &h, sharedBox({main.x * 0.5f, 0.15f, 1.2f}), Color::rgba8(110, 100, 90),
         {mainX + main.x * 0.2f, 0.075f, -size.z * 0.5f - 0.6f});
    return h;
}

SceneObject& crate(Engine& engine, vec3 size, Color color) {
    SceneObject& c = engine.createObject("Crate");
    part(engine, "Box", &c, sharedBox(size), color, {0.f, size.y * 0.5f, 0.f}).addComponent<BoxCollider>(size);
    return c;
}

SceneObject& barrel(Engine& engine, Color color, bool burning) {
    SceneObject& b = engine.createObject(burning ? "Fire Barrel" : "Barrel");
    part(engine, "Drum", &b, sharedCylinder(0.3f, 0.9f, 10), color, {0.f, 0.45f, 0.f})
        .addComponent<BoxCollider>(vec3(0.6f, 0.9f, 0.6f));
    // The flame has its own material because its emission is changed. Its sphere reaches from 0.73
    // to 1.17, so the lower part hides inside the drum, whose top is at 0.9. It has no collider
    // and adds nothing to the obstacle.
    if (burning) {
        SceneObject& fire = engine.createObject("Fire", &b);
        fire.transform().setLocalPosition({0.f, 0.95f, 0.f});
        auto flame = Material::unlit(Color::rgba8(255, 150, 50));
        flame->emission = Color::rgba8(255, 120, 30);
        fire.addComponent<MeshDrawable>(sharedSphere(0.22f, 8, 5), flame);
        auto& light = fire.addComponent<Light>();
        light.type = LightType::Point;
        light.color = Color::rgba8(255, 150, 70);
        light.intensity = 1.8f;
        light.range = 9.f;
    }
    return b;
}

} // namespace holdout::props
