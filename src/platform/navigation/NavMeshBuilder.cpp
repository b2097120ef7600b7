#include "platform/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <limits>
#include <mutex>
#include <thread>

namespace holdout {

void TileDataFree::operator()(unsigned char* data) const { dtFree(data); }

namespace {

struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// The build never reaches further than this from the world's centre on either axis: geometry
// past it is left out, so no scene, however large its ground, asks for more than
// (2 * 1024 / tile width)^2 tiles, and every tile number and cell count stays a small int.
constexpr float kMostBuildExtent = 1024.f;

// A point further out than this is no geometry but a fault; Recast's cell numbers from it would
// not fit an int.
constexpr float kMostVertexReach = 1.0e6f;

bool within(const vec2& v, float reach) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::abs(v.x) <= reach && std::abs(v.y) <= reach;
}

bool finite(const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Tiles along one axis of [low, high], at least one.
int tilesAlong(float low, float high, float tileWidth) {
    const double most = std::ceil(2.0 * kMostBuildExtent / tileWidth) + 1.0;
    return static_cast<int>(std::clamp(std::ceil((static_cast<double>(high) - low) / tileWidth), 1.0, most));
}

// The part of the build that is the same for every tile.
struct TileJob {
    const NavGeometry& geometry;
    const NavMeshSettings& settings;
    rcConfig config{};
    vec3 origin{0.f};
    float tileWidth = 0.f;
    std::vector<vec4> triangleBounds; // min x, min z, max x, max z
};

rcConfig baseConfig(const NavMeshSettings& s, const vec3& low, const vec3& high) {
    rcConfig c{};
    c.cs = std::max(0.01f, s.cellSize);
    c.ch = std::max(0.01f, s.cellHeight);
    c.walkableSlopeAngle = std::clamp(s.maxSlope, 0.f, 90.f);
    c.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / c.ch)));
    c.walkableClimb = std::max(0, static_cast<int>(std::floor(s.maxClimb / c.ch)));
    c.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / c.cs)));
    c.maxEdgeLen = static_cast<int>(12.f / c.cs);
    c.maxSimplificationError = 1.3f;
    // Islands under 2 square units are dropped; regions under 20 are merged into neighbours.
    c.minRegionArea = static_cast<int>(std::ceil(2.f / (c.cs * c.cs)));
    c.mergeRegionArea = static_cast<int>(std::ceil(20.f / (c.cs * c.cs)));
    c.maxVertsPerPoly = 6;
    c.tileSize = std::clamp(s.tileSize, 16, 1024);
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.width;
    c.detailSampleDist = c.cs * 6.f;
    c.detailSampleMaxError = c.ch;
    // Room above the highest surface for an agent standing on it.
    c.bmin[1] = low.y - s.agentHeight;
    c.bmax[1] = high.y + s.agentHeight;
    return c;
}

bool overlaps(const vec4& box, float minX, float minZ, float maxX, float maxZ) {
    return box.x <= maxX && box.z >= minX && box.y <= maxZ && box.w >= minZ;
}

// Recast's steps for one tile; an empty result is a tile with nothing walkable.
NavMeshTile buildTile(const TileJob& job, int tx, int tz, rcContext& ctx) {
    NavMeshTile out;
    out.x = tx;
    out.z = tz;
    const NavGeometry& g = job.geometry;
    rcConfig c = job.config;
    c.bmin[0] = job.origin.x + tx * job.tileWidth - c.borderSize * c.cs;
    c.bmin[2] = job.origin.z + tz * job.tileWidth - c.borderSize * c.cs;
    c.bmax[0] = job.origin.x + (tx + 1) * job.tileWidth + c.borderSize * c.cs;
    c.bmax[2] = job.origin.z + (tz + 1) * job.tileWidth + c.borderSize * c.cs;

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (size_t i = 0; i < g.areas.size(); ++i) {
        if (!overlaps(job.triangleBounds[i], c.bmin[0], c.bmin[2], c.bmax[0], c.bmax[2])) continue;
        const auto first = g.triangles.begin() + static_cast<std::ptrdiff_t>(i * 3);
        tris.insert(tris.end(), first, first + 3);
        areas.push_back(g.areas[i]);
    }
    if (std::none_of(areas.begin(), areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) return out;

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return out;
    const int nverts = static_cast<int>(g.vertices.size() / 3);
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nverts, tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, c.walkableClimb))
        return out;
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf)) return out;
    solid.reset();

    // Obstacles are cut out before the erosion, so agents keep their radius away from them too.
    std::vector<float> outline;
    for (const NavGeometry::Footprint& f : g.footprints) {
        if (f.min.x > c.bmax[0] || f.max.x < c.bmin[0] || f.min.y > c.bmax[2] || f.max.y < c.bmin[2]) continue;
        if (!within(f.min, kMostVertexReach) || !within(f.max, kMostVertexReach) ||
            !within(vec2(f.minY, f.maxY), kMostVertexReach))
            continue;
        outline.clear();
        for (const vec2& p : f.outline) outline.insert(outline.end(), {p.x, f.minY, p.y});
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(f.outline.size()),
                             f.minY - job.settings.maxClimb, f.maxY + c.ch, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return out;
    if (!rcBuildDistanceField(&ctx, *chf)) return out;
    if (!rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea)) return out;

    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours)) return out;
    if (contours->nconts == 0) return out;
    std::unique_ptr<rcPolyMesh, PolyMeshFree> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *mesh)) return out;
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *detail))
        return out;
    if (mesh->npolys == 0) return out;
    if (mesh->nverts >= 0xffff) {
        out.oversized = true;
        return out;
    }

    // Area a (1..16) travels as flag bit a - 1, which is what area masks select.
    for (int i = 0; i < mesh->npolys; ++i)
        mesh->flags[i] = mesh->areas[i] == RC_NULL_AREA ? 0 : static_cast<unsigned short>(1u << (mesh->areas[i] - 1));

    // Recast puts a walkable surface on top of the voxel holding it, one cell above a flat floor;
    // lower the tile by that cell so agents stand on the geometry.
    for (int i = 0; i < detail->nverts; ++i) detail->verts[i * 3 + 1] -= c.ch;

    dtNavMeshCreateParams p{};
    p.verts = mesh->verts;
    p.vertCount = mesh->nverts;
    p.polys = mesh->polys;
    p.polyAreas = mesh->areas;
    p.polyFlags = mesh->flags;
    p.polyCount = mesh->npolys;
    p.nvp = mesh->nvp;
    p.detailMeshes = detail->meshes;
    p.detailVerts = detail->verts;
    p.detailVertsCount = detail->nverts;
    p.detailTris = detail->tris;
    p.detailTriCount = detail->ntris;
    p.walkableHeight = job.settings.agentHeight;
    p.walkableRadius = job.settings.agentRadius;
    p.walkableClimb = job.settings.maxClimb;
    p.tileX = tx;
    p.tileY = tz;
    rcVcopy(p.bmin, mesh->bmin);
    rcVcopy(p.bmax, mesh->bmax);
    p.bmin[1] -= c.ch;
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return out;
    out.data.reset(data);
    out.size = size;
    out.polygons = mesh->npolys;
    return out;
}

