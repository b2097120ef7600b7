/*
 * Counts frames and sums real time while the setting is on, and writes their rounded quotient each
 * time half a second has gathered.
 */
#include "menus/FrameRateText.h"

#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "settings/GameSettings.h"

#include <cmath>
#include <string>

namespace holdout {

void FrameRateText::onTick() {
    const GameSettings* settings = settingsOf(engine());
    const bool on = settings && settings->on("show_fps");
    if (SceneObject* d = display.get(); d && d->activeFlag() != on) d->setActive(on);
    if (!on) return;
    ++frames_;
    seconds_ += engine().time().realDelta();
    if (seconds_ < 0.5) return;
    // 31 frames in 0.52 s give 59.6, written as "60 fps".
    if (Text* t = text.get()) t->setText(std::to_string(static_cast<int>(std::lround(frames_ / seconds_))) + " fps");
    frames_ = 0;
    seconds_ = 0.0;
}

} // namespace holdout
