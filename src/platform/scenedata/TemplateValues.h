#pragma once
// The values a template's builder receives: one per declared parameter, read from the data file
// and checked against the parameter's type, with the declared default where the file leaves a
// value out. A builder never sees a missing or mistyped value.
#include "platform/core/Math.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace holdout {

class SceneObject;

enum class ValueType { Number, Bool, Text, Vec2, Vec3, Color, Object };

// A reference to another object of the same file, by its name.
struct ObjectName {
    std::string name;
    friend bool operator==(const ObjectName&, const ObjectName&) = default;
};

using Value = std::variant<float, bool, std::string, vec2, vec3, Color, ObjectName>;

// The type a value holds.
ValueType typeOf(const Value& value);
// How messages name a type: "a number", "a colour such as \"#c8b89a\""...
std::string describe(ValueType type);

class TemplateValues {
public:
    float number(std::string_view name) const;
    bool flag(std::string_view name) const;
    const std::string& text(std::string_view name) const;
    vec2 vector2(std::string_view name) const;
    vec3 vector3(std::string_view name) const;
    Color color(std::string_view name) const;
    // The object a reference names; none when the file left an optional reference out.
    SceneObject* object(std::string_view name) const;
    // Whether the file gave this value, rather than the default standing in for it.
    bool given(std::string_view name) const;

    // Filled in by the loader.
    void set(std::string name, Value value, bool given);
    void setObject(std::string_view name, SceneObject* object);

private:
    struct Slot {
        std::string name;
        Value value;
        bool given = false;
        SceneObject* object = nullptr;
    };
    const Slot* find(std::string_view name, ValueType type) const;
    template <class T>
    const T& get(std::string_view name, ValueType type) const;

    std::vector<Slot> slots_;
};

} // namespace holdout
