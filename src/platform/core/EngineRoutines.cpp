// Timed routines owned by components.
#include "platform/core/Engine.h"

#include "platform/core/Log.h"
#include "platform/core/ReferenceList.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TypeName.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdio>
#include <cstdlib>


namespace holdout {

// ---- routines ------------------------------------------------------------------------------

void Engine::startRoutine(Component& owner, Routine routine) {
    // Templates are inactive as well, so the next test would refuse them too; this one comes first
    // to give the more exact warning.
    if (owner.object().isTemplate()) {
        Log::warning("a timed routine cannot start on a template: " + owner.object().name());
        return;
    }
    // The destroying_ test matters in onDestroy, which runs after stopRoutines: a routine started
    // there would not be stopped with its owner.
    if (!owner.object().activeInTree() || owner.destroying_) {
        Log::warning("a timed routine cannot start on an inactive object: " + owner.object().name());
        return;
    }
    routines_->start(owner.handle(), std::move(routine));
}

void Engine::stopRoutines(const Component& owner) { routines_->stop(owner.handle()); }

} // namespace holdout
