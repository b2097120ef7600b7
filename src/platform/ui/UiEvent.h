#pragma once
// What a button press, a toggle change or a slider change calls: a list of bindings, each a
// named operation on a component (or on every component of an object) with an argument. They are
// plain data, so a cloned widget calls the clone's components, not the template's.
#include "platform/core/Handle.h"
#include "platform/core/Message.h"

#include <string>
#include <vector>

namespace holdout {

struct Binding {
    Ref<Component> target;    // this component answers the operation...
    ObjectRef targetObject;   // ...or, when no component is set, every component of this object
    std::string operation;
    // A fixed argument. Left empty, the widget passes its new value (a toggle its bool, a slider
    // its float; a button nothing).
    MessageArg argument;
};

class UiEvent {
public:
    void add(Component& target, std::string operation, MessageArg argument = {});
    void add(SceneObject& target, std::string operation, MessageArg argument = {});
    void add(Binding binding) { bindings_.push_back(std::move(binding)); }
    void clear() { bindings_.clear(); }
    const std::vector<Binding>& bindings() const { return bindings_; }
    size_t size() const { return bindings_.size(); }

    // Calls every binding; `value` goes to the ones without a fixed argument. A binding whose
    // target is gone (or going) is skipped; one whose component does not answer the operation is
    // logged.
    void invoke(const MessageArg& value = {}) const;

private:
    std::vector<Binding> bindings_;
};

// One list of bindings on a widget, and what the widget passes to its bindings that have no
// fixed argument; the set-up check reads these.
struct WidgetEvent {
    const UiEvent* event = nullptr;
    ArgKind value = ArgKind::None;
    const char* giver = "the widget"; // how a problem names the passer: "the toggle", "the press"
};

} // namespace holdout
