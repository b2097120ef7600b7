#pragma once
// Tells the player their game is not being saved: a line across the top of the screen, above
// every other widget, shown while the save system has a problem and gone once a save succeeds.
// Every scene has one. It only reads the save system's status; it saves nothing itself.
#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace holdout {

class Text;

struct SaveProblemNotice : ComponentOf<SaveProblemNotice> {
    ObjectRef panel; // shown exactly while there is a problem
    Ref<Text> message;

    // What the player reads for a problem.
    static std::string noticeText(std::string_view reason);

    // Saves happen in set-ups, frame ticks and pointer events; the late tick sees them all
    // before the frame is drawn.
    void onSetUp() override;
    void onLateTick() override;

private:
    void refresh();
};

} // namespace holdout
