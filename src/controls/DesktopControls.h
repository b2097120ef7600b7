#pragma once
// Mouse and keyboard, beside the touch controls (never instead of them). While the town is
// played the mouse is held by the window and its motion is the look input, a pixel of motion
// worth a pixel of drag; the left button is the fire control. W A S D and the arrows walk
// through the named axes the stick falls back on. Keys press the HUD's controls (HudActions):
// E take (held), H heal (held), F interact, R reload, Tab switch weapon, 1 main weapon,
// 2 pistol, right button scope. Escape lets the mouse go; a left click takes it again. None of
// the developer keys (B C Z J K L X Q T) is used.
#include "controls/HudActions.h"
#include "platform/core/Component.h"

namespace holdout {

struct DesktopControls : ComponentOf<DesktopControls> {
    HudButtons buttons;     // the HUD's controls the registry does not name
    float mouseScale = 1.f; // pixels of drag per pixel of mouse motion

    // Reads the mouse and the keys and acts on them.
    void onTick() override;
    // Lets go of every hold and of the mouse.
    void onDeactivate() override;

private:
    HudActions actions_;
    bool letGo_ = false;       // Escape gave the mouse back
    bool ignoreLeft_ = false;  // the click that took the mouse back is not a shot
    bool lookWritten_ = false; // the look input holds mouse motion that must return to zero
};

} // namespace holdout
