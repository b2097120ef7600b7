#pragma once
// How long a cloned effect (a muzzle flash, an ejected shell, a puff of dust) stays: the clone
// destroys itself that many seconds after its first frame. A template keeps it without effect,
// since templates never run.
#include "platform/core/Component.h"

namespace holdout {

class EffectLifetime : public ComponentOf<EffectLifetime> {
public:
    float seconds = 0.05f;

    EffectLifetime() = default;
    explicit EffectLifetime(float s) : seconds(s) {}

    // Asks the engine to destroy the object after `seconds`.
    void onSetUp() override;
};

} // namespace holdout
