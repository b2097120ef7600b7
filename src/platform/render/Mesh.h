#pragma once
// Triangle meshes built in code: the town's boxes, roofs, poles and figures. Shared between
// renderers through std::shared_ptr; the renderer uploads a mesh again when its version changes.
#include "platform/core/Math.h"
#include "platform/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace holdout {

struct Vertex {
    vec3 position{0.f};
    vec3 normal{0.f, 1.f, 0.f};
    vec2 uv{0.f};   // origin bottom left of the texture
    Color color;    // multiplies the material colour
};

class Mesh;

// One mesh placed into a merged mesh, tinted through its vertex colours.
struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    mat4 transform{1.f};
    Color color;
};

class Mesh {
public:
    Mesh();
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    // Replaces the geometry; the bounds follow and the renderer uploads it again.
    void setGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices);
    // Frees the CPU copy of the geometry, keeping the version and bounds: for a mesh that only
    // the renderer draws, once it holds its own copy.
    void discardGeometry();
    // Multiplies every vertex colour (a cheap per-mesh tint for merged scenery).
    void tint(Color color);

    size_t triangleCount() const { return indices_.size() / 3; }
    const Bounds& bounds() const { return bounds_; }
    uint64_t id() const { return id_; }           // unique for the life of the process
    uint64_t version() const { return version_; } // rises with every change

    // Shapes centred on the origin, flat-shaded where they have edges. Faces wind so that
    // (b - a) x (c - a) points out of the shape.
    static std::shared_ptr<Mesh> box(const vec3& size, Color color = {});
    // A wedge roof: a triangular cross-section in X-Y (base width size.x at the bottom, ridge
    // at the top along Z), extruded over size.z.
    static std::shared_ptr<Mesh> prism(const vec3& size, Color color = {});
    // Axis along Y.
    static std::shared_ptr<Mesh> cylinder(float radius, float height, int segments = 12, Color color = {});
    // Axis along Y; `height` is the whole length, caps included (at least 2 * radius).
    static std::shared_ptr<Mesh> capsule(float radius, float height, int segments = 12, int capRings = 3,
                                         Color color = {});
    // In the X-Z plane facing +Y, split into subdivisions x subdivisions cells.
    static std::shared_ptr<Mesh> plane(const vec2& size, int subdivisions = 1, Color color = {});
    // In the X-Y plane facing -Z (towards a camera that looks along +Z).
    static std::shared_ptr<Mesh> quad(const vec2& size, Color color = {});
    static std::shared_ptr<Mesh> sphere(float radius, int segments = 12, int rings = 8, Color color = {});

    // Bakes parts into one mesh (positions and normals transformed, colours multiplied), so a
    // street of static scenery is one draw.
    static std::shared_ptr<Mesh> merge(const std::vector<MeshPart>& parts);

private:
    void changed();

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    uint64_t id_;
    uint64_t version_ = 1;
};

} // namespace holdout
