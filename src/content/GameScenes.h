#pragma once
// The game's scenes, registered under their build indices (state/SceneIndex.h).
#include "state/SceneIndex.h"

namespace holdout {

class Engine;

// The town's layout, inside the assets folder.
inline constexpr const char* kTownLayoutFile = "scenes/town.json";

// Registers the main menu, the town, the shop and the sample range with the engine's scene list.
void registerGameScenes(Engine& engine);

} // namespace holdout
