#pragma once
// Named builders that scene data files refer to. The content registers each template with the
// parameters it takes (name, type, required or defaulted) and a builder that makes its objects
// from checked values. What a designer tunes is a parameter; how the object behaves stays in
// its components.
//
// Policy: the library owns its templates through shared pointers, and checked scene data keeps
// the templates it names alive, so data outlives a library that is rebuilt. A template whose
// parameter reuses one of the common keys, or a number or list of numbers without a finite range,
// is a fault in the content: it is refused with a warning.
#include "platform/scenedata/TemplateValues.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

class Engine;
class SceneObject;

struct Parameter {
    std::string name;
    ValueType type = ValueType::Number;
    bool required = false;
    Value fallback; // stands in when an optional value is left out (unused for object references)
    // Numbers and lists of numbers: the smallest and largest value the file may give (for a list,
    // each of its numbers), and whether it must be whole. Always finite.
    float least = -kDefaultNumberLimit;
    float most = kDefaultNumberLimit;
    bool whole = false;

    // Where no narrower range is given, a number lies within plus or minus this.
    static constexpr float kDefaultNumberLimit = 10000.f;
};

namespace param {
// A value the file must give.
Parameter required(std::string name, ValueType type);
// A number or list of numbers the file must give, each from `least` to `most`.
Parameter required(std::string name, ValueType type, float least, float most);
// Values the file may leave out; the default is given here. Numbers without a range of their
// own lie within Parameter::kDefaultNumberLimit.
Parameter number(std::string name, float fallback);
// A number the file may leave out, that must lie from `least` to `most`.
Parameter number(std::string name, float fallback, float least, float most);
// A whole number from `least` to `most` that the file may leave out.
Parameter count(std::string name, int fallback, int least, int most);
Parameter flag(std::string name, bool fallback);
Parameter text(std::string name, std::string fallback);
Parameter vector2(std::string name, vec2 fallback);
Parameter vector3(std::string name, vec3 fallback);
// Lists of numbers the file may leave out, each number from `least` to `most`.
Parameter vector2(std::string name, vec2 fallback, float least, float most);
Parameter vector3(std::string name, vec3 fallback, float least, float most);
Parameter color(std::string name, Color fallback);
// A reference to an object above in the file that may be left out (the builder then gets none).
Parameter object(std::string name);
} // namespace param

// Makes the template's object (with its parts) at the scene root; the loader then names, parents
// and places it from the entry's common keys.
using ObjectBuilder = std::function<SceneObject&(Engine&, const TemplateValues&)>;
// Sets something for the whole scene (fog, sky) and makes no object.
using SettingBuilder = std::function<void(Engine&, const TemplateValues&)>;

struct SceneTemplate {
    std::string name;
    std::vector<Parameter> parameters;
    ObjectBuilder makeObject;   // set for templates that make an object
    SettingBuilder applySetting; // set for templates that make none

    const Parameter* parameter(std::string_view key) const;

    // How many entries of this template one file may hold.
    int leastCount = 0;
    int mostCount = std::numeric_limits<int>::max();
    // What one entry costs the navigation mesh build, in square metres of ground laid or cut out
    // (before its scale); none for a template with no part in the mesh.
    std::function<float(const TemplateValues&)> navigationCost;
};

class TemplateLibrary {
public:
    // Adds a template that makes an object; a later one of the same name replaces it.
    void addObject(std::string name, std::vector<Parameter> parameters, ObjectBuilder build);
    // Adds a template that sets something for the whole scene and makes no object.
    void addSetting(std::string name, std::vector<Parameter> parameters, SettingBuilder apply);

    // The template of that name, or none.
    std::shared_ptr<const SceneTemplate> find(std::string_view name) const;
    // Every template's name, in the order they were added.
    std::vector<std::string> names() const;

    // A file read with this library must hold from `least` to `most` entries of the template
    // (the town one player, the weapons file each gun at most once).
    void setCountLimits(std::string_view name, int least, int most);

    // Each entry of the template costs the navigation build `cost` of its values, and all of a
    // file's entries together may cost at most the budget: any file that passes is built in
    // bounded time, however its ground and obstacles are laid.
    void setNavigationCost(std::string_view name, std::function<float(const TemplateValues&)> cost);
    void setNavigationBudget(float squareMetres);
    float navigationBudget() const { return navigationBudget_; }

    // Every object's origin must lie in the world within plus or minus this on each axis, its
    // "position" too, and a chain of "scale"s may not grow or shrink it past kScaleLimit.
    void setWorldExtent(float halfSize);
    float worldExtent() const { return worldExtent_; }
    static constexpr float kDefaultWorldExtent = 1000.f;
    static constexpr float kScaleLimit = 100.f;

    // Keys every object entry takes besides its template's parameters:
    // template, name, parent, children, position, yaw, rotation, scale, active, tag, layer.
    static const std::vector<std::string>& commonKeys();

private:
    void add(SceneTemplate made);

    std::vector<std::shared_ptr<const SceneTemplate>> templates_;
    float worldExtent_ = kDefaultWorldExtent;
    float navigationBudget_ = std::numeric_limits<float>::infinity();
};

} // namespace holdout
