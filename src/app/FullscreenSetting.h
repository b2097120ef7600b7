#pragma once
// The full screen is one of the player's settings ("fullscreen" in settings.json): F11 or
// Alt+Enter flips it, and so it is kept for the next start; the window follows the setting
// whatever changed it (those keys, Reset to defaults, --set fullscreen=true, --fullscreen).
// A switch the system refuses is not tried again until the setting changes.
#include <optional>

namespace holdout {

class GameSettings;
class Window;

class FullscreenSetting {
public:
    // Once a frame, after the window's events are pumped.
    void follow(Window& window, GameSettings& settings);

private:
    std::optional<bool> tried_; // what the window was last told
};

} // namespace holdout
