#pragma once
// The ears of the scene, usually on the camera: spatial sources are heard relative to its
// object. It also carries the global pause of all sound.
#include "platform/core/Component.h"

namespace holdout {

class SoundListener : public ComponentOf<SoundListener> {
public:
    // Freezes or resumes every sound of the running engine (see AudioSystem::setPaused).
    static void setPause(bool paused);
    static bool pause();

    void onActivate() override;
    void onDeactivate() override;
};

} // namespace holdout
