#pragma once
// The game's scenes by build index: 0 main menu, 1 town, 2 weapon shop.

namespace holdout {

class Engine;

inline constexpr int kMainMenuScene = 0;
inline constexpr int kTownScene = 1;
inline constexpr int kShopScene = 2;

// The town's layout, inside the assets folder.
inline constexpr const char* kTownLayoutFile = "scenes/town.json";

void registerGameScenes(Engine& engine);

} // namespace holdout
