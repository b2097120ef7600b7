/*
 * Declares template parameters and keeps the templates a data file may name. Both ways of adding
 * one end in the same check, after which the template replaces its namesake or joins the end of
 * the list. A stored template is const: changing its count limits or navigation cost swaps in an
 * altered copy, so a pointer handed out earlier still shows the template as it was. Limits and
 * costs belong to the template, so it must be added before they are set, and adding it again
 * resets them.
 */
#include "platform/scenedata/TemplateLibrary.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace holdout {

namespace param {
// The empty fallback holds the number 0 whatever the type is, which is harmless because add()
// checks fallbacks of optional parameters only.
Parameter required(std::string name, ValueType type) { return {std::move(name), type, true, {}}; }
Parameter required(std::string name, ValueType type, float least, float most) {
    Parameter p = required(std::move(name), type);
    p.least = least;
    p.most = most;
    return p;
}
Parameter number(std::string name, float fallback) { return {std::move(name), ValueType::Number, false, fallback}; }
Parameter number(std::string name, float fallback, float least, float most) {
    Parameter p = number(std::move(name), fallback);
    p.least = least;
    p.most = most;
    return p;
}
// The limits travel as floats, which hold every whole number only up to 16777216; 16777217 would
// arrive as 16777216.
Parameter count(std::string name, int fallback, int least, int most) {
    Parameter p = number(std::move(name), static_cast<float>(fallback), static_cast<float>(least), static_cast<float>(most));
    p.whole = true;
    return p;
}
Parameter flag(std::string name, bool fallback) { return {std::move(name), ValueType::Bool, false, fallback}; }
Parameter text(std::string name, std::string fallback) {
    return {std::move(name), ValueType::Text, false, std::move(fallback)};
}
Parameter vector2(std::string name, vec2 fallback) { return {std::move(name), ValueType::Vec2, false, fallback}; }
Parameter vector3(std::string name, vec3 fallback) { return {std::move(name), ValueType::Vec3, false, fallback}; }
Parameter vector2(std::string name, vec2 fallback, float least, float most) {
    Parameter p = vector2(std::move(name), fallback);
    p.least = least;
    p.most = most;
    return p;
}
Parameter vector3(std::string name, vec3 fallback, float least, float most) {
    Parameter p = vector3(std::move(name), fallback);
    p.least = least;
    p.most = most;
    return p;
}
Parameter color(std::string name, Color fallback) { return {std::move(name), ValueType::Color, false, fallback}; }
// The fallback is spelled out as an ObjectName because an empty Value would hold a number and
// report the wrong type.
Parameter object(std::string name) { return {std::move(name), ValueType::Object, false, ObjectName{}}; }
} // namespace param

// The pointer leads into this template's own list, so it is good only while the template lives and
// its list is unchanged.
const Parameter* SceneTemplate::parameter(std::string_view key) const {
    for (const Parameter& p : parameters)
        if (p.name == key) return &p;
    return nullptr;
}

const std::vector<std::string>& TemplateLibrary::commonKeys() {
    static const std::vector<std::string> keys = {"template", "name",  "parent", "children", "position", "yaw",
                                                  "rotation", "scale", "active", "tag",      "layer"};
    return keys;
}

void TemplateLibrary::addObject(std::string name, std::vector<Parameter> parameters, ObjectBuilder build) {
    add({std::move(name), std::move(parameters), std::move(build), {}});
}

void TemplateLibrary::addSetting(std::string name, std::vector<Parameter> parameters, SettingBuilder apply) {
    add({std::move(name), std::move(parameters), {}, std::move(apply)});
}

// Nothing is stored until every parameter has passed, so a refused replacement leaves the earlier
// template of that name in use.
void TemplateLibrary::add(SceneTemplate made) {
    const auto& common = commonKeys();
    for (const Parameter& p : made.parameters) {
        if (std::find(common.begin(), common.end(), p.name) != common.end()) {
            Log::warning("template \"" + made.name + "\" is refused: its parameter \"" + p.name +
                         "\" is one of the keys every entry takes");
            return;
        }
        const bool numbers = p.type == ValueType::Number || p.type == ValueType::Vec2 || p.type == ValueType::Vec3;
        // Equal limits pass and allow a single value; a reversed pair such as 5 to 2 is refused,
        // as is a NaN or infinite limit.
        if (numbers && !(std::isfinite(p.least) && std::isfinite(p.most) && p.least <= p.most)) {
            Log::warning("template \"" + made.name + "\" is refused: \"" + p.name + "\" has no finite range");
            return;
        }
        // Keep the fallback's type in step with the declaration, so builders read what they declared.
        if (!p.required && p.type != ValueType::Object && typeOf(p.fallback) != p.type) {
            Log::warning("template \"" + made.name + "\" is refused: the default of \"" + p.name + "\" is not " +
                         describe(p.type));
            return;
        }
    }
    auto shared = std::make_shared<const SceneTemplate>(std::move(made));
    for (auto& existing : templates_)
        if (existing->name == shared->name) {
            // Taking over the old slot keeps names unique and the order of names() unchanged; the
            // replaced template lives on while anything else still holds it.
            existing = std::move(shared);
            return;
        }
    templates_.push_back(std::move(shared));
}

namespace {
// The template of that name, changed by `change`; the one the library held is left to the data
// that keeps it.
template <class Change>
void changeTemplate(std::vector<std::shared_ptr<const SceneTemplate>>& templates, std::string_view name,
                    const char* what, Change change) {
    for (auto& existing : templates)
        if (existing->name == name) {
            // The copy is not const, so it can be altered before it is published as const again.
            // The pointer is swapped only after the change has succeeded.
            auto changed = std::make_shared<SceneTemplate>(*existing);
            change(*changed);
            existing = std::move(changed);
            return;
        }
    Log::warning(std::string(what) + " for the unknown template \"" + std::string(name) + "\" is left out");
}
} // namespace

void TemplateLibrary::setCountLimits(std::string_view name, int least, int most) {
    changeTemplate(templates_, name, "count limits", [&](SceneTemplate& t) {
        t.leastCount = least;
        t.mostCount = most;
    });
}

void TemplateLibrary::setNavigationCost(std::string_view name, std::function<float(const TemplateValues&)> cost) {
    // Moving out of `cost` is sound because changeTemplate calls the change at most once,
    // returning after the first match.
    changeTemplate(templates_, name, "a navigation cost", [&](SceneTemplate& t) { t.navigationCost = std::move(cost); });
}

void TemplateLibrary::setNavigationBudget(float squareMetres) {
    // Zero and infinity are both accepted, infinity being the default that sets no bound; a
    // negative or NaN budget leaves the previous one standing.
    if (!std::isnan(squareMetres) && squareMetres >= 0.f) navigationBudget_ = squareMetres;
}

void TemplateLibrary::setWorldExtent(float halfSize) {
    // Unlike the budget, the extent must be finite and above zero; anything else leaves the
    // previous value.
    if (std::isfinite(halfSize) && halfSize > 0.f) worldExtent_ = halfSize;
}

std::shared_ptr<const SceneTemplate> TemplateLibrary::find(std::string_view name) const {
    for (const auto& t : templates_)
        if (t->name == name) return t;
    return nullptr;
}

std::vector<std::string> TemplateLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& t : templates_) out.push_back(t->name);
    return out;
}

} // namespace holdout
