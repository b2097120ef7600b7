/*
 * Mirrors the save system's last problem by polling it: refresh shows or hides the panel to match
 * and writes the reason.
 */
#include "menus/SaveProblemNotice.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "state/SaveSystem.h"

namespace holdout {

std::string SaveProblemNotice::noticeText(std::string_view reason) {
    return "The game could not be saved: " + std::string(reason);
}

void SaveProblemNotice::onSetUp() { refresh(); }

void SaveProblemNotice::onLateTick() { refresh(); }

void SaveProblemNotice::refresh() {
    const std::optional<std::string> problem = SaveSystem::lastProblem();
    // Switched only on a difference, since this runs at every late tick.
    if (SceneObject* p = panel.get(); p && p->activeFlag() != problem.has_value()) p->setActive(problem.has_value());
    if (Text* t = message.get(); t && problem) t->setText(noticeText(*problem));
}

} // namespace holdout
