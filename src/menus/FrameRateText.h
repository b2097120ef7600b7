#pragma once
// The frame rate in a corner while the player's "show frame rate" setting is on: frames per
// second of real time, written twice a second.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Text;

struct FrameRateText : ComponentOf<FrameRateText> {
    ObjectRef display; // shown while the setting is on; its Text gets the figure
    Ref<Text> text;

    void onTick() override;

private:
    int frames_ = 0;
    double seconds_ = 0.0;
};

} // namespace holdout
