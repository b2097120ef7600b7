#pragma once
// Weapon silhouettes for the shop, drawn into small textures at start.
#include <memory>

namespace holdout {

struct Texture2D;

// 0 rifle, 1 shotgun, 2 sniper rifle.
std::shared_ptr<const Texture2D> weaponIcon(int weapon);

} // namespace holdout
