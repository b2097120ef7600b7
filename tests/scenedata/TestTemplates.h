#pragma once
// A small template library for the scene data tests: a group, a house with a required size, a
// marker that points at other objects, and a scene-wide setting. Builders write down what they
// were handed, so a test sees the values exactly as a builder does.
#include "platform/core/Engine.h"
#include "platform/scenedata/SceneData.h"
#include "platform/scenedata/TemplateLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace holdout::test {

// What the builders were given.
struct Handed {
    vec3 size{0.f};
    Color wall;
    bool wallGiven = false;
    std::string label;
    bool lit = false;
    float height = 0.f;
    vec2 area{0.f};
    SceneObject* target = nullptr;
    SceneObject* also = nullptr;
    float fog = -1.f;
};

inline std::shared_ptr<TemplateLibrary> testTemplates(Handed& handed) {
    auto lib = std::make_shared<TemplateLibrary>();
    lib->addObject("group", {}, [](Engine& e, const TemplateValues&) -> SceneObject& { return e.createObject("Group"); });
    lib->addObject("house", {param::required("size", ValueType::Vec3), param::color("wall", Color::rgba8(168, 150, 120))},
                   [&handed](Engine& e, const TemplateValues& v) -> SceneObject& {
                       handed.size = v.vector3("size");
                       handed.wall = v.color("wall");
                       handed.wallGiven = v.given("wall");
                       SceneObject& house = e.createObject("House");
                       e.createObject("Walls", &house).transform().setLocalPosition({0.f, v.vector3("size").y * 0.5f, 0.f});
                       return house;
                   });
    lib->addObject("marker",
                   {param::required("target", ValueType::Object), param::object("also"), param::text("label", "none"),
                    param::flag("lit", false), param::number("height", 2.f), param::vector2("area", {1.f, 1.f})},
                   [&handed](Engine& e, const TemplateValues& v) -> SceneObject& {
                       handed.target = v.object("target");
                       handed.also = v.object("also");
                       handed.label = v.text("label");
                       handed.lit = v.flag("lit");
                       handed.height = v.number("height");
                       handed.area = v.vector2("area");
                       return e.createObject("Marker");
                   });
    lib->addObject("stack", {param::count("crates", 1, 1, 12), param::number("tilt", 0.f, -45.f, 45.f)},
                   [&handed](Engine& e, const TemplateValues& v) -> SceneObject& {
                       handed.height = v.number("crates");
                       return e.createObject("Stack");
                   });
    lib->addSetting("look", {param::number("fog", 0.f)},
                    [&handed](Engine&, const TemplateValues& v) { handed.fog = v.number("fog"); });
    return lib;
}

} // namespace holdout::test
