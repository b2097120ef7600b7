#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace holdout {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }
void Component::setEnabled(bool on) { object_->engine().setComponentEnabled(*this, on); }
bool Component::isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy() && !destroying_; }
void Component::startRoutine(Routine routine) { object_->engine().startRoutine(*this, std::move(routine)); }
void Component::stopAllRoutines() { object_->engine().stopRoutines(*this); }

} // namespace holdout
