#pragma once
// Whether the developer keys work in this run: the town's shortcuts (B, C, Z, J, K, L, X), slow
// motion on Q and saving on T. The program registers this service with the --developer switch of
// its command line; a run that never registers it (a test, a build that leaves it out) has the
// keys off, so a keyboard on a player's device changes nothing behind their back.
#include "platform/core/Service.h"
#include "platform/input/Input.h"

namespace holdout {

class Engine;

class DeveloperKeys : public Service {
public:
    // `on`: the keys act in this run.
    DeveloperKeys(Engine& engine, bool on) : on_(on) { (void)engine; }
    // Whether the keys act.
    bool on() const { return on_; }

private:
    bool on_;
};

// Whether `engine` runs with the developer keys on; false when the service was never registered.
bool developerKeysOn(const Engine& engine);
// Whether developer key `key` is held now: the keys are on and the key is down.
bool developerKeyHeld(const Engine& engine, Key key);

} // namespace holdout
