/*
 * Keeps the hints-done flag among the settings; without a settings service it reads as not done
 * and marking it does nothing.
 */
#include "content/GuideState.h"

#include "platform/core/Engine.h"
#include "settings/GameSettings.h"

namespace holdout {

bool GuideState::hintsDone(const Engine& engine) {
    const GameSettings* settings = settingsOf(engine);
    return settings && settings->on(kHintsDone);
}

void GuideState::markHintsDone(Engine& engine) {
    GameSettings* settings = engine.findService<GameSettings>();
    // A flag already on is left alone, so repeated calls make no further change.
    if (settings && !settings->on(kHintsDone)) settings->change(kHintsDone, 1.f);
}

} // namespace holdout
