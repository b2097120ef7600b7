#pragma once
// Registered single instances: a component class keeps a weak reference to "its" instance.
#include "platform/core/Handle.h"
#include "platform/core/Log.h"

namespace holdout {

// Registers `self` in `slot` unless a live instance is already there; then warns and leaves
// the slot alone. Returns whether `self` was registered.
template <class T>
bool registerSingleInstance(Ref<T>& slot, T& self) {
    if (T* existing = slot.get(); existing && existing != &self) {
        Log::warning("more than one instance found");
        return false;
    }
    slot = Ref<T>(&self);
    return true;
}

} // namespace holdout
