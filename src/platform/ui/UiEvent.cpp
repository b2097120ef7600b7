/*
 * Stores bindings in the order they were added and calls them in that order, each as a message to
 * one component or to a whole object.
 */
#include "platform/ui/UiEvent.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <variant>

namespace holdout {

void UiEvent::add(Component& target, std::string operation, MessageArg argument) {
    bindings_.push_back({Ref<Component>(target), ObjectRef(), std::move(operation), std::move(argument)});
}

void UiEvent::add(SceneObject& target, std::string operation, MessageArg argument) {
    bindings_.push_back({Ref<Component>(), ObjectRef(target), std::move(operation), std::move(argument)});
}

void UiEvent::invoke(const MessageArg& value) const {
    // A handler may change this list (or destroy the widget): call a snapshot.
    const std::vector<Binding> snapshot = bindings_;
    for (const Binding& b : snapshot) {
        // An empty argument takes the widget's value: a toggle turned on passes true there, while
        // a binding with its own argument gets that one whatever the new state is.
        const MessageArg& arg = std::holds_alternative<std::monostate>(b.argument) ? value : b.argument;
        // References are resolved only now, so a target that an earlier handler of this snapshot
        // destroyed is passed over.
        if (Component* c = b.target.get()) {
            if (c->isDestroying()) continue;
            if (!c->receiveMessage(b.operation, arg))
                Log::warning("widget binding: " + c->object().name() + " does not answer \"" + b.operation + "\"");
        } else if (SceneObject* o = b.targetObject.get()) {
            o->sendMessage(b.operation, arg);
        }
    }
}

} // namespace holdout
