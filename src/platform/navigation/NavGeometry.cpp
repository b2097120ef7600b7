/*
 * Collects triangles and building footprints into flat arrays for a navigation build. Vertices go
 * in first, since triangles refer to them by the index addVertex returns; the bounds grow with the
 * vertices alone, not with footprints.
 */
#include "platform/navigation/NavGeometry.h"

#include <algorithm>

namespace holdout {
namespace {

// Positive when b lies left of the line from o to a: (0,0), (1,0), (0,1) gives 1.
float cross(const vec2& o, const vec2& a, const vec2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain; collinear points are dropped.
std::vector<vec2> convexHull(std::vector<vec2> points) {
    // The chain needs this order, and it puts equal points side by side for unique.
    std::sort(points.begin(), points.end(), [](const vec2& a, const vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return {};
    std::vector<vec2> hull(points.size() * 2);
    size_t k = 0;
    for (const vec2& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.f) --k;
        hull[k++] = p;
    }
    // Walks back from the second last point; `lower` keeps this pass from removing corners of the
    // first chain.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.f) --k;
        hull[k++] = points[i];
    }
    // The first point was added again at the end. Points all on one line leave two corners, hence
    // no hull.
    hull.resize(k - 1);
    return hull.size() >= 3 ? hull : std::vector<vec2>{};
}

} // namespace

int NavGeometry::addVertex(const vec3& p) {
    vertices.insert(vertices.end(), {p.x, p.y, p.z});
    min = glm::min(min, p);
    max = glm::max(max, p);
    return static_cast<int>(vertices.size() / 3) - 1;
}

void NavGeometry::addTriangle(int a, int b, int c, unsigned char area) {
    triangles.insert(triangles.end(), {a, b, c});
    areas.push_back(area);
}

void NavGeometry::addFootprint(std::vector<vec2> points, float minY, float maxY) {
    Footprint f;
    f.outline = convexHull(std::move(points));
    if (f.outline.empty()) return;
    f.minY = minY;
    f.maxY = maxY;
    f.min = f.max = f.outline.front();
    for (const vec2& p : f.outline) {
        f.min = glm::min(f.min, p);
        f.max = glm::max(f.max, p);
    }
    footprints.push_back(std::move(f));
}

} // namespace holdout
