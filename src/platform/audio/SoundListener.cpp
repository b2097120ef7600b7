/*
 * Ties listeners to the audio system by registering their handle while active, and forwards the
 * global pause to the current engine's audio system; with no current engine, setPause does nothing
 * and pause reports false.
 */
#include "platform/audio/SoundListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace holdout {

void SoundListener::setPause(bool paused) {
    if (Engine* engine = Engine::current()) engine->service<AudioSystem>().setPaused(paused);
}

bool SoundListener::pause() {
    const Engine* engine = Engine::current();
    const AudioSystem* audio = engine ? engine->findService<AudioSystem>() : nullptr;
    return audio && audio->paused();
}

void SoundListener::onActivate() { engine().service<AudioSystem>().addListener(handle()); }

void SoundListener::onDeactivate() {
    if (AudioSystem* audio = engine().findService<AudioSystem>()) audio->removeListener(handle());
}

} // namespace holdout
