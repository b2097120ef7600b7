// The town's own templates: its extra buildings and clutter, the places its logic reads (zones,
// supply points, spawn bases and barriers, the player) and the looks of the day's phases.
#include "content/PlayerRig.h"
#include "content/Props.h"
#include "content/SceneTemplates.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawable.h"
#include "platform/render/ScreenEffects.h"
#include "platform/scenedata/TemplateLibrary.h"
#include "platform/render/Draw2D.h"

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

// White, opaque in the middle and fading to nothing at the edges: a sheet of haze drawn with it
// shows no border where it ends.
std::shared_ptr<const Texture2D> softPatch() {
    static const std::shared_ptr<const Texture2D> patch = [] {
        constexpr int kSize = 64;
        auto t = Texture2D::clearWhiteAlpha(kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.f - 1.f;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.f - 1.f;
                const float edge = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                t->rgba[static_cast<size_t>(y * kSize + x)] = static_cast<uint8_t>(255.f * edge * edge);
            }
        return t;
    }();
    return patch;
}

// Sheets of one mist: each is drawn over the whole of the others, so more are only more overdraw.
constexpr int kMostMistLayers = 16;

// Solid props are cut out of the navigation mesh unless the file says otherwise.
SceneObject& solid(SceneObject& prop, const TemplateValues& v) {
    if (v.flag("obstacle")) props::blockNavigation(prop);
    return prop;
}

// Where a street lamp's head is, in the world: the light hangs just under it.
struct LampHead {
    vec3 position;
    quat rotation;
};

std::vector<LampHead> lampHeads(const SceneObject& lamps) {
    std::vector<LampHead> heads;
    for (const SceneObject* lamp : lamps.children())
        if (const SceneObject* head = lamp->findChild("Head"))
            heads.push_back({head->transform().position(), head->transform().rotation()});
    return heads;
}

} // namespace

void addTownPropTemplates(TemplateLibrary& library) {
    library.addObject("flat house",
                      {param::required("size", ValueType::Vec3, 0.1f, kMostBuildingSize), param::color("wall", Color::rgba8(190, 180, 160)),
                       param::color("trim", Color::rgba8(90, 90, 96)), param::flag("obstacle", true)},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          return solid(props::flatHouse(engine, v.vector3("size"), v.color("wall"), v.color("trim")), v);
                      });

    library.addObject("bungalow",
                      {param::required("size", ValueType::Vec3, 0.1f, kMostBuildingSize), param::color("wall", Color::rgba8(200, 190, 150)),
                       param::color("roof", Color::rgba8(120, 60, 40)), param::flag("obstacle", true)},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          return solid(props::bungalow(engine, v.vector3("size"), v.color("wall"), v.color("roof")), v);
                      });

    // Grass or gravel laid on the ground; it is walked on like the ground under it.
    library.addObject("yard",
                      {param::required("size", ValueType::Vec2, 0.1f, 2.f * kWorldExtent),
                       param::color("color", Color::rgba8(74, 96, 58))},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          SceneObject& y = props::road(engine, vec3(0.f), v.vector2("size"), v.color("color"));
                          y.setName("Yard");
                          return y;
                      });

    // Scenery clutter stays out of the navigation mesh by default: the mesh is built once, and
    // the phases show different clutter.
    library.addObject("crate",
                      {param::vector3("size", vec3(1.f), 0.05f, 10.f), param::color("color", Color::rgba8(120, 92, 60)),
                       param::flag("obstacle", false)},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          return solid(props::crate(engine, v.vector3("size"), v.color("color")), v);
                      });

    library.addObject("barrel",
                      {param::color("color", Color::rgba8(60, 80, 110)), param::flag("burning", false),
                       param::flag("obstacle", false)},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          return solid(props::barrel(engine, v.color("color"), v.flag("burning")), v);
                      });
}

void addTownLogicTemplates(TemplateLibrary& library, ZoneFitter fitZone) {
    // A zone's box stands on the object's origin; its tag comes from the entry's "tag".
    library.addObject("zone", {param::required("kind", ValueType::Text),
                                param::vector3("size", vec3(3.f, 2.5f, 3.f), 0.1f, 2.f * kWorldExtent)},
                      [fitZone](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          SceneObject& zone = engine.createObject("Zone");
                          fitZone(zone, ZoneSpec{v.vector3("size"), v.text("kind")});
                          return zone;
                      });

    // A place a supply box may be put; only its position and yaw are read.
    library.addObject("supply point", {}, [](Engine& engine, const TemplateValues&) -> SceneObject& {
        return engine.createObject("Supply Point");
    });

    // Ground where roaming zombies are put: a thin solid slab a ray from above meets first, with
    // a renderer that only gives its box (it has no material, so nothing is drawn).
    library.addObject("spawn base", {param::required("size", ValueType::Vec2, 0.1f, 2.f * kWorldExtent)},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          const vec2 size = v.vector2("size");
                          SceneObject& base = engine.createObject("Spawn Base");
                          base.setTag("dasar");
                          base.addComponent<MeshDrawable>(Mesh::plane(size), nullptr);
                          base.addComponent<BoxCollider>(vec3(size.x, 0.05f, size.y), vec3(0.f, 0.025f, 0.f));
                          return base;
                      });

    // A solid box, not drawn, that keeps zombies from being put under it. Barriers hang high
    // above the street (only the spawn rays from above meet them), so nobody walks into one.
    library.addObject("spawn barrier", {param::vector3("size", vec3(10.f, 0.5f, 10.f), 0.1f, 2.f * kWorldExtent)},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          const vec3 size = v.vector3("size");
                          SceneObject& barrier = engine.createObject("Spawn Barrier");
                          barrier.addComponent<BoxCollider>(size, vec3(0.f, size.y * 0.5f, 0.f));
                          return barrier;
                      });

    library.addObject("player", {}, [](Engine& engine, const TemplateValues&) -> SceneObject& {
        return *buildPlayerRig(engine).player;
    });
}

