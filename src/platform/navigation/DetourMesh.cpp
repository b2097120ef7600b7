#include "platform/navigation/DetourMesh.h"

#include "platform/core/Log.h"

#include <DetourCommon.h>

#include <algorithm>
#include <vector>

namespace holdout {
namespace {

int bitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

constexpr int queryNodes = 4096;

} // namespace

std::unique_ptr<DetourMesh> DetourMesh::create(NavMeshTiles& tiles) {
    // Detour divides by the tile width to find a point's tile: a width of 0 (what an empty build
    // leaves) turns every query into an infinite tile index, whose conversion to int is undefined
    // and on some CPUs walks a loop over every int. No tiles or no usable width: no mesh at all.
    if (tiles.tiles.empty() || !std::isfinite(tiles.tileWidth) || !(tiles.tileWidth > 0.f) || !isFinite(tiles.origin)) {
        tiles.tiles.clear();
        return nullptr;
    }
    std::unique_ptr<DetourMesh> made(new DetourMesh());
    int maxPolys = 1;
    for (const NavMeshTile& t : tiles.tiles) maxPolys = std::max(maxPolys, t.polygons);
    // A polygon reference packs tile, polygon and a salt of at least 10 bits into 32.
    const int tileBits = bitsFor(std::max(1, tiles.tilesX * tiles.tilesZ));
    const int polyBits = bitsFor(maxPolys);
    if (tileBits + polyBits > 22) {
        Log::warning("the navigation mesh has too many tiles or polygons per tile; use larger cells or tiles");
        return nullptr;
    }
    dtNavMeshParams params{};
    dtVcopy(params.orig, &tiles.origin.x);
    params.tileWidth = tiles.tileWidth;
    params.tileHeight = tiles.tileWidth;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    made->mesh_ = dtAllocNavMesh();
    made->query_ = dtAllocNavMeshQuery();
    if (!made->mesh_ || !made->query_ || dtStatusFailed(made->mesh_->init(&params))) return nullptr;
    for (NavMeshTile& t : tiles.tiles) {
        if (dtStatusFailed(made->mesh_->addTile(t.data.get(), t.size, DT_TILE_FREE_DATA, 0, nullptr))) continue;
        t.data.release(); // the mesh owns it now
        ++made->tiles_;
        made->polygons_ += t.polygons;
    }
    tiles.tiles.clear();
    if (made->tiles_ == 0) return nullptr; // not one tile fitted
    if (dtStatusFailed(made->query_->init(made->mesh_, queryNodes))) return nullptr;
    return made;
}

DetourMesh::~DetourMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

dtQueryFilter DetourMesh::filterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

std::optional<NavSample> DetourMesh::nearest(const vec3& point, const vec3& extents, const dtQueryFilter& filter) const {
    dtPolyRef ref = 0;
    float found[3];
    // Detour reports success with no polygon when the box meets none, and leaves the point as is.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &extents.x, &filter, &ref, found)) || !ref) return std::nullopt;
    return NavSample{ref, vec3(found[0], found[1], found[2])};
}

std::optional<NavHit> DetourMesh::sample(const vec3& point, float maxDistance, int areaMask) const {
    if (!(maxDistance > 0.f) || (areaMask & 0xffff) == 0 || !isFinite(point)) return std::nullopt;
    // Far beyond any town; keeps Detour's tile arithmetic in range for huge distances.
    constexpr float searchLimit = 1.0e5f;
    const std::optional<NavSample> found = nearest(point, vec3(std::min(maxDistance, searchLimit)), filterFor(areaMask));
    if (!found) return std::nullopt;
    // The search box reaches further along its diagonals than the distance asked for.
    const float distance = glm::distance(point, found->position);
    if (distance > maxDistance) return std::nullopt;
    unsigned char area = 0;
    mesh_->getPolyArea(found->polygon, &area);
    return NavHit{found->position, distance, std::max(0, area - 1)};
}

std::optional<std::vector<vec3>> DetourMesh::findPath(const vec3& from, const vec3& to, float reach,
                                                      int areaMask) const {
    const std::optional<NavHit> start = sample(from, reach, areaMask);
    const std::optional<NavHit> end = sample(to, reach, areaMask);
    if (!start || !end) return std::nullopt;
    const dtQueryFilter filter = filterFor(areaMask);
    const vec3 tight(0.05f, 0.5f, 0.05f);
    const std::optional<NavSample> a = nearest(start->position, tight, filter);
    const std::optional<NavSample> b = nearest(end->position, tight, filter);
    if (!a || !b) return std::nullopt;
    constexpr int maxPolygons = 4096;
    std::vector<dtPolyRef> corridor(maxPolygons);
    int count = 0;
    const dtStatus status = query_->findPath(a->polygon, b->polygon, &a->position.x, &b->position.x, &filter,
                                             corridor.data(), &count, maxPolygons);
    // A partial way ends at the polygon nearest the goal that can be reached: that is no way there.
    if (dtStatusFailed(status) || (status & DT_PARTIAL_RESULT) || count == 0 || corridor[count - 1] != b->polygon)
        return std::nullopt;
    std::vector<float> corners(static_cast<size_t>(maxPolygons) * 3);
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(&a->position.x, &b->position.x, corridor.data(), count, corners.data(),
                                                nullptr, nullptr, &cornerCount, maxPolygons)))
        return std::nullopt;
    std::vector<vec3> out;
    out.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) out.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    return out;
}

std::optional<float> DetourMesh::pathLength(const vec3& from, const vec3& to, float reach, int areaMask) const {
    const std::optional<std::vector<vec3>> corners = findPath(from, to, reach, areaMask);
    if (!corners) return std::nullopt;
    float length = 0.f;
    for (size_t i = 1; i < corners->size(); ++i) length += glm::distance((*corners)[i - 1], (*corners)[i]);
    return length;
}

} // namespace holdout
