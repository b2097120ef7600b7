#include "controls/playerlook.h"

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "state/nilaiplayer.h"

#include <algorithm>

namespace holdout {

Transform& playerlook::pitched() const {
    SceneObject* head = kepala.get();
    return head ? head->transform() : transform();
}

void playerlook::onSetUp() {
    const vec3 own = pitched().localAngles();
    xaxisclamp = std::clamp(wrapAngle(own.x), -kPitchLimit, kPitchLimit);
    restYaw_ = own.y;
}

void playerlook::onTick() {
    // Raw pixels of this frame: a faster finger turns further, whatever the frame rate.
    const float dy = (invertVertical ? -nilaiplayer.inputany : nilaiplayer.inputany) / 100.f * mousesensitivity;
    const float dx = nilaiplayer.inputanx / 100.f * mousesensitivity;

    // The pitch is ours alone: kept in xaxisclamp and written, never read back from the
    // transform, so nothing that tilts the camera for a moment can carry it past the limit.
    xaxisclamp = std::clamp(xaxisclamp - dy, -kPitchLimit, kPitchLimit);
    pitched().setLocalAngles({xaxisclamp, restYaw_, 0.f});

    if (SceneObject* body = player.get()) {
        Transform& t = body->transform();
        const vec3 e = t.angles();
        t.setAngles({e.x, e.y + dx, e.z});
    }
}

} // namespace holdout
