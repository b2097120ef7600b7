#pragma once
// The game's one seedable source of random numbers.
#include <cstdint>

#include <glm/vec3.hpp>

namespace holdout {

class Random {
public:
    static void seed(uint64_t s);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Real in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    // Real in [0, 1].
    static float value();
    // A point inside the sphere of radius 1.
    static glm::vec3 insideUnitSphere();
};

} // namespace holdout
