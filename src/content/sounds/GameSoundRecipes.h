#pragma once
// How each of the game's sounds is made.
#include "content/sounds/GameSound.h"
#include "platform/audio/SoundRecipe.h"

namespace holdout {

SoundRecipe gameSoundRecipe(GameSound sound);

} // namespace holdout
