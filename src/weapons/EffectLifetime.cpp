/*
 * Hands its object to the engine at set-up for delayed destruction.
 */
#include "weapons/EffectLifetime.h"

#include "platform/core/Engine.h"

namespace holdout {

void EffectLifetime::onSetUp() { engine().destroy(object(), seconds); }

} // namespace holdout
