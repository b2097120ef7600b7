#pragma once
// A short shake of the first-person camera: while shouldshake is up, every physics step tilts
// kamera upwards by a random 0..power degrees from its rest angles, and when the shake's time
// is out the camera goes back to them and the flag drops. Only the pitch is shaken, and never
// past looking straight up. Nothing in the game raises the flag; the scene does.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace holdout {

struct playershake : ComponentOf<playershake> { // player shake
    bool shouldshake = false;      // the request; dropped when the shake is over
    float power = 0.7f;            // largest upward tilt of one jolt, degrees
    float duration = 1.f;          // time left of this shake; reloaded from initialduration
    ObjectRef kamera;              // the object whose local angles are shaken (kamera: camera)
    float slowdownamount = 1.f;    // how fast both countdowns run, times the step
    vec3 startpos{0.f};            // the rest angles the jolts are added to, degrees
    vec3 arah{0.f};                // the current jolt: (tilt, 0, 0) (arah: direction)
    float initialduration = 1.f;   // length of one shake, seconds
    float normalizeduration = 0.f; // how often the rest angles are taken again during a shake
    float duration2 = -1.f;        // until the next taking of the rest angles; -1 between shakes

    // One step of the shake, when one is asked for.
    void onPhysicsStep() override;
    void declareReferences(ReferenceList& refs) const override;

private:
    // The jolt's pitch, held so the view never tips over beyond straight up.
    float limitedPitch(const Transform& camera, float localPitch) const;
};

} // namespace holdout
