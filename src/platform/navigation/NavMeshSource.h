#pragma once
// Static geometry that the navigation mesh is built from: ground and tops that agents walk on, or
// obstacles (buildings, cars, fences) whose footprint is cut out of the mesh. Shapes are in the
// object's local space; the object's world placement and scale apply when the mesh is built.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace holdout {

struct NavGeometry;

class NavMeshSource : public ComponentOf<NavMeshSource> {
public:
    enum class Kind { Walkable, Obstacle };

    NavMeshSource() = default;
    explicit NavMeshSource(Kind k) : kind(k) {}

    Kind kind = Kind::Walkable;
    // Navigation area (0..15) of the walkable surfaces, for area masks in queries.
    int area = 0;

    // A box of `size` around `center`.
    void setBox(const vec3& size, const vec3& center = vec3(0.f));
    // A rectangle of `size` (X by Z) around `center`, facing up.
    void setPlane(const vec2& size, const vec3& center = vec3(0.f));
    // Any triangles; faces wind so that (b - a) x (c - a) points out of the surface.
    void setTriangles(std::vector<vec3> vertices, std::vector<uint32_t> indices);

    const std::vector<vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

    // Adds this source's triangles in world space. Walkable faces steeper than the slope limit, and
    // all faces of obstacles, become solid but not walkable.
    void appendTo(NavGeometry& out, float maxSlopeDegrees) const;

    void onActivate() override;

private:
    void appendFootprints(NavGeometry& out, const std::vector<vec3>& world) const;

    std::vector<vec3> vertices_;
    std::vector<uint32_t> indices_;
    bool box_ = false; // an obstacle box is cut out by the hull of its corners, in one piece
};

} // namespace holdout
