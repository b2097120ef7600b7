#include "state/DeveloperKeys.h"

#include "platform/core/Engine.h"

namespace holdout {

bool developerKeysOn(const Engine& engine) {
    const DeveloperKeys* keys = engine.findService<DeveloperKeys>();
    return keys && keys->on();
}

} // namespace holdout
