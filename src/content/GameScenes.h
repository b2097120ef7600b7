#pragma once
// The game's three scenes, registered under their build indices (state/SceneIndex.h).
#include "state/SceneIndex.h"

namespace holdout {

class Engine;

// Registers the main menu, the town and the shop with the engine's scene list.
void registerGameScenes(Engine& engine);

} // namespace holdout
