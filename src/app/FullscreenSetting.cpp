/*
 * Carries the window's fullscreen requests into the setting, then the setting to the window.
 */
#include "app/FullscreenSetting.h"

#include "platform/input/Window.h"
#include "settings/GameSettings.h"

namespace holdout {

void FullscreenSetting::follow(Window& window, GameSettings& settings) {
    // An even number of asks in one frame cancels out.
    if (window.takeFullscreenAsks() % 2 == 1) settings.change("fullscreen", settings.on("fullscreen") ? 0.f : 1.f);
    const bool wanted = settings.on("fullscreen");
    if (tried_ == wanted) return;
    // Noted before the attempt, so a refused switch is not repeated every frame.
    tried_ = wanted;
    if (window.fullscreen() != wanted) window.setFullscreen(wanted);
}

} // namespace holdout
