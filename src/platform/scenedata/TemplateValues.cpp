/*
 * Stores a template entry's values by name and hands them out by type. Each value is first put in
 * with set(), and a reference gets its object afterwards through setObject(). The typed getters
 * share one lookup, which logs a warning on an unknown name or wrong type and lets the caller
 * return an empty value instead of failing.
 */
#include "platform/scenedata/TemplateValues.h"

#include "platform/core/Log.h"

namespace holdout {

ValueType typeOf(const Value& value) {
    // The variant's alternatives are declared in the order of ValueType.
    return static_cast<ValueType>(value.index());
}

std::string describe(ValueType type) {
    switch (type) {
    case ValueType::Number: return "a number";
    case ValueType::Bool: return "true or false";
    case ValueType::Text: return "a text in quotes";
    case ValueType::Vec2: return "a list of 2 numbers such as [4, 6]";
    case ValueType::Vec3: return "a list of 3 numbers such as [10, 0, 24]";
    case ValueType::Color: return "a colour such as \"#c8b89a\"";
    case ValueType::Object: return "the name of an object";
    }
    return "a value";
}

const TemplateValues::Slot* TemplateValues::find(std::string_view name, ValueType type) const {
    for (const Slot& slot : slots_)
        if (slot.name == name) {
            if (typeOf(slot.value) == type) return &slot;
            // set() keeps names unique, so no later slot can match; a wrong type ends in the same
            // warning as an unknown name.
            break;
        }
    // A builder asking for what its template does not declare: a fault in the content code.
    Log::warning("template value \"" + std::string(name) + "\" is not declared as " + describe(type));
    return nullptr;
}

template <class T>
const T& TemplateValues::get(std::string_view name, ValueType type) const {
    // Static, because the function returns a reference that must outlive the call; a failed lookup
    // gives 0, false or an empty text.
    static const T none{};
    const Slot* slot = find(name, type);
    return slot ? std::get<T>(slot->value) : none;
}

float TemplateValues::number(std::string_view name) const { return get<float>(name, ValueType::Number); }
bool TemplateValues::flag(std::string_view name) const { return get<bool>(name, ValueType::Bool); }
const std::string& TemplateValues::text(std::string_view name) const {
    return get<std::string>(name, ValueType::Text);
}
vec2 TemplateValues::vector2(std::string_view name) const { return get<vec2>(name, ValueType::Vec2); }
vec3 TemplateValues::vector3(std::string_view name) const { return get<vec3>(name, ValueType::Vec3); }
Color TemplateValues::color(std::string_view name) const { return get<Color>(name, ValueType::Color); }

// Null also covers a reference whose object has not been set yet, and a name not declared as a
// reference, which is logged too.
SceneObject* TemplateValues::object(std::string_view name) const {
    const Slot* slot = find(name, ValueType::Object);
    return slot ? slot->object : nullptr;
}

// Looks the slot up directly, so an unknown name gives false without a warning and the type does
// not matter.
bool TemplateValues::given(std::string_view name) const {
    for (const Slot& slot : slots_)
        if (slot.name == name) return slot.given;
    return false;
}

void TemplateValues::set(std::string name, Value value, bool given) {
    for (Slot& slot : slots_)
        if (slot.name == name) {
            slot.value = std::move(value);
            slot.given = given;
            return;
        }
    // Growing the list may move the slots, so a reference obtained from text() must not be kept
    // across a set().
    slots_.push_back({std::move(name), std::move(value), given, nullptr});
}

// A name without a slot is passed over silently, so set() has to come first.
void TemplateValues::setObject(std::string_view name, SceneObject* object) {
    for (Slot& slot : slots_)
        if (slot.name == name) slot.object = object;
}

} // namespace holdout
