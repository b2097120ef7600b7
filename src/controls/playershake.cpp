/*
 * Plays a camera shake on the physics step with two countdowns: duration ends the shake, duration2
 * tells when startpos is due to be taken again. Each step refreshes startpos if due, then either
 * writes a limited jolt on top of it or restores it and reloads both countdowns for the next
 * request.
 */
#include "controls/playershake.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/ReferenceList.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace holdout {

void playershake::onPhysicsStep() {
    if (!shouldshake) return;
    SceneObject* camera = kamera.get();
    if (!camera) return;
    Transform& t = camera->transform();
    const float step = engine().time().stepLength() * slowdownamount;

    if (duration2 > 0.f) {
        duration2 -= step;
    } else {
        // duration2 is -1 between shakes, so a shake's first step records the rest angles before
        // any jolt is added.
        startpos = t.localAngles();
        duration2 = normalizeduration;
    }

    if (duration > 0.f) {
        // A negative pitch lifts the view: every jolt is upwards.
        const float x = (Random::insideUnitSphere() * power).x;
        arah = vec3(-std::abs(x), 0.f, 0.f);
        const vec3 jolted = startpos + arah;
        t.setLocalAngles({limitedPitch(t, jolted.x), jolted.y, jolted.z});
        duration -= step;
    } else {
        shouldshake = false;
        duration = initialduration;
        t.setLocalAngles(startpos);
        duration2 = -1.f;
    }
}

float playershake::limitedPitch(const Transform& camera, float localPitch) const {
    const SceneObject* parent = camera.object().parent();
    if (!parent) return std::max(wrapAngle(localPitch), -90.f);
    // The pitch the camera hangs at (positive looks down), from its parent's facing.
    const vec3 facing = parent->transform().forward();
    const float parentPitch = glm::degrees(std::asin(std::clamp(-facing.y, -1.f, 1.f)));
    // With the parent looking 30 degrees up, facing.y is 0.5 and parentPitch -30, so the local
    // pitch stops at -60.
    return std::max(wrapAngle(localPitch), -90.f - parentPitch);
}

void playershake::declareReferences(ReferenceList& refs) const { refs.require("kamera", kamera); }

} // namespace holdout
