#pragma once
// Layers 0..31 of scene objects as a bit set, for ray casts and overlap queries.
#include <cstdint>

namespace holdout {

namespace layers {
inline constexpr int defaultLayer = 0;
// Objects on this layer are left out of ray casts unless a mask names it.
inline constexpr int ignoreRaycast = 2;
} // namespace layers

struct LayerMask {
    uint32_t bits = 0;

    constexpr LayerMask() = default;
    // Plain bit masks (as scenes and weapons store them) read as masks.
    constexpr LayerMask(uint32_t mask) : bits(mask) {}

    static constexpr LayerMask of(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(1u << static_cast<unsigned>(layer)) : LayerMask();
    }
    static constexpr LayerMask everything() { return LayerMask(~0u); }
    static constexpr LayerMask nothing() { return LayerMask(); }
    // What a ray cast sees when no mask is given: every layer but "ignore raycast".
    static constexpr LayerMask defaultRaycast() { return ~of(layers::ignoreRaycast); }

    constexpr bool contains(int layer) const { return (bits & of(layer).bits) != 0; }
    constexpr LayerMask operator~() const { return LayerMask(~bits); }
    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a.bits | b.bits); }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return LayerMask(a.bits & b.bits); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) = default;
};

} // namespace holdout
