/*
 * Answers whether developer keys act by looking up the services on the engine at each call; a
 * missing service counts as no.
 */
#include "state/DeveloperKeys.h"

#include "platform/core/Engine.h"

namespace holdout {

bool developerKeysOn(const Engine& engine) {
    const DeveloperKeys* keys = engine.findService<DeveloperKeys>();
    return keys && keys->on();
}

bool developerKeyHeld(const Engine& engine, Key key) {
    if (!developerKeysOn(engine)) return false;
    const Input* input = engine.findService<Input>();
    return input && input->keyHeld(key);
}

} // namespace holdout
