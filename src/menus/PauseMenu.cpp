/*
 * Freezes the town's play and puts it back. onTick turns Escape, Start and system events into
 * pause or back, while the panel's buttons reach the public methods through the operations table.
 * pause keeps the time scale and sound state it finds and resume restores them, so the two must
 * alternate; paused_ guards that. Under the panel, choices gives way to settings or confirm, and
 * back closes whichever is open before it resumes.
 */
#include "menus/PauseMenu.h"

#include "controls/FixedTouchField.h"
#include "controls/virtualjoystick.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "state/nilaiplayer.h"
#include "town/Item.h"
#include "town/manager.h"

#include <array>

namespace holdout {
namespace {

bool shownNow(const ObjectRef& o) {
    const SceneObject* obj = o.get();
    return obj && obj->activeInTree();
}

// What asks for the pause without the player: the window or the program going out of sight.
bool wentAway(const Input& in) {
    for (AppEvent e : {AppEvent::FocusLost, AppEvent::Minimised, AppEvent::WillEnterBackground,
                       AppEvent::DidEnterBackground})
        if (in.appEventThisFrame(e)) return true;
    return false;
}

} // namespace

void PauseMenu::declareReferences(ReferenceList& refs) const {
    refs.require("panel", panel);
    refs.require("choices", choices);
    refs.require("confirm", confirm);
    refs.require("settings", settings);
}

void PauseMenu::show(const ObjectRef& part, bool on) const {
    if (SceneObject* o = part.get()) o->setActive(on);
}

bool PauseMenu::canPause() const {
    if (paused_) return false;
    // With paused_ false, a time scale of 0 was set by something else. Pausing over it would save
    // that 0, and resume would bring the freeze back.
    if (engine().time().timeScale() <= 0.f || nilaiplayer.lose) return false;
    if (const Item* it = Item::sgtitem.get())
        if (shownNow(it->canvaspause) || shownNow(it->uilose)) return false;
    return true;
}

bool PauseMenu::pause() {
    // A refused request still returns true when the game is already paused, and false otherwise.
    if (!canPause()) return paused_;
    Time& time = engine().time();
    // Must be read before the freeze: a slow-motion scale of 0.3, say, would otherwise be lost and
    // resume would restore 0.
    savedScale_ = time.timeScale();
    time.setTimeScale(0.f);
    if (AudioSystem* audio = engine().findService<AudioSystem>()) {
        // Kept so that sound which was already paused stays paused after resume.
        savedSoundPaused_ = audio->paused();
        audio->setPaused(true);
    }
    releaseHolds();
    if (const Item* it = Item::sgtitem.get()) show(it->canvasgame, false);
    show(panel, true);
    // The screen opens at its choices each time, whichever part was showing when it was last
    // closed.
    show(choices, true);
    show(confirm, false);
    show(settings, false);
    paused_ = true;
    return true;
}

void PauseMenu::resume() {
    if (!paused_) return;
    paused_ = false;
    show(panel, false);
    show(settings, false);
    show(confirm, false);
    if (const Item* it = Item::sgtitem.get()) show(it->canvasgame, true);
    engine().time().setTimeScale(savedScale_);
    if (AudioSystem* audio = engine().findService<AudioSystem>()) audio->setPaused(savedSoundPaused_);
}

// The touch fields, the take button and the stick, as a lifted finger would let them go; keys and
// pads let go by themselves while time stands still (controls/HudActions.h).
void PauseMenu::releaseHolds() {
    for (FixedTouchField* field : engine().findComponents<FixedTouchField>())
        if (field->Pressed) field->lepas();
    for (virtualjoystick* stick : engine().findComponents<virtualjoystick>()) stick->release();
    if (manager* town = manager::sgtmanager.get()) town->ubahtekanambil(false);
    // The shared input values are cleared as well as the widgets, so that nothing held at the
    // pause is still in force on resume.
    nilaiplayer.inputanx = 0.f;
    nilaiplayer.inputany = 0.f;
    nilaiplayer.lagitembak = false;
    nilaiplayer.suaratembak = false;
}

void PauseMenu::openSettings() {
    if (!paused_) return;
    show(choices, false);
    show(settings, true);
}

// Hides the part at any time, but brings the choices back only during a pause; stay follows the
// same rule.
void PauseMenu::closeSettings() {
    show(settings, false);
    if (paused_) show(choices, true);
}

void PauseMenu::askLeave() {
    if (!paused_) return;
    show(choices, false);
    show(confirm, true);
}

void PauseMenu::stay() {
    show(confirm, false);
    if (paused_) show(choices, true);
}

void PauseMenu::leave() {
    if (!paused_) return;
    // The town's own way back: time and sound run again, the menu scene loads; no save.
    if (manager* town = manager::sgtmanager.get()) town->kemenu();
}

void PauseMenu::back() {
    if (shownNow(confirm)) stay();
    else if (shownNow(settings)) closeSettings();
    else resume();
}

void PauseMenu::onTick() {
    const Input* in = engine().findService<Input>();
    if (!in) return;
    const bool asked = in->keyPressed(Key::Escape) || in->padPressed(PadButton::Start);
    if (paused_) {
        // While paused only Escape and Start are looked at, so losing focus again neither closes a
        // part nor saves the frozen time scale.
        if (asked) back();
        return;
    }
    if (asked || wentAway(*in)) pause();
}

std::span<const OperationEntry<PauseMenu>> PauseMenu::operations() {
    using E = OperationEntry<PauseMenu>;
    // Static, because the returned span only points at the table and must stay valid after the
    // call.
    static constexpr std::array<E, 7> table{{
        {"pause", ArgKind::None, [](PauseMenu& self, const MessageArg&) { self.pause(); }},
        {"resume", ArgKind::None, [](PauseMenu& self, const MessageArg&) { self.resume(); }},
        {"opensettings", ArgKind::None, [](PauseMenu& self, const MessageArg&) { self.openSettings(); }},
        {"closesettings", ArgKind::None, [](PauseMenu& self, const MessageArg&) { self.closeSettings(); }},
        {"askleave", ArgKind::None, [](PauseMenu& self, const MessageArg&) { self.askLeave(); }},
        {"stay", ArgKind::None, [](PauseMenu& self, const MessageArg&) { self.stay(); }},
        {"leave", ArgKind::None, [](PauseMenu& self, const MessageArg&) { self.leave(); }},
    }};
    return table;
}

void PauseMenu::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool PauseMenu::receiveMessage(std::string_view name, const MessageArg& arg) {
    return answerFrom(operations(), *this, name, arg);
}

} // namespace holdout
