#pragma once
// Turns gathered scene geometry into navigation mesh tiles (Recast, then Detour's tile format).
// Touches nothing but its arguments, so it may run on a worker thread.
#include "platform/core/Math.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshSettings.h"

#include <atomic>
#include <memory>
#include <vector>

namespace holdout {

// Tile data as Detour allocates it; freed with Detour's allocator.
struct TileDataFree {
    void operator()(unsigned char* data) const;
};
using TileData = std::unique_ptr<unsigned char, TileDataFree>;

struct NavMeshTile {
    int x = 0, z = 0;
    int polygons = 0;
    TileData data;
    int size = 0;
    bool oversized = false;
};

struct NavMeshTiles {
    vec3 origin{0.f};
    float tileWidth = 0.f;
    int tilesX = 0, tilesZ = 0;
    std::vector<NavMeshTile> tiles;
    bool cancelled = false;
    int oversizedTiles = 0; // tiles left out for having more vertices than a tile can hold
    double milliseconds = 0.0;
};

// Builds every tile of the geometry's bounds, with as many threads as the settings ask (the
// caller's among them). Stops early, with `cancelled` set, once `cancel` becomes true.
NavMeshTiles buildNavMeshTiles(const NavGeometry& geometry, const NavMeshSettings& settings,
                               const std::atomic<bool>& cancel);

} // namespace holdout
