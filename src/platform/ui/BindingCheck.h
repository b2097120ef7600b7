#pragma once
// Checks a widget's bindings against what their targets declare they answer
// (Component::declareOperations): the target is set, it (or, for an object target, at least one
// of its components) answers the operation, and the operation takes the argument the binding
// gives, which is its fixed argument or else the widget's own value. An operation that takes
// nothing may be bound without an argument to any widget; the widget's value is then dropped.
#include "platform/core/Handle.h"

#include <string>
#include <vector>

namespace holdout {

class SceneObject;
class Pressable;

struct BindingProblem {
    ObjectRef control;   // the widget's object
    std::string message; // one line: the control, the operation and what is wrong
};

// Every problem of one widget's bindings, in binding order.
std::vector<BindingProblem> checkWidgetBindings(const Pressable& widget);
// How a problem names a control: its path below its canvas, or its own name outside a canvas.
std::string controlName(const SceneObject& control);

} // namespace holdout
