#pragma once
// The ears of the scene, usually on the camera: spatial sources are heard relative to its
// object. It also carries the global pause of all sound.
#include "platform/core/Component.h"

namespace holdout {

class AudioListener : public Behaviour<AudioListener> {
public:
    // Freezes or resumes every sound of the running engine (see AudioSystem::setPaused).
    static void setPause(bool paused);
    static bool pause();

    void onEnable() override;
    void onDisable() override;
};

} // namespace holdout
