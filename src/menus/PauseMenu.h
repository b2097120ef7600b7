#pragma once
// The pause of a day in the town. The HUD's pause button, Escape (after it lets the mouse go) and
// a pad's Start ask for it; so does the system when the window loses focus, is minimised or the
// phone sends the program to the background, and coming back leaves the panel up, so play goes
// on only when the player says so.
//
// Paused: time scale 0, all sound paused, every held control let go (as a death lets them go)
// and the play display hidden under the pause panel: Resume, Settings, Main menu. Resume puts
// back exactly the time scale and the sound pause that were in force (slow motion included).
// Main menu asks once and then leaves by the town controller's own way back to the menu
// (manager::kemenu); nothing is saved on the way.
//
// No pause while the results panel or the game-over panel is up, or while time is already
// frozen by them: a request then does nothing.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Message.h"

#include <span>

namespace holdout {

struct PauseMenu : ComponentOf<PauseMenu> {
    ObjectRef panel;    // the whole pause screen, hidden
    ObjectRef choices;  // Resume, Settings, Main menu
    ObjectRef confirm;  // "Leave the town? This day will not be saved." with Leave and Stay, hidden
    ObjectRef settings; // the Settings panel, hidden

    void declareReferences(ReferenceList& refs) const override;
    // Escape, Start and the system's focus and background events.
    void onTick() override;
    // The operations the panel's buttons call by name: "pause", "resume", "opensettings",
    // "closesettings", "askleave", "stay", "leave".
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<PauseMenu>> operations();

    // Pauses unless it may not (see above); returns whether the game is paused now.
    bool pause();
    void resume();
    bool paused() const { return paused_; }
    // Whether a pause may start now.
    bool canPause() const;
    void openSettings();
    void closeSettings();
    void askLeave();
    void stay();
    void leave();

private:
    void releaseHolds();
    void show(const ObjectRef& part, bool on) const;
    // Escape or Start on the panel: back out of the open part, or resume.
    void back();

    bool paused_ = false;
    float savedScale_ = 1.f;
    bool savedSoundPaused_ = false;
};

} // namespace holdout
