#include "weapons/PracticeTarget.h"

#include "platform/core/Engine.h"
#include "platform/render/Drawable.h"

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

bool PracticeTarget::receiveMessage(std::string_view name, const MessageArg& arg) {
    if (name != "ChangeHealth") return false;
    ChangeHealth(messageFloat(arg));
    return true;
}

void PracticeTarget::declareOperations(OperationList& ops) const { ops.add("ChangeHealth", ArgKind::Float); }

void PracticeTarget::ChangeHealth(float amount) {
    health_ = std::clamp(health_ + amount, 0.f, maxHealth);
    ++touches_;
}

void PracticeTarget::show() {
    SceneObject* shown = body.get();
    if (!shown) return;
    const float full = maxHealth > 0.f ? health_ / maxHealth : 0.f;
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
