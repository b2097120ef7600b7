#pragma once
// The argument of a named message, and the list of operations a component declares it answers
// (with the kind of argument each takes), so wiring can be checked before anything is pressed.
#include "platform/core/Handle.h"

#include <span>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace holdout {

// An object argument is a weak handle: a destroyed object reads as none, and a binding copied
// into a clone points at the clone's object when the argument lay inside the template.
using MessageArg = std::variant<std::monostate, float, int, bool, std::string, ObjectRef>;

// The number in the argument: a float, or an int widened to one; `fallback` for anything else.
inline float messageFloat(const MessageArg& arg, float fallback = 0.f) {
    if (const float* f = std::get_if<float>(&arg)) return *f;
    if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    return fallback;
}

// The bool in the argument; false for anything else.
inline bool messageBool(const MessageArg& arg) {
    const bool* b = std::get_if<bool>(&arg);
    return b && *b;
}

// The number in the argument as an int (a float is cut toward zero); 0 for anything else.
inline int messageInt(const MessageArg& arg) { return static_cast<int>(messageFloat(arg)); }

// The object in the argument, or none (no object argument, or the object is gone).
inline SceneObject* messageObject(const MessageArg& arg) {
    const ObjectRef* ref = std::get_if<ObjectRef>(&arg);
    return ref ? ref->get() : nullptr;
}

// What an operation takes. Any: the operation reads whatever it is given.
enum class ArgKind { None, Bool, Int, Float, String, Object, Any };

// The kind of a given argument (None for an empty one).
inline ArgKind argKindOf(const MessageArg& arg) {
    constexpr ArgKind byIndex[] = {ArgKind::None, ArgKind::Float, ArgKind::Int, ArgKind::Bool, ArgKind::String,
                                   ArgKind::Object};
    static_assert(std::size(byIndex) == std::variant_size_v<MessageArg>);
    return byIndex[arg.index()];
}

// "nothing", "a bool", "an int", "a float", "a string", "an object", "anything".
inline const char* argKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None: return "nothing";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::String: return "a string";
    case ArgKind::Object: return "an object";
    case ArgKind::Any: return "anything";
    }
    return "?";
}

// Whether an operation taking `taken` can be called with an argument of kind `given`. Exact
// kinds fit, an int fits a float (the receiver widens it), and anything fits Any.
inline bool argumentFits(ArgKind taken, ArgKind given) {
    return taken == ArgKind::Any || taken == given || (taken == ArgKind::Float && given == ArgKind::Int);
}

struct Operation {
    std::string name;
    ArgKind argument = ArgKind::None;
};

// Filled by Component::declareOperations: the names receiveMessage answers.
class OperationList {
public:
    void add(std::string name, ArgKind argument = ArgKind::None) { ops_.push_back({std::move(name), argument}); }
    // The declaration of `name`, or none.
    const Operation* find(std::string_view name) const {
        for (const Operation& op : ops_)
            if (op.name == name) return &op;
        return nullptr;
    }
    const std::vector<Operation>& operations() const { return ops_; }

private:
    std::vector<Operation> ops_;
};

// One row of a component's operation table: the name it answers, the argument it takes, and the
// call. A component keeps one table (returned by a static member, so its rows may call private
// members) and both declares and answers from it, so what it says it answers and what it does
// cannot drift apart:
//     std::span<const OperationEntry<peringatan>> peringatan::operations() {
//         static constexpr std::array<OperationEntry<peringatan>, 1> table{{
//             {"matikanperingatan", ArgKind::None, [](peringatan& self, const MessageArg&) { self.matikanperingatan(); }},
//         }};
//         return table;
//     }
//     void peringatan::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }
//     bool peringatan::receiveMessage(std::string_view name, const MessageArg& arg) {
//         return answerFrom(operations(), *this, name, arg);
//     }
template <class C>
struct OperationEntry {
    std::string_view name;
    ArgKind argument = ArgKind::None;
    void (*call)(C& self, const MessageArg& arg) = nullptr;
};

template <class C>
void declareFrom(std::span<const OperationEntry<C>> table, OperationList& ops) {
    for (const OperationEntry<C>& e : table) ops.add(std::string(e.name), e.argument);
}

// Calls the row named `name`; false when the table has none.
template <class C>
bool answerFrom(std::span<const OperationEntry<C>> table, C& self, std::string_view name, const MessageArg& arg) {
    for (const OperationEntry<C>& e : table)
        if (e.name == name) {
            e.call(self, arg);
            return true;
        }
    return false;
}

} // namespace holdout
