#pragma once
// A compass strip at the top centre, under the day text: the player's heading (a window of 120
// degrees with the quarters lettered and a notch at the middle), a marker for each supply box
// of the day still to be taken, by kind (medkit red with a cross, food green, ammunition amber),
// one for the base door (blue), and the distance to the nearest box. A marker goes when its box
// is taken; one outside the window waits, dimmed, at the end nearer to it.
//
// Bearings are read off the ground: 0 is the world's +z, 90 its +x, so a box straight ahead of
// the eye sits under the middle notch and one to the right lies right of it. It reads the boxes
// under the registry's foldersupplypointbaru by their names, and finds the base door as the zone
// of kind "Pintumarkas" once at set-up. Drawn in the GUI pass while `shown` and the setting
// "compass" (on by default) are on, the HUD is up and the game is not lost. It is drawn in the
// HUD's rectangle `place` (the strip, then the distance at its right), which is shown only while
// the strip is, so the HUD's fit keeps the controls clear of it; without one, under the day text.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace holdout {

enum class CompassKind { Medkit, Food, Ammunition, BaseDoor };

struct CompassMark {
    CompassKind kind;
    float bearing;  // from the heading, degrees in (-180, 180], positive to the right
    float distance; // along the ground
    ObjectRef target;
};

struct CompassStrip : ComponentOf<CompassStrip> {
    static constexpr float kHalfWindow = 60.f; // degrees each side of the middle

    bool shown = true;  // with the setting "compass": whether it is drawn
    ObjectRef eye;      // the camera, whose heading is shown
    ObjectRef baseDoor; // found at set-up when unset
    ObjectRef place;    // the HUD's rectangle it is drawn in, or none

    // The heading of the eye, degrees in [0, 360).
    float heading() const;
    // The markers of this moment: the untaken boxes in child order, then the base door.
    std::vector<CompassMark> marks() const;
    // The nearest untaken box's distance, or a negative number when none is left.
    float nearestBox() const;
    // Where a bearing (from the heading) lands on the strip, in screen pixels from its middle,
    // for a strip `halfWidth` pixels each side; beyond the window, at its end.
    static float offsetOf(float bearing, float halfWidth);

    // Whether it is drawn now: `shown` and the setting.
    bool visible() const;

    void onSetUp() override;
    void onTick() override;
    void onGuiPass() override;

private:
    vec3 eyePosition() const;
};

} // namespace holdout
