#pragma once
// The scene's static geometry for a navigation build, in world space, copied out of the scene on
// the main thread so that the build itself may run anywhere.
#include "platform/core/Math.h"

#include <limits>
#include <vector>

namespace holdout {

struct NavGeometry {
    // A convex outline in X-Z whose walkable surface is removed between two heights (a building's
    // floor and roof).
    struct Footprint {
        std::vector<vec2> outline;
        float minY = 0.f, maxY = 0.f;
        vec2 min{0.f}, max{0.f};
    };

    std::vector<float> vertices;        // x, y, z per vertex
    std::vector<int> triangles;         // three vertex indices per triangle
    std::vector<unsigned char> areas;   // per triangle: 0 not walkable, else 1 + navigation area
    std::vector<Footprint> footprints;
    vec3 min{std::numeric_limits<float>::max()};
    vec3 max{std::numeric_limits<float>::lowest()};

    bool empty() const { return triangles.empty(); }
    int triangleCount() const { return static_cast<int>(areas.size()); }
    int addVertex(const vec3& p);
    void addTriangle(int a, int b, int c, unsigned char area);
    // Adds the convex hull of the points as a footprint; fewer than three distinct points add none.
    void addFootprint(std::vector<vec2> points, float minY, float maxY);
};

} // namespace holdout
