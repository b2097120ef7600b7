/*
 * Turns a list of points into a ribbon mesh and into a box that holds it. buildRibbon moves the
 * points to world space, measures the distance along them, puts a pair of vertices at each point
 * and joins neighbouring pairs with triangles. Nothing is kept between calls, so a ribbon fits
 * only the eye it was built for.
 */
#include "platform/render/LineDrawable.h"

#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

Color lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

vec3 safeNormalize(const vec3& v, const vec3& fallback) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : fallback;
}

} // namespace

Bounds LineDrawable::bounds() const {
    Bounds box;
    if (positions_.size() < 2) return box;
    for (const vec3& p : positions_) box.encapsulate(useWorldSpace ? p : transform().transformPoint(p));
    // The ribbon may turn any way, so every axis grows by the same amount: widths 0.1 and 0.4 add
    // 0.2 on each side. A negative width counts by its size.
    const vec3 halfWidth(std::max(std::abs(startWidth), std::abs(endWidth)) * 0.5f);
    return Bounds::fromMinMax(box.min - halfWidth, box.max + halfWidth);
}

void LineDrawable::buildRibbon(const vec3& eye, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) const {
    vertices.clear();
    indices.clear();
    const size_t n = positions_.size();
    if (n < 2) return;

    std::vector<vec3> world(positions_);
    if (!useWorldSpace)
        for (vec3& p : world) p = transform().transformPoint(p);

    std::vector<float> along(n, 0.f);
    for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(world[i] - world[i - 1]);
    const float total = along.back();

    vec3 lastSide{1.f, 0.f, 0.f};
    for (size_t i = 0; i < n; ++i) {
        // Direction at a point: the average of its two segments, so joints do not pinch.
        const vec3 in = i > 0 ? world[i] - world[i - 1] : vec3(0.f);
        const vec3 out = i + 1 < n ? world[i + 1] - world[i] : vec3(0.f);
        // A missing or zero-length segment adds nothing, so the other one decides alone. If the
        // two cancel out in a full reversal, the forward axis stands in.
        const vec3 dir = safeNormalize(safeNormalize(in, vec3(0.f)) + safeNormalize(out, vec3(0.f)), axis::forward);
        // With the eye in line with the segment the cross product vanishes; reusing the previous
        // side keeps the ribbon's width.
        const vec3 side = safeNormalize(glm::cross(dir, eye - world[i]), lastSide);
        lastSide = side;
        // When all points coincide there is no length to divide by, so t goes by index; n is at
        // least 2 here.
        const float t = total > 0.f ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        const float halfWidth = (startWidth + (endWidth - startWidth) * t) * 0.5f;
        const Color c = lerp(startColor, endColor, t);
        const vec3 normal = safeNormalize(eye - world[i], axis::up);
        vertices.push_back({world[i] - side * halfWidth, normal, {t, 0.f}, c});
        vertices.push_back({world[i] + side * halfWidth, normal, {t, 1.f}, c});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        const uint32_t a = i * 2;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

} // namespace holdout
