#pragma once
// The start of a body part when a round meets it: a small turn of that part's joint away from
// the shot, over and gone in a moment, laid on top of whatever clip the figure plays (it is not a
// clip of its own and changes no animation state). One flinch at a time; a new hit takes over.
//
// How it stays additive: the animation writes the pose after the frame ticks and before the late
// ticks, so the flinch adds its turn in the late tick (after the pose, before drawing) and takes
// it off again in the GUI pass (after drawing), so the physics steps of the next frame, and the
// shots they cast, meet the part at rest: the flinch is seen, never felt. A joint no clip drives
// gets its own rest back the same way. (Every figure of a crowd has one, idle nearly always: it
// keeps to those two passes of the frame.)
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace holdout {

struct HitFlinch : ComponentOf<HitFlinch> {
    float seconds = 0.15f; // how long a flinch lasts
    float degrees = 14.f;  // the largest turn, halfway through

    // Starts a flinch of `part` (a joint of this figure), turning it along `travel`, the
    // direction the round flew.
    void flinch(SceneObject& part, const vec3& travel);

    // The part flinching now, or none.
    SceneObject* part() const { return part_.get(); }
    // The turn laid on the part for the last frame drawn, in degrees (0 when none).
    float turnNow() const { return running_ ? appliedDegrees_ : 0.f; }

    void onLateTick() override;
    void onGuiPass() override;
    void onDeactivate() override;

private:
    void takeOff();

    ObjectRef part_;
    vec3 axis_{1.f, 0.f, 0.f}; // in the world
    float age_ = 0.f;
    bool running_ = false;
    bool applied_ = false;
    float appliedDegrees_ = 0.f;
    quat rest_ = identityQuat(); // the part's local rotation under the turn
};

} // namespace holdout
