#pragma once
// The first day of a new game teaches the day in three short hints, one at a time, each shown
// until it is done: find the boxes on the compass (done on reaching a box), hold the take button
// at a box (done when a box opens), and end the day at the base door (done when the results
// panel comes up). Once the last is done they never show again, in this game or a later one
// (the settings' "hints_done", beside the save); on any later day they do not show at all.
//
// The hints name the buttons by the labels the HUD gives them, handed over when the town is
// built. Drawn in the GUI pass on a plate below the notices, while the HUD is up: in the HUD's
// rectangle `place` when there is one, shown only while a hint is, so the HUD's fit keeps the
// controls clear of it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <string>

namespace holdout {

struct FirstDayHints : ComponentOf<FirstDayHints> {
    std::string takeLabel = "TAKE";         // the take button's label
    std::string interactLabel = "INTERACT"; // the interact button's label
    ObjectRef place;                        // the HUD's rectangle for the plate, or none

    // The hint showing now (0, 1 or 2), or -1 when none shows.
    int step() const { return step_; }
    // The text of the hint showing now, or empty.
    std::string text() const;

    void onSetUp() override;
    void onTick() override;
    void onGuiPass() override;

private:
    void showPlace(); // the place is shown while a hint is
    bool aBoxOpened() const;

    int step_ = -1;
};

} // namespace holdout
