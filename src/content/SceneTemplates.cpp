/*
 * Fills a library with the named templates a scene file may use, each pairing a list of checked
 * parameters with a function that builds the object or applies the setting. The builders here
 * mostly hand their values on to the functions in props and then, for solid props, cut the result
 * out of the navigation mesh. Parameters carry defaults and limits, so builders read values
 * without testing them again. The library also gets a navigation cost by template name, worked out
 * from the parameters alone before anything is built. Names and parameter keys must therefore
 * agree between the templates and the costs.
 */
#include "content/SceneTemplates.h"

#include "content/Props.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Atmosphere.h"
#include "platform/scenedata/TemplateLibrary.h"

#include <algorithm>

namespace holdout {

// The result is shared as const, so holders cannot alter it; a variant has to start from a copy,
// as townTemplates does.
std::shared_ptr<const TemplateLibrary> gameTemplates(ZoneFitter fitZone) {
    auto library = std::make_shared<TemplateLibrary>();
    addBasicTemplates(*library);
    addLookTemplates(*library);
    addPropTemplates(*library);
    addTownPropTemplates(*library);
    addTownLogicTemplates(*library, std::move(fitZone));
    addPhaseTemplates(*library);
    library->setWorldExtent(kWorldExtent);
    addNavigationCosts(*library);
    return library;
}

void addNavigationCosts(TemplateLibrary& library) {
    // Walkable ground is laid by its area. An obstacle's outline is cut out cell by cell over the
    // box that holds it on the ground, so a building costs that box at its worst turn, and a fence
    // the box its ends span (a diagonal one far more than one along a street) and its length.
    const auto ifFlag = [](const char* flag, auto cost) {
        // Wraps a cost so that an object whose flag is off costs 0. Only the pointer to the flag's
        // name is captured, so pass a string literal or something else that outlives the library.
        return [flag, cost](const TemplateValues& v) { return v.flag(flag) ? cost(v) : 0.f; };
    };
    // A rectangle's enclosing box is largest at 45 degrees, where its area is (x + z) squared over
    // 2. A house 10 by 8 is charged 18 * 18 / 2 = 162, though its own floor is 80. Height plays no
    // part.
    const auto turnedBox = [](const TemplateValues& v) {
        const vec3 size = v.vector3("size");
        return (size.x + size.z) * (size.x + size.z) * 0.5f;
    };
    library.setNavigationCost("ground", ifFlag("walkable", [](const TemplateValues& v) {
                                  return v.vector2("size").x * v.vector2("size").y;
                              }));
    for (const char* building : {"house", "flat house", "bungalow", "crate"})
        library.setNavigationCost(building, ifFlag("obstacle", turnedBox));
    // A fence from (0, 0, 0) to (3, 0, 4) costs 3 * 4 + 5 = 17, while one of length 5 straight
    // along Z costs just 5. The floor of 1 keeps very short fences from being free.
    library.setNavigationCost("fence", ifFlag("obstacle", [](const TemplateValues& v) {
                                  const vec3 d = glm::abs(v.vector3("to") - v.vector3("from"));
                                  return d.x * d.z + std::max(1.f, glm::length(vec2(d.x, d.z)));
                              }));
    // A car has no size parameter, so its cost is a constant.
    library.setNavigationCost("car", ifFlag("obstacle", [](const TemplateValues&) { return 12.f; }));
    // These props have small fixed footprints. The widest, the barrel's 0.6 square, needs at most
    // 0.72 at its worst turn, which the flat 1 covers.
    for (const char* prop : {"street lamp", "tree", "barrel"})
        library.setNavigationCost(prop, ifFlag("obstacle", [](const TemplateValues&) { return 1.f; }));
    library.setNavigationBudget(kNavigationBudget);
}

std::shared_ptr<const TemplateLibrary> townTemplates(ZoneFitter fitZone) {
    // Copies the whole library, because gameTemplates returns it as const. The limit below,
    // exactly one player, then applies to this copy only.
    auto library = std::make_shared<TemplateLibrary>(*gameTemplates(std::move(fitZone)));
    library->setCountLimits("player", 1, 1);
    return library;
}

void addBasicTemplates(TemplateLibrary& library) {
    library.addObject("group", {}, [](Engine& engine, const TemplateValues&) -> SceneObject& {
        return engine.createObject("Group");
    });

    // The numbers are default, least and most. The limits keep the projection valid: a perspective
    // view breaks down at an angle of 180 degrees or with a near plane at 0.
    library.addObject("camera", {param::number("fieldOfView", 60.f, 1.f, 179.f), param::number("near", 0.3f, 0.01f, 10.f),
                       param::number("far", 1000.f, 1.f, 10000.f)},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          SceneObject& o = engine.createObject("Camera");
                          o.setTag("MainCamera");
                          auto& camera = o.addComponent<Camera>();
                          camera.fieldOfView = v.number("fieldOfView");
                          camera.nearClip = v.number("near");
                          camera.farClip = v.number("far");
                          return o;
                      });
}