int buildThreadCount(const NavMeshSettings& s) {
    if (s.buildThreads > 0) return s.buildThreads;
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(hardware - 1, 1, 4);
}

} // namespace

NavMeshTiles buildNavMeshTiles(const NavGeometry& geometry, const NavMeshSettings& settings,
                               const std::atomic<bool>& cancel) {
    const auto started = std::chrono::steady_clock::now();
    NavMeshTiles result;
    if (geometry.empty()) return result;

    const vec3 low = glm::clamp(geometry.min, vec3(-kMostBuildExtent), vec3(kMostBuildExtent));
    const vec3 high = glm::clamp(geometry.max, vec3(-kMostBuildExtent), vec3(kMostBuildExtent));
    if (!finite(low) || !finite(high) || low.x > high.x || low.y > high.y || low.z > high.z) return result;
    TileJob job{geometry, settings, baseConfig(settings, low, high), low, 0.f, {}};
    job.tileWidth = static_cast<float>(job.config.tileSize) * job.config.cs;
    // Cells of no finite size, or bounds out of range, cut no tiles: the mesh stays empty.
    if (!std::isfinite(job.tileWidth) || !std::isfinite(job.config.ch) || !finite(geometry.min) ||
        !finite(geometry.max))
        return result;
    result.origin = job.origin;
    result.tileWidth = job.tileWidth;
    result.tilesX = tilesAlong(low.x, high.x, job.tileWidth);
    result.tilesZ = tilesAlong(low.z, high.z, job.tileWidth);

    // A triangle with a point that is not a finite number, or absurdly far, touches no tile.
    const vec4 none(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest());
    job.triangleBounds.reserve(geometry.areas.size());
    for (size_t i = 0; i < geometry.areas.size(); ++i) {
        vec4 b = none;
        bool usable = true;
        for (size_t k = 0; k < 3; ++k) {
            const float* v = &geometry.vertices[static_cast<size_t>(geometry.triangles[i * 3 + k]) * 3];
            usable = usable && std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]) &&
                     std::abs(v[0]) <= kMostVertexReach && std::abs(v[1]) <= kMostVertexReach &&
                     std::abs(v[2]) <= kMostVertexReach;
            b = vec4(std::min(b.x, v[0]), std::min(b.y, v[2]), std::max(b.z, v[0]), std::max(b.w, v[2]));
        }
        job.triangleBounds.push_back(usable ? b : none);
    }

    // Tiles are handed out one at a time to however many threads run. Both counts are bounded
    // (tilesAlong), so their product fits an int.
    const int tileCount = result.tilesX * result.tilesZ;
    std::atomic<int> next{0};
    std::mutex resultMutex;
    auto work = [&] {
        rcContext ctx(false);
        for (int i = next++; i < tileCount && !cancel.load(std::memory_order_relaxed); i = next++) {
            NavMeshTile tile = buildTile(job, i % result.tilesX, i / result.tilesX, ctx);
            if (!tile.data && !tile.oversized) continue;
            const std::lock_guard lock(resultMutex);
            if (tile.oversized)
                ++result.oversizedTiles;
            else
                result.tiles.push_back(std::move(tile));
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::min(buildThreadCount(settings), tileCount); ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    // Threads finish tiles in any order; keep the mesh the same from run to run.
    std::sort(result.tiles.begin(), result.tiles.end(),
              [](const NavMeshTile& a, const NavMeshTile& b) { return a.z < b.z || (a.z == b.z && a.x < b.x); });

    result.cancelled = cancel.load();
    result.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return result;
}

} // namespace holdout
