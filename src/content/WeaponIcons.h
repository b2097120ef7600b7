#pragma once
// Weapon silhouettes for the shop and the town's HUD, drawn into small textures at start.
#include <memory>

namespace holdout {

struct Texture2D;

// 0 rifle, 1 shotgun, 2 sniper rifle, 3 pistol (the slots of the weapon list).
std::shared_ptr<const Texture2D> weaponIcon(int weapon);

} // namespace holdout