void addLookTemplates(TemplateLibrary& library) {
    // Only what the file gives changes: every scene starts from the render settings' defaults.
    const SkyGradient sky;
    // The sky defaults come from a fresh SkyGradient, so a file that gives only skyTop gets a full
    // gradient with the other three values at their usual settings.
    library.addSetting("atmosphere",
                       {param::color("ambient", Color{}), param::flag("fog", false), param::color("fogColor", Color{}),
                        param::number("fogDensity", 0.f, 0.f, 1.f), param::color("skyTop", sky.top),
                        param::color("skyHorizon", sky.horizon), param::color("skyBottom", sky.bottom),
                        param::number("skyBend", sky.exponent, 0.f, 10.f)},
                       [](Engine& engine, const TemplateValues& v) {
                           Atmosphere& look = engine.service<Atmosphere>();
                           // Testing given() rather than the value matters: an omitted key still
                           // has a default, and writing that would overwrite what the scene's
                           // Atmosphere already holds.
                           if (v.given("ambient")) look.ambientLight = v.color("ambient");
                           if (v.given("fog")) look.fog = v.flag("fog");
                           if (v.given("fogColor")) look.fogColor = v.color("fogColor");
                           if (v.given("fogDensity")) look.fogDensity = v.number("fogDensity");
                           // One given sky key is enough to rebuild the whole gradient, which
                           // reads all four values at once; the break stops further keys from
                           // building it again. With none given, the skybox is left alone.
                           for (const char* key : {"skyTop", "skyHorizon", "skyBottom", "skyBend"})
                               if (v.given(key)) {
                                   look.skybox = Material::skyGradient({v.color("skyTop"), v.color("skyHorizon"),
                                                                        v.color("skyBottom"), v.number("skyBend")},
                                                                       "Sky");
                                   break;
                               }
                       });

    library.addObject("sun", {param::color("color", Color{}), param::number("intensity", 1.f, 0.f, 10.f)},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          // Built unturned here, so its direction depends on the rotation the
                          // returned object is given afterwards.
                          return props::sun(engine, vec3(0.f), v.color("color"), v.number("intensity"));
                      });
}

void addPropTemplates(TemplateLibrary& library) {
    // Solid props are cut out of the navigation mesh unless the file says otherwise.
    const auto solid = [](SceneObject& prop, const TemplateValues& v) -> SceneObject& {
        // Returns the prop so that a builder can wrap its call in one expression. The builders
        // capture this lambda by value, because the library keeps them after this function has
        // returned.
        if (v.flag("obstacle")) props::blockNavigation(prop);
        return prop;
    };

    // The largest size is twice the world extent, enough to reach from one edge of the world to
    // the other.
    library.addObject("ground",
                      {param::required("size", ValueType::Vec2, 0.1f, 2.f * kWorldExtent), param::color("color", Color::rgba8(70, 74, 62)),
                       param::flag("walkable", true)},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          SceneObject& g = props::ground(engine, v.vector2("size"), v.color("color"));
                          // The walkable plane uses the same size as the visible one, so the two
                          // cover the same area. With the flag off the ground still draws and
                          // collides, but offers nothing to walk on.
                          if (v.flag("walkable")) g.addComponent<NavMeshSource>().setPlane(v.vector2("size"));
                          return g;
                      });

    // A road adds no navigation source of its own; paths across it rely on walkable ground
    // underneath.
    library.addObject("road", {param::required("size", ValueType::Vec2, 0.1f, 2.f * kWorldExtent),
                       param::color("color", Color::rgba8(48, 48, 52))},
                      [](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          return props::road(engine, vec3(0.f), v.vector2("size"), v.color("color"));
                      });

    library.addObject("house",
                      {param::required("size", ValueType::Vec3, 0.1f, kMostBuildingSize), param::color("wall", Color::rgba8(168, 150, 120)),
                       param::color("roof", Color::rgba8(110, 52, 44)), param::flag("obstacle", true)},
                      [solid](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          return solid(props::house(engine, vec3(0.f), 0.f, v.vector3("size"), v.color("wall"),
                                                    v.color("roof")),
                                       v);
                      });

    // Here, and for trees, obstacle defaults to false, so unless the file sets it they keep their
    // colliders but are not cut out of the navigation mesh and cost nothing.
    library.addObject("street lamp", {param::flag("lit", true), param::flag("obstacle", false)},
                      [solid](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          return solid(props::streetLamp(engine, vec3(0.f), v.flag("lit")), v);
                      });

    library.addObject("tree", {param::number("height", 5.f, 0.1f, 40.f), param::flag("obstacle", false)},
                      [solid](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          return solid(props::tree(engine, vec3(0.f), v.number("height")), v);
                      });

    library.addObject("car", {param::color("body", Color::rgba8(120, 36, 32)), param::flag("obstacle", true)},
                      [solid](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          return solid(props::car(engine, vec3(0.f), 0.f, v.color("body")), v);
                      });

    // A fence runs from one point to another, so it is placed by its ends, not by "position".
    library.addObject("fence",
                      {param::required("from", ValueType::Vec3, -kWorldExtent, kWorldExtent),
                       param::required("to", ValueType::Vec3, -kWorldExtent, kWorldExtent),
                       param::number("height", 1.1f, 0.1f, 10.f), param::flag("obstacle", true)},
                      [solid](Engine& engine, const TemplateValues& v) -> SceneObject& {
                          // The two ends settle position, yaw and length together. The navigation
                          // cost reads the same "from" and "to" keys, so renaming them means
                          // changing both places.
                          return solid(props::fence(engine, v.vector3("from"), v.vector3("to"), v.number("height")), v);
                      });
}

} // namespace holdout
