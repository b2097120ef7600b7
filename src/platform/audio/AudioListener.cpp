/*
 * Registers the listener's handle with the audio system while it is enabled, and passes the global
 * pause on to that system, which holds the paused state itself.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace holdout {

void AudioListener::setPause(bool paused) {
    if (Engine* engine = Engine::current()) engine->service<AudioSystem>().setPaused(paused);
}

// Without a running engine or an audio system the answer is false.
bool AudioListener::pause() {
    const Engine* engine = Engine::current();
    const AudioSystem* audio = engine ? engine->findService<AudioSystem>() : nullptr;
    return audio && audio->paused();
}

void AudioListener::onEnable() { engine().service<AudioSystem>().addListener(handle()); }

void AudioListener::onDisable() {
    if (AudioSystem* audio = engine().findService<AudioSystem>()) audio->removeListener(handle());
}

} // namespace holdout
