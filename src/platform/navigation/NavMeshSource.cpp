/*
 * Holds one indexed triangle shape in local space and writes it, moved to world space, into the
 * geometry a mesh build reads. Each setter replaces the whole shape and leaves only complete
 * triples of in-range indices, which the append code relies on without checking again. Activation
 * just tells NavigationWorld that a source exists; the shape is read when a build gathers, so a
 * later change counts from the next gather on.
 */
#include "platform/navigation/NavMeshSource.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshSettings.h"
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>

namespace holdout {

void NavMeshSource::onActivate() { engine().service<NavigationWorld>().sourceAdded(); }

void NavMeshSource::setBox(const vec3& size, const vec3& center) {
    const vec3 h = size * 0.5f;
    vertices_.clear();
    // Corner 5 is binary 101, so it lands at +X, -Y, +Z.
    for (int i = 0; i < 8; ++i)
        vertices_.push_back(center + vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    // Corner i has bit 0 for +X, bit 1 for +Y, bit 2 for +Z; each face is two triangles wound outward.
    indices_ = {0, 4, 6, 0, 6, 2,   // -X
                1, 3, 7, 1, 7, 5,   // +X
                0, 1, 5, 0, 5, 4,   // -Y
                2, 6, 7, 2, 7, 3,   // +Y
                0, 2, 3, 0, 3, 1,   // -Z
                4, 5, 7, 4, 7, 6};  // +Z
    box_ = true;
}

void NavMeshSource::setPlane(const vec2& size, const vec3& center) {
    const vec2 h = size * 0.5f;
    vertices_ = {center + vec3(-h.x, 0.f, -h.y), center + vec3(h.x, 0.f, -h.y), center + vec3(h.x, 0.f, h.y),
                 center + vec3(-h.x, 0.f, h.y)};
    // Going 0, 3, 2 runs along +Z and then +X; that cross product points to +Y, so the plane faces
    // up.
    indices_ = {0, 3, 2, 0, 2, 1};
    box_ = false;
}

void NavMeshSource::setTriangles(std::vector<vec3> vertices, std::vector<uint32_t> indices) {
    const size_t usable = indices.size() - indices.size() % 3;
    if (usable != indices.size()) Log::warning("navigation source triangles are not a multiple of three");
    indices.resize(usable);
    if (std::any_of(indices.begin(), indices.end(), [&](uint32_t i) { return i >= vertices.size(); })) {
        Log::warning("navigation source triangles index past their vertices");
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    box_ = false;
}

void NavMeshSource::appendTo(NavGeometry& out, float maxSlopeDegrees) const {
    if (indices_.empty()) return;
    const mat4& toWorld = transform().localToWorld();
    std::vector<vec3> world;
    world.reserve(vertices_.size());
    for (const vec3& v : vertices_) world.push_back(vec3(toWorld * vec4(v, 1.f)));

    // A negative scale turns faces inside out; swap the winding back.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.f;
    const float walkableCos = std::cos(glm::radians(maxSlopeDegrees));
    // out.vertices holds three floats per vertex: with 24 floats already there, base is 8 and
    // local index 2 becomes 10.
    const int base = static_cast<int>(out.vertices.size() / 3);
    for (const vec3& p : world) out.addVertex(p);
    // Shifted by one because 0 marks a triangle as not walkable: area 0 is written as 1, area 15
    // as 16.
    const int walkArea = 1 + std::clamp(area, 0, navAreaCount - 1);
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
        if (mirrored) std::swap(b, c);
        unsigned char triArea = 0;
        if (kind == Kind::Walkable) {
            const vec3 n = glm::cross(world[b] - world[a], world[c] - world[a]);
            const float len = glm::length(n);
            // The normal's Y over its length is the cosine of the slope, so a 45 degree limit asks
            // for about 0.707 or more. A triangle without area has no normal and stays at 0.
            if (len > 0.f && n.y / len >= walkableCos) triArea = static_cast<unsigned char>(walkArea);
        }
        out.addTriangle(base + static_cast<int>(a), base + static_cast<int>(b), base + static_cast<int>(c), triArea);
    }
    if (kind == Kind::Obstacle) appendFootprints(out, world);
}

void NavMeshSource::appendFootprints(NavGeometry& out, const std::vector<vec3>& world) const {
    // front() needs at least one vertex: appendTo has already returned for a shape without
    // indices, and in-range indices imply vertices.
    float minY = world.front().y, maxY = minY;
    for (const vec3& p : world) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (box_) {
        std::vector<vec2> corners;
        for (const vec3& p : world) corners.emplace_back(p.x, p.z);
        out.addFootprint(std::move(corners), minY, maxY);
        return;
    }
    // Any closed shape is covered by the outlines of its faces that are not vertical.
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const vec3& a = world[indices_[i]];
        const vec3& b = world[indices_[i + 1]];
        const vec3& c = world[indices_[i + 2]];
        const vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // Skips faces without area and nearly vertical ones, whose outline from above is next to
        // nothing. abs() lets undersides count too, so winding does not matter here.
        if (len <= 0.f || std::abs(n.y) / len < 1e-3f) continue;
        out.addFootprint({vec2(a.x, a.z), vec2(b.x, b.z), vec2(c.x, c.z)}, minY, maxY);
    }
}

} // namespace holdout
