/*
 * Turns messages into health and health into looks. ChangeHealth moves the number alone; the next
 * onTick adds recovery, then show() derives size and colour from the result. onSetUp must come
 * first, since it notes the size that later scales are computed from.
 */
#include "weapons/PracticeTarget.h"

#include "platform/core/Engine.h"
#include "platform/render/Drawable.h"

#include <array>
#include <algorithm>

namespace holdout {

void PracticeTarget::onSetUp() {
    if (!body.get()) body = ObjectRef(object());
    fullScale = body->transform().localScale();
    health_ = maxHealth;
    show();
}

void PracticeTarget::onTick() {
    health_ = std::min(health_ + recoveryRate * engine().time().delta(), maxHealth);
    show();
}

std::span<const OperationEntry<PracticeTarget>> PracticeTarget::operations() {
    static constexpr std::array<OperationEntry<PracticeTarget>, 1> table{{
        {"ChangeHealth", ArgKind::Float, [](PracticeTarget& self, const MessageArg& arg) { self.ChangeHealth(messageFloat(arg)); }},
    }};
    return table;
}

void PracticeTarget::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool PracticeTarget::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

void PracticeTarget::ChangeHealth(float amount) {
    // Held at both ends: 30 health with -50 gives 0, and healing stops at maxHealth. The touch is
    // counted even when the health doesn't change.
    health_ = std::clamp(health_ + amount, 0.f, maxHealth);
    ++touches_;
}

void PracticeTarget::show() {
    SceneObject* shown = body.get();
    if (!shown) return;
    // A maxHealth of 0 counts as empty, which avoids dividing by zero.
    const float full = maxHealth > 0.f ? health_ / maxHealth : 0.f;
    // Scaled from the noted size, not the current one, so ticks don't compound: 50 of 100 health
    // gives 0.75 of it.
    shown->transform().setLocalScale(fullScale * (0.5f + 0.5f * full));
    Drawable* drawable = shown->findInSubtree<Drawable>();
    if (!drawable) return;
    if (const auto& own = drawable->material()) {
        const Color c{emptyColor.r + (fullColor.r - emptyColor.r) * full, emptyColor.g + (fullColor.g - emptyColor.g) * full,
                      emptyColor.b + (fullColor.b - emptyColor.b) * full, 1.f};
        own->color = c;
    }
}

} // namespace holdout
