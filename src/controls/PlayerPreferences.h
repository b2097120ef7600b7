#pragma once
// The player's settings in the town, applied at once and again whenever one changes: look speed
// for each device (touch feeds the town controller's sensitivitynormal, which the look and the
// scope read; the mouse and the pad scale what they feed the look), inverted vertical look, and
// the HUD's scale, opacity and hand (left-handed: the stick and heal on the right, fire and the
// weapon controls on the left, each mirrored about the screen's middle).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace holdout {

class Canvas;
struct DesktopControls;
struct PadControls;
struct playerlook;

struct PlayerPreferences : ComponentOf<PlayerPreferences> {
    Ref<Canvas> hud;                  // the HUD's canvas: its fit's scale
    ObjectRef display;                // the play display with its WidgetGroup: its opacity
    std::vector<ObjectRef> handed;    // the controls that change sides for a left hand
    Ref<playerlook> look;
    Ref<DesktopControls> desktop;
    Ref<PadControls> pad;

    void onSetUp() override;
    // Follows the settings' revision; the first tick comes after every control's own set-up.
    void onTick() override;

    // The pad's and the mouse's look at the factor 1.
    float padLookSpeed = 1200.f;
    float mouseScale = 1.f;

private:
    void apply();
    bool mirrored_ = false;
    bool applied_ = false;
    uint64_t revision_ = 0;
};

// Mirrors a widget's place about its parent's vertical middle (anchors, pivot and offset).
class WidgetRect;
void mirrorSideways(WidgetRect& rect);

} // namespace holdout