void addPhaseTemplates(TemplateLibrary& library) {
    const SkyGradient fallback;
    library.addObject("sky",
                      {param::color("top", fallback.top), param::color("horizon", fallback.horizon),
                       param::color("bottom", fallback.bottom), param::number("bend", fallback.exponent, 0.f, 10.f)},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          SceneObject& sky = engine.createObject("Sky");
                          auto material = Material::skyGradient(
                              {v.color("top"), v.color("horizon"), v.color("bottom"), v.number("bend")}, "Sky");
                          // A renderer without a mesh draws nothing; it only keeps the material.
                          sky.addComponent<MeshDrawable>(nullptr, std::move(material));
                          return sky;
                      });

    // One child per lamp of the group `lamps` (lamps above in the file): a light under its head,
    // or a glowing head. The object stays at the origin, as its children are placed in the world.
    library.addObject("lamp lights",
                      {param::object("lamps"), param::flag("light", true), param::flag("glow", false),
                       param::color("color", Color::rgba8(255, 214, 150)), param::number("intensity", 1.7f, 0.f, 10.f),
                       param::number("range", 13.f, 0.f, 100.f)},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          SceneObject& group = engine.createObject("Lamp Lights");
                          const SceneObject* lamps = v.object("lamps");
                          if (!lamps) return group;
                          auto glow = Material::lit(Color::rgba8(90, 90, 80));
                          glow->emission = Color::rgba8(255, 220, 150);
                          for (const LampHead& head : lampHeads(*lamps)) {
                              SceneObject& at = engine.createObject("Lamp", &group);
                              at.transform().setPlacement(head.position, head.rotation);
                              if (v.flag("glow"))
                                  at.addComponent<MeshDrawable>(Mesh::box({0.37f, 0.14f, 0.27f}), glow);
                              if (v.flag("light")) {
                                  SceneObject& bulb = engine.createObject("Light", &at);
                                  bulb.transform().setLocalPosition({0.f, -0.3f, 0.f});
                                  auto& light = bulb.addComponent<Light>();
                                  light.type = LightType::Point;
                                  light.color = v.color("color");
                                  light.intensity = v.number("intensity");
                                  light.range = v.number("range");
                              }
                          }
                          return group;
                      });

    // Sheets of haze a little above the ground, seen through.
    library.addObject("mist",
                      {param::required("size", ValueType::Vec2, 0.1f, 2.f * kWorldExtent),
                       param::color("color", Color::rgba8(220, 224, 214, 40)), param::count("layers", 2, 1, kMostMistLayers),
                       param::number("spacing", 0.6f, 0.f, 10.f)},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          SceneObject& mist = engine.createObject("Mist");
                          auto haze = Material::unlit(v.color("color"), "Mist");
                          haze->blend = Blend::Transparent;
                          haze->texture = softPatch(); // no hard edge where a sheet ends
                          haze->doubleSided = true;
                          const auto sheet = Mesh::plane(v.vector2("size"), 4);
                          const int layers = std::max(1, static_cast<int>(v.number("layers")));
                          for (int i = 0; i < layers; ++i) {
                              SceneObject& layer = engine.createObject("Sheet", &mist);
                              layer.transform().setLocalPosition({0.f, v.number("spacing") * static_cast<float>(i), 0.f});
                              layer.addComponent<MeshDrawable>(sheet, haze);
                          }
                          return mist;
                      });

    // The screen effects, off until the light-effect setting asks for them.
    library.addObject("light effect", {}, [](Engine& engine, const TemplateValues&) -> SceneObject& {
        SceneObject& effects = engine.createObject("postprocessing");
        effects.addComponent<ScreenEffects>();
        effects.setActive(false);
        return effects;
    });
}

std::shared_ptr<Material> skyMaterialOf(const SceneObject& sky) {
    const auto* keeper = sky.getComponent<MeshDrawable>();
    if (!keeper || !keeper->commonMaterial() || keeper->commonMaterial()->shading != Shading::Sky) return nullptr;
    return keeper->commonMaterial();
}

} // namespace holdout
