#pragma once
// The built navigation mesh in Detour's form, with the query object the main thread uses on it.
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshSettings.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace holdout {

inline bool isFinite(const vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A point found on the mesh and the polygon it lies on; a search that finds nothing gives none
// of these, never a zero reference with a position left over.
struct NavSample {
    dtPolyRef polygon = 0;
    vec3 position{0.f};
};

class DetourMesh {
public:
    // Takes the tiles over; none when they do not fit a mesh, when there are none, or when their
    // tile width is not a positive finite size (every query on such a mesh finds nothing).
    static std::unique_ptr<DetourMesh> create(NavMeshTiles& tiles);
    ~DetourMesh();
    DetourMesh(const DetourMesh&) = delete;
    DetourMesh& operator=(const DetourMesh&) = delete;

    dtNavMesh& navMesh() { return *mesh_; }
    dtNavMeshQuery& query() { return *query_; }
    const dtNavMeshQuery& query() const { return *query_; }
    int tileCount() const { return tiles_; }
    int polygonCount() const { return polygons_; }

    // The filter passing the areas of a mask (bit n for area n; -1 for all).
    static dtQueryFilter filterFor(int areaMask);
    std::optional<NavHit> sample(const vec3& point, float maxDistance, int areaMask) const;
    // The nearest point of the mesh within a box of half size `extents`; none when no polygon
    // the filter passes meets the box.
    std::optional<NavSample> nearest(const vec3& point, const vec3& extents, const dtQueryFilter& filter) const;
    // The length of the shortest way between the mesh points nearest the two ends (within
    // `reach`); none when either end is off the mesh or the way does not arrive.
    std::optional<float> pathLength(const vec3& from, const vec3& to, float reach, int areaMask) const;
    // The corners of that shortest way, from its start to its end; none as for pathLength.
    std::optional<std::vector<vec3>> findPath(const vec3& from, const vec3& to, float reach, int areaMask) const;

private:
    DetourMesh() = default;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    int tiles_ = 0;
    int polygons_ = 0;
};

} // namespace holdout
