/*
 * Passes a component's requests on to its object and engine, and counts the pointer events that
 * reach the default hooks. The forwarding calls need object_, which is still null while a
 * component is being constructed.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace holdout {

namespace {
uint64_t gUnhandledPointerCalls = 0; // the engine runs on one thread
} // namespace

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }
void Component::setEnabled(bool on) { object_->engine().setComponentEnabled(*this, on); }
bool Component::isLive() const { return enabled_ && object_->activeInTree() && !destroying_; }
void Component::startRoutine(Routine routine) { object_->engine().startRoutine(*this, std::move(routine)); }
void Component::stopAllRoutines() { object_->engine().stopRoutines(*this); }

// An override that also calls this default raises the count too, and so looks like a component
// that left the event alone.
void Component::onPointerPressed(const PointerEvent&) { ++gUnhandledPointerCalls; }
void Component::onPointerDragged(const PointerEvent&) { ++gUnhandledPointerCalls; }
void Component::onPointerReleased(const PointerEvent&) { ++gUnhandledPointerCalls; }
uint64_t Component::unhandledPointerCalls() { return gUnhandledPointerCalls; }

} // namespace holdout
