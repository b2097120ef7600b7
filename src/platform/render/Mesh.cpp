/*
 * Generates basic shapes, merges placed meshes, and keeps each mesh's bounds and version in step
 * with its geometry. A shape function fills a Builder with vertices and triangles in any winding;
 * finish() turns the triangles to match their normals and hands both lists to a Mesh. The
 * constructor passes them through setGeometry, which drops triangles with bad indices and then
 * calls changed() to refresh the bounds and raise the version. merge() works without the Builder
 * and reorients only mirrored parts, because the others keep the winding they came with.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <numbers>
#include <utility>

namespace holdout {
namespace {

// The first id is 1, so 0 can stand for "no mesh yet", as in MeshDrawable's cache. The atomic
// counter keeps ids distinct when meshes are made on several threads.
uint64_t nextMeshId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

// Turns every triangle so that (b - a) x (c - a) agrees with its vertices' normals. Shapes are
// generated without caring about order and fixed here once, which also repairs mirrored parts.
void orientTriangles(const std::vector<Vertex>& v, std::vector<uint32_t>& idx, size_t firstIndex = 0) {
    for (size_t i = firstIndex; i + 2 < idx.size(); i += 3) {
        const Vertex& a = v[idx[i]];
        const Vertex& b = v[idx[i + 1]];
        const Vertex& c = v[idx[i + 2]];
        const vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Swapping two corners reverses the winding. A triangle without area has a zero face
        // vector and stays as it is.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.f) std::swap(idx[i + 1], idx[i + 2]);
    }
}

// Collects vertices and triangles for one shape, all in one colour. finish() moves the lists out,
// so a Builder makes a single mesh.
class Builder {
public:
    explicit Builder(Color color) : color_(color) {}

    uint32_t vertex(const vec3& p, const vec3& n, const vec2& uv) {
        vertices.push_back({p, n, uv, color_});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // The corners must follow each other round the edge, since the quad is split along the
    // diagonal from a to c.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A flat face of a convex shape centred on the origin: its normal points away from the centre.
    void flatFace(const std::vector<vec3>& corners, const std::vector<vec2>& uvs) {
        // The first three corners must not lie on one line, or the cross product has no direction
        // to normalize.
        vec3 n = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
        vec3 centroid(0.f);
        for (const vec3& c : corners) centroid += c;
        // The sum of the corners points the same way as their average, and only the sign matters
        // here, so there is no division.
        if (glm::dot(n, centroid) < 0.f) n = -n;
        // Each face gets its own vertices, even where corners coincide with another face's, so
        // that the normals stay flat and the edges sharp.
        const auto first = static_cast<uint32_t>(vertices.size());
        for (size_t i = 0; i < corners.size(); ++i) vertex(corners[i], n, uvs[i]);
        // A fan from the first corner: four corners give (0, 1, 2) and (0, 2, 3).
        for (uint32_t i = 1; i + 1 < corners.size(); ++i) triangle(first, first + i, first + i + 1);
    }
    // Rings of latitude from `fromDeg` to `toDeg`, each raised by `lift`, joined into a band.
    void band(float radius, int segments, const std::vector<std::pair<float, float>>& ringsLatLift, float vFrom, float vTo) {
        const auto first = static_cast<uint32_t>(vertices.size());
        const int rings = static_cast<int>(ringsLatLift.size());
        for (int r = 0; r < rings; ++r) {
            const float lat = glm::radians(ringsLatLift[r].first);
            const float lift = ringsLatLift[r].second;
            // The last vertex lies on the first but has u = 1 instead of 0, so the texture wraps
            // round without running backwards in the final segment.
            for (int s = 0; s <= segments; ++s) {
                const float lon = kTau * static_cast<float>(s) / static_cast<float>(segments);
                const vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
                // v advances evenly by ring, not by height. The max avoids dividing by zero for a
                // single ring.
                const float v = vFrom + (vTo - vFrom) * static_cast<float>(r) / static_cast<float>(std::max(rings - 1, 1));
                vertex(n * radius + vec3(0.f, lift, 0.f), n, {static_cast<float>(s) / static_cast<float>(segments), v});
            }
        }
        const auto stride = static_cast<uint32_t>(segments + 1);
        for (int r = 0; r + 1 < rings; ++r)
            for (int s = 0; s < segments; ++s) {
                // With 12 segments the stride is 13, so ring 1, segment 2 starts at first + 15 and
                // its quad is 15, 16, 29, 28, counted from first.
                const uint32_t a = first + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
                quad(a, a + 1, a + 1 + stride, a + stride);
            }
    }
    // A flat disc facing up or down at height y.
    void disc(float radius, float y, int segments, bool up) {
        const vec3 n{0.f, up ? 1.f : -1.f, 0.f};
        const uint32_t centre = vertex({0.f, y, 0.f}, n, {0.5f, 0.5f});
        // The rim closes with a repeated vertex, so the last triangle's centre + 2 + s still names
        // a rim vertex of this disc.
        for (int s = 0; s <= segments; ++s) {
            const float lon = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const vec2 c{std::cos(lon), std::sin(lon)};
            vertex({c.x * radius, y, c.y * radius}, n, c * 0.5f + 0.5f);
        }
        for (int s = 0; s < segments; ++s)
            triangle(centre, centre + 1 + static_cast<uint32_t>(s), centre + 2 + static_cast<uint32_t>(s));
    }

    std::shared_ptr<Mesh> finish() {
        orientTriangles(vertices, indices);
        return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
    }

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

private:
    Color color_;
};

const std::vector<vec2> kQuadUv{{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};

} // namespace

Mesh::Mesh() : id_(nextMeshId()) {}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices) : id_(nextMeshId()) {
    setGeometry(std::move(vertices), std::move(indices));
}

void Mesh::setGeometry(std::vector<Vertex> vertices, std::vector<uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // An index past the vertex list would read outside the buffer on the GPU: drop such triangles.
    std::vector<uint32_t> kept;
    kept.reserve(indices_.size());
    // Stopping at i + 2 also leaves out an incomplete triangle at the end: of 7 indices, the
    // seventh is dropped.
    for (size_t i = 0; i + 2 < indices_.size(); i += 3)
        if (indices_[i] < vertices_.size() && indices_[i + 1] < vertices_.size() && indices_[i + 2] < vertices_.size())
            kept.insert(kept.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
    indices_ = std::move(kept);
    changed();
}

// Tints compound, as the product is stored: halving red twice leaves a quarter of it.
void Mesh::tint(Color color) {
    for (Vertex& v : vertices_) v.color = {v.color.r * color.r, v.color.g * color.g, v.color.b * color.b, v.color.a * color.a};
    changed();
}

// Has to run after each edit of the vertices or indices, because users such as MeshDrawable's
// cache notice a change only by the version.
void Mesh::changed() {
    bounds_ = {};
    for (const Vertex& v : vertices_) bounds_.encapsulate(v.position);
    ++version_;
}

std::shared_ptr<Mesh> Mesh::box(const vec3& size, Color color) {
    Builder b(color);
    const vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.f, 1.f}) {
            // The other two axes in cyclic order; for axis 1 (Y), u is 2 (Z) and v is 0 (X). The
            // corners map from 0..1 to -h..h along them.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::vector<vec3> corners;
            for (const vec2& c : kQuadUv) {
                vec3 p(0.f);
                p[axis] = sign * h[axis];
                p[u] = (c.x * 2.f - 1.f) * h[u];
                p[v] = (c.y * 2.f - 1.f) * h[v];
                corners.push_back(p);
            }
            b.flatFace(corners, kQuadUv);
        }
    return b.finish();
}

std::shared_ptr<Mesh> Mesh::prism(const vec3& size, Color color) {
    Builder b(color);
    const vec3 h = size * 0.5f;
    // The ridge sits at half the height, so the origin lies inside the wedge, as flatFace needs to
    // find the outward side.
    const vec3 left{-h.x, -h.y, 0.f}, right{h.x, -h.y, 0.f}, ridge{0.f, h.y, 0.f};
    const vec3 front{0.f, 0.f, -h.z}, back{0.f, 0.f, h.z};
    const std::vector<vec2> triUv{{0.f, 0.f}, {1.f, 0.f}, {0.5f, 1.f}};
    b.flatFace({left + front, right + front, ridge + front}, triUv);
    b.flatFace({left + back, right + back, ridge + back}, triUv);
    b.flatFace({left + front, right + front, right + back, left + back}, kQuadUv);
    b.flatFace({left + front, ridge + front, ridge + back, left + back}, kQuadUv);
    b.flatFace({right + front, ridge + front, ridge + back, right + back}, kQuadUv);
    return b.finish();
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments, Color color) {
    // Fewer than three segments would enclose no volume.
    segments = std::max(segments, 3);
    Builder b(color);
    const float h = height * 0.5f;
    // Side normals are horizontal: a band of two rings at latitude 0, lifted to the bottom and top.
    b.band(radius, segments, {{0.f, -h}, {0.f, h}}, 0.f, 1.f);
    // The discs bring their own rim vertices, as the caps need vertical normals where the side has
    // horizontal ones.
    b.disc(radius, h, segments, true);
    b.disc(radius, -h, segments, false);
    return b.finish();
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segments, int capRings, Color color) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    Builder b(color);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below twice
    // the radius gives 0, which leaves a sphere.
    const float straight = std::max(height * 0.5f - radius, 0.f);
    std::vector<std::pair<float, float>> rings;
    for (int r = 0; r <= capRings; ++r) rings.emplace_back(-90.f + 90.f * static_cast<float>(r) / static_cast<float>(capRings), -straight);
    // Latitude 0 appears in both loops, once at each lift, and the band between those two rings is
    // the straight side. With 3 cap rings the latitudes are -90, -60, -30, 0, then 0, 30, 60, 90.
    for (int r = 0; r <= capRings; ++r) rings.emplace_back(90.f * static_cast<float>(r) / static_cast<float>(capRings), straight);
    b.band(radius, segments, rings, 0.f, 1.f);
    return b.finish();
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings, Color color) {
    segments = std::max(segments, 3);
    // Two steps give the latitudes -90, 0 and 90; a single step would join pole to pole and
    // collapse the shape.
    rings = std::max(rings, 2);
    Builder b(color);
    std::vector<std::pair<float, float>> lat;
    for (int r = 0; r <= rings; ++r) lat.emplace_back(-90.f + 180.f * static_cast<float>(r) / static_cast<float>(rings), 0.f);
    b.band(radius, segments, lat, 0.f, 1.f);
    return b.finish();
}

std::shared_ptr<Mesh> Mesh::plane(const vec2& size, int subdivisions, Color color) {
    subdivisions = std::max(subdivisions, 1);
    Builder b(color);
    const auto n = static_cast<uint32_t>(subdivisions);
    for (uint32_t z = 0; z <= n; ++z)
        for (uint32_t x = 0; x <= n; ++x) {
            const vec2 t{static_cast<float>(x) / static_cast<float>(n), static_cast<float>(z) / static_cast<float>(n)};
            b.vertex({(t.x - 0.5f) * size.x, 0.f, (t.y - 0.5f) * size.y}, {0.f, 1.f, 0.f}, t);
        }
    for (uint32_t z = 0; z < n; ++z)
        for (uint32_t x = 0; x < n; ++x) {
            // A row holds n + 1 vertices. For n = 2, cell (1, 1) starts at 4 and its quad is 4, 5,
            // 8, 7.
            const uint32_t a = z * (n + 1) + x;
            b.quad(a, a + 1, a + n + 2, a + n + 1);
        }
    return b.finish();
}

std::shared_ptr<Mesh> Mesh::quad(const vec2& size, Color color) {
    Builder b(color);
    const vec2 h = size * 0.5f;
    for (const vec2& c : kQuadUv) b.vertex({(c.x * 2.f - 1.f) * h.x, (c.y * 2.f - 1.f) * h.y, 0.f}, {0.f, 0.f, -1.f}, c);
    // These corners wind towards +Z, against the normal, so finish() flips both triangles.
    b.quad(0, 1, 2, 3);
    return b.finish();
}

void Mesh::discardGeometry() {
    // Swapping with an empty vector releases the memory, which clear() would keep. changed() is
    // not called, as it would empty the bounds and raise the version.
    std::vector<Vertex>().swap(vertices_);
    std::vector<uint32_t>().swap(indices_);
}

std::shared_ptr<Mesh> Mesh::merge(const std::vector<MeshPart>& parts) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const MeshPart& part : parts) {
        if (!part.mesh) continue;
        // Part indices count from 0, so they shift by the vertices already merged: after a
        // 24-vertex box, index 3 becomes 27.
        const auto base = static_cast<uint32_t>(vertices.size());
        const size_t firstIndex = indices.size();
        // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
        // where the plain matrix would tilt them.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        for (Vertex v : part.mesh->vertices()) {
            v.position = vec3(part.transform * vec4(v.position, 1.f));
            const vec3 n = normalMatrix * v.normal;
            v.normal = glm::length(n) > 0.f ? glm::normalize(n) : v.normal;
            v.color = {v.color.r * part.color.r, v.color.g * part.color.g, v.color.b * part.color.b, v.color.a * part.color.a};
            vertices.push_back(v);
        }
        for (uint32_t i : part.mesh->indices()) indices.push_back(base + i);
        // A mirroring transform turns the winding inside out; put it right again.
        if (glm::determinant(glm::mat3(part.transform)) < 0.f) orientTriangles(vertices, indices, firstIndex);
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

} // namespace holdout
