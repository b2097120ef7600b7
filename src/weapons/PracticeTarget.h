#pragma once
// Something to shoot at in the sample range: it answers "ChangeHealth" (the beam's and a
// projectile's damage) by adding the float to its health, shows what is left by the colour of
// its body, running from fullColor to emptyColor, and shrinks towards half its size as it empties.
// It recovers over time, so a beam that overheats lets it come back.
//
// Ownership: it tints its body's own copy of its material and scales its body; nothing else.
// Without a body (or a drawable on it) it still keeps its health.
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <span>

namespace holdout {

class PracticeTarget : public ComponentOf<PracticeTarget> {
public:
    float maxHealth = 100.f;
    float recoveryRate = 10.f; // health back per second
    ObjectRef body;            // what shows the health (falls back to this object)
    Color fullColor{0.3f, 0.8f, 0.35f, 1.f};
    Color emptyColor{0.9f, 0.15f, 0.1f, 1.f};

    // Notes the body's size; starts full.
    void onSetUp() override;
    // Recovers, then shows the health.
    void onTick() override;
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<PracticeTarget>> operations();

    // Adds `amount` (negative for damage) to the health, kept within 0 and maxHealth.
    void ChangeHealth(float amount);

    float health() const { return health_; }
    // How many times "ChangeHealth" came.
    int timesTouched() const { return touches_; }

private:
    void show();

    float health_ = 100.f;
    int touches_ = 0;
    vec3 fullScale{1.f};
};

} // namespace holdout
