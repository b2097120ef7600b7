#pragma once
// Layers 0..31 of scene objects as a bit set, for ray casts and overlap queries.
#include <cstdint>

namespace holdout {

namespace layers {
inline constexpr int defaultLayer = 0;
// Objects on this layer are left out of ray casts unless a mask names it.
inline constexpr int ignoreRaycast = 2;
} // namespace layers

struct LayerBits {
    uint32_t bits = 0;

    constexpr LayerBits() = default;
    // Plain bit masks (as scenes and weapons store them) read as masks.
    constexpr LayerBits(uint32_t mask) : bits(mask) {}

    static constexpr LayerBits of(int layer) {
        return layer >= 0 && layer < 32 ? LayerBits(1u << static_cast<unsigned>(layer)) : LayerBits();
    }
    static constexpr LayerBits everything() { return LayerBits(~0u); }
    static constexpr LayerBits nothing() { return LayerBits(); }
    // What a ray cast sees when no mask is given: every layer but "ignore raycast".
    static constexpr LayerBits defaultRaycast() { return ~of(layers::ignoreRaycast); }

    constexpr bool contains(int layer) const { return (bits & of(layer).bits) != 0; }
    constexpr LayerBits operator~() const { return LayerBits(~bits); }
    friend constexpr LayerBits operator|(LayerBits a, LayerBits b) { return LayerBits(a.bits | b.bits); }
    friend constexpr LayerBits operator&(LayerBits a, LayerBits b) { return LayerBits(a.bits & b.bits); }
    friend constexpr bool operator==(LayerBits a, LayerBits b) = default;
};

} // namespace holdout
