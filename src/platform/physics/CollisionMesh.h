#pragma once
// Triangles in an object's local space for a MeshCollider. Shared between clones.
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace holdout {

struct CollisionMesh {
    std::vector<vec3> vertices;
    std::vector<uint32_t> indices; // three per triangle

    size_t triangleCount() const { return indices.size() / 3; }
};

} // namespace holdout
