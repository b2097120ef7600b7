#pragma once
// A 200 x 200 town for benchmarks: streets every 25 units, two houses and a fence in each of the
// 64 blocks and cars along the streets; about 300 boxes, the same on every run.
#include "platform/core/Math.h"

#include <random>
#include <vector>

namespace holdout::bench {

struct TownBox {
    vec3 foot;       // middle of the base
    vec3 size;
    float yawDegrees;
};

inline constexpr float townSize = 200.f;
inline constexpr float blockPitch = 25.f;
inline constexpr float streetWidth = 8.f;

// The middle of street `i` (0..8), along either axis.
inline float streetLine(int i) { return -townSize * 0.5f + blockPitch * static_cast<float>(i); }

inline std::vector<TownBox> townBoxes() {
    std::minstd_rand rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<TownBox> boxes;
    const float block = blockPitch - streetWidth;
    for (int bx = 0; bx < 8; ++bx)
        for (int bz = 0; bz < 8; ++bz) {
            const vec3 middle(streetLine(bx) + blockPitch * 0.5f, 0.f, streetLine(bz) + blockPitch * 0.5f);
            for (const float side : {-1.f, 1.f})
                boxes.push_back({middle + vec3(side * block * 0.25f, 0.f, uniform(-1.f, 1.f)),
                                 vec3(uniform(5.f, 7.5f), uniform(4.f, 9.f), uniform(6.f, 9.f)), 0.f});
            boxes.push_back({middle + vec3(0.f, 0.f, -block * 0.5f + 0.3f), vec3(block - 1.f, 1.2f, 0.2f), 0.f});
        }
    for (int i = 0; i < 110; ++i) {
        const int street = static_cast<int>(rng() % 7) + 1;
        const float along = uniform(-95.f, 95.f);
        const float lane = (i % 2 ? 1.f : -1.f) * 2.f;
        const bool alongX = i % 3 == 0;
        const vec3 foot = alongX ? vec3(along, 0.f, streetLine(street) + lane) : vec3(streetLine(street) + lane, 0.f, along);
        boxes.push_back({foot, vec3(1.9f, 1.5f, 4.5f), (alongX ? 90.f : 0.f) + uniform(-15.f, 15.f)});
    }
    return boxes;
}

} // namespace holdout::bench
