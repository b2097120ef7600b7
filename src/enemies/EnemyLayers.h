#pragma once
// The layers the zombies' senses work with. Zombies' body parts stand on their own layer, so a
// shot's ray meets them and a sight line does not stop at another zombie; the player stands on
// its own layer, so the sight cone finds the player and nothing else.
#include "platform/physics/LayerBits.h"

namespace holdout {

inline constexpr int kZombieLayer = 8;
inline constexpr int kPlayerLayer = 9;
// What blocks a zombie's sight: the ground, houses, fences, cars (the default layer).
inline constexpr LayerBits kSightObstacles = LayerBits::of(layers::defaultLayer);
inline constexpr LayerBits kSightTargets = LayerBits::of(kPlayerLayer);

} // namespace holdout
