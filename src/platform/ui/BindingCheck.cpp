/*
 * Compares each binding of a widget's events with the operations its target declares, and turns
 * each mismatch into one line of text. checkWidgetBindings lists the widget's events and hands
 * every binding to bindingProblem, where an empty string means the binding fits. No bound
 * operation is called along the way; only declarations are read.
 */
#include "platform/ui/BindingCheck.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Pressable.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <variant>

namespace holdout {
namespace {

// A component's class name without its namespaces: "manager", "shopmanager".
std::string typeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to be released with free, not
    // delete. On failure it returns null and the mangled name is used instead.
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                             &std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    // "holdout::Button" becomes "Button"; a name without "::" stays whole.
    if (const size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// What is wrong with calling `op` with an argument of kind `given`; empty: nothing.
std::string argumentProblem(const Operation& op, ArgKind given, const std::string& giver) {
    if (argumentFits(op.argument, given)) return {};
    return quoted(op.name) + " takes " + argKindName(op.argument) + ", " + giver + " gives " + argKindName(given);
}

// What is wrong with one binding; empty: nothing.
std::string bindingProblem(const Binding& b, const WidgetEvent& ev) {
    // A monostate argument means the binding fixes none, so the widget's own value is what the
    // operation would receive.
    const bool fixed = !std::holds_alternative<std::monostate>(b.argument);
    const ArgKind given = fixed ? argKindOf(b.argument) : ev.value;
    const std::string giver = fixed ? "the binding" : ev.giver;
    // Without a fixed argument a widget's value is dropped for an operation that takes nothing.
    const auto fits = [&](const Operation& op) {
        return argumentFits(op.argument, given) || (!fixed && op.argument == ArgKind::None);
    };
    // Tested before the target is looked at, so an unset object argument is what gets reported
    // even when the target is bad too.
    if (fixed && given == ArgKind::Object && !messageObject(b.argument))
        return "the object given to " + quoted(b.operation) + " is unset";

    // A component target wins over an object target; the object is looked at only when this one
    // yields null.
    if (const Component* c = b.target.get()) {
        OperationList ops;
        c->declareOperations(ops);
        const Operation* op = ops.find(b.operation);
        if (!op) return typeName(*c) + " does not answer " + quoted(b.operation);
        return fits(*op) ? std::string() : argumentProblem(*op, given, giver);
    }
    const SceneObject* o = b.targetObject.get();
    if (!o) {
        // A nonzero generation on either reference separates a target that has gone from one that
        // was never set.
        const bool wasSet = b.target.id().generation != 0 || b.targetObject.id().generation != 0;
        return wasSet ? "the target of " + quoted(b.operation) + " is gone"
                      : "the binding for " + quoted(b.operation) + " has no target";
    }
    // One fitting component is enough. The first mismatch is kept and reported only when none of
    // the others fits.
    std::string mismatch;
    for (const Component* c : o->getComponents<Component>()) {
        OperationList ops;
        c->declareOperations(ops);
        const Operation* op = ops.find(b.operation);
        if (!op) continue;
        if (fits(*op)) return {};
        if (mismatch.empty()) mismatch = argumentProblem(*op, given, giver);
    }
    if (!mismatch.empty()) return mismatch;
    return "no component of " + quoted(o->name()) + " answers " + quoted(b.operation);
}

} // namespace

std::string controlName(const SceneObject& control) {
    std::string path = control.name();
    // For Canvas > Panel > Play the result is "Panel/Play"; the canvas's own name is left out.
    for (const SceneObject* o = control.parent(); o; o = o->parent()) {
        if (o->getComponent<Canvas>()) return path;
        path = o->name() + "/" + path;
    }
    return control.name();
}

std::vector<BindingProblem> checkWidgetBindings(const Pressable& widget) {
    std::vector<WidgetEvent> events;
    widget.listEvents(events);
    std::vector<BindingProblem> problems;
    for (const WidgetEvent& ev : events)
        for (const Binding& b : ev.event->bindings())
            if (std::string what = bindingProblem(b, ev); !what.empty())
                problems.push_back(
                    {ObjectRef(widget.object()), "control " + quoted(controlName(widget.object())) + ": " + what});
    return problems;
}

} // namespace holdout
