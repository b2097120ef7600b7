/*
 * Finds the engine's one Tuning service, or registers it with its defaults on first request.
 */
#include "state/Tuning.h"

#include "platform/core/Engine.h"

namespace holdout {

TuningValues& tuning(Engine& engine) {
    if (Tuning* t = engine.findService<Tuning>()) return t->values;
    return engine.registerService<Tuning>().values;
}

} // namespace holdout
