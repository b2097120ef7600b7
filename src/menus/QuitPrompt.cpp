/*
 * Decides what Cancel does on the main menu by looking at what is shown, one layer at a time. back
 * stops at the first match: the quit panel, the settings, the credits, then the menu itself, where
 * a phone leaves and a desktop asks. The panel's buttons call stay and leave through the
 * operations table.
 */
#include "menus/QuitPrompt.h"

#include "menus/SettingsMenu.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/ExitRequest.h"
#include "platform/input/Input.h"

#include <array>

namespace holdout {
namespace {

bool shown(const ObjectRef& o) {
    const SceneObject* p = o.get();
    return p && p->activeInTree();
}

void show(const ObjectRef& o, bool on) {
    if (SceneObject* p = o.get()) p->setActive(on);
}

} // namespace

void QuitPrompt::declareReferences(ReferenceList& refs) const {
    refs.require("panel", panel);
    refs.require("menuScreen", menuScreen);
    refs.require("warning", warning);
    refs.require("camera", camera);
    refs.require("settings", settings);
}

void QuitPrompt::onTick() {
    const Input* input = engine().findService<Input>();
    if (input && input->buttonPressed("Cancel")) back();
}

void QuitPrompt::back() {
    if (!shown(menuScreen) || shown(warning)) return;
    if (shown(panel)) {
        stay();
        return;
    }
    // The return keeps one press to one step: with the settings open, the first press closes them
    // and the second asks about quitting.
    if (SettingsMenu* s = settings.get(); s && shown(s->panel)) {
        s->close();
        return;
    }
    AnimationPlayer* view = camera.get();
    // The same bool that mainmenu::ubahanimasikamera sets, so clearing it here is the whole way
    // back from the credits.
    if (view && view->getBool("credit")) {
        view->setBool("credit", false);
        return;
    }
    if (phone) leave();
    else ask();
}

void QuitPrompt::ask() { show(panel, true); }

void QuitPrompt::stay() { show(panel, false); }

void QuitPrompt::leave() {
    // Only asks; without the service nothing happens and the menu stays up.
    if (ExitRequest* request = engine().findService<ExitRequest>()) request->ask();
}

std::span<const OperationEntry<QuitPrompt>> QuitPrompt::operations() {
    static constexpr std::array<OperationEntry<QuitPrompt>, 3> table{{
        {"ask", ArgKind::None, [](QuitPrompt& self, const MessageArg&) { self.ask(); }},
        {"stay", ArgKind::None, [](QuitPrompt& self, const MessageArg&) { self.stay(); }},
        {"leave", ArgKind::None, [](QuitPrompt& self, const MessageArg&) { self.leave(); }},
    }};
    return table;
}

void QuitPrompt::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool QuitPrompt::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

} // namespace holdout
