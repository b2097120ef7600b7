/*
 * Draws the game's random numbers from one generator shared by the whole process. Integers, floats
 * and points all advance the same state, so an extra draw anywhere shifts what later callers get.
 * Until a seed is given, a fixed one applies, and each run starts the same sequence.
 */
#include "platform/core/Random.h"

#include <glm/geometric.hpp>

namespace holdout {
namespace {

// xoshiro256** seeded through splitmix64: fast, and the same sequence on every platform.
struct Xoshiro {
    uint64_t s[4];

    // Advances x through the reference, so the four calls made by seed() yield different state
    // words from a single number.
    static uint64_t splitmix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void seed(uint64_t v) {
        for (auto& word : s) word = splitmix(v);
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next() {
        const uint64_t result = rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Xoshiro& source() {
    static Xoshiro x = [] {
        Xoshiro r{};
        r.seed(0x5EEDull);
        return r;
    }();
    return x;
}

} // namespace

void Random::seed(uint64_t s) { source().seed(s); }

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, as the distance between two ints may not fit an int. For
    // range(-2, 3) the span is 5, the remainder 0 to 4, and the result -2 to 2.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Modulo of 64 random bits: the bias is far below anything a game could notice.
    const uint64_t r = source().next() % span;
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reaches both ends of [0, 1].
    return static_cast<float>(source().next() >> 40) / static_cast<float>((1u << 24) - 1u);
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

// Draws points in the enclosing cube until one lies within the sphere, which keeps them evenly
// spread. About 52% pass (pi/6), so the number of draws used varies.
glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        const glm::vec3 p(range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

} // namespace holdout
