// Meshes built in code: their size, their triangle counts, which way their faces wind, merging.
#include "platform/render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace holdout {
namespace {

// Builds meshes in code and checks them through their vertices and indices. The helpers take a
// triangle's normal from the order of its corners and compare it with the direction from the
// shape's centre, which shows the winding without relying on the stored vertex normals. The same
// check is used on the generated solids and on each half of a merged mesh. The remaining tests
// cover flat shapes, replaced geometry and the box arithmetic that bounds depend on.
void expectNear(const vec3& a, const vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Not normalised: the length is twice the triangle's area, so a triangle with no area gives a zero
// vector, and swapping two corners flips the sign.
vec3 faceNormal(const Mesh& m, size_t tri) {
    const auto& v = m.vertices();
    const auto& i = m.indices();
    const vec3 a = v[i[tri * 3]].position, b = v[i[tri * 3 + 1]].position, c = v[i[tri * 3 + 2]].position;
    return glm::cross(b - a, c - a);
}

vec3 faceCentre(const Mesh& m, size_t tri) {
    const auto& v = m.vertices();
    const auto& i = m.indices();
    return (v[i[tri * 3]].position + v[i[tri * 3 + 1]].position + v[i[tri * 3 + 2]].position) / 3.f;
}

// Every face of a convex shape centred at `centre` must wind so that it faces away from it,
// or the renderer culls the outside and shows the inside.
int inwardFaces(const Mesh& m, const vec3& centre = vec3(0.f)) {
    int wrong = 0;
    for (size_t t = 0; t < m.triangleCount(); ++t) {
        const vec3 n = faceNormal(m, t);
        // With no area there is no direction to judge, and the zero dot product below would count
        // the triangle as wrong.
        if (glm::length(n) < 1e-8f) continue; // the pole of a sphere
        if (glm::dot(n, faceCentre(m, t) - centre) <= 0.f) ++wrong;
    }
    return wrong;
}

TEST(Mesh, ShapesHaveTheirSizeTriangleCountAndOutwardFaces) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        size_t triangles;
        vec3 min, max;
    };
    // The counts follow from the arguments. A cylinder of 8 segments has 8 * 2 triangles round the
    // side and 8 for each cap as fan, plus a further 8 for each if the caps are split, so the
    // total is fixed here at 32; a sphere of 8 by 4 has 8 * 4 * 2 = 64, those without area at the
    // poles included.
    const Case cases[] = {
        {"box", [] { return Mesh::box({2.f, 4.f, 6.f}); }, 12, {-1.f, -2.f, -3.f}, {1.f, 2.f, 3.f}},
        {"prism", [] { return Mesh::prism({2.f, 2.f, 4.f}); }, 8, {-1.f, -1.f, -2.f}, {1.f, 1.f, 2.f}},
        {"cylinder", [] { return Mesh::cylinder(1.f, 2.f, 8); }, 32, {-1.f, -1.f, -1.f}, {1.f, 1.f, 1.f}},
        {"capsule", [] { return Mesh::capsule(0.5f, 3.f, 8, 2); }, 80, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        {"sphere", [] { return Mesh::sphere(1.f, 8, 4); }, 64, {-1.f, -1.f, -1.f}, {1.f, 1.f, 1.f}},
    };
    for (const Case& c : cases) {
        const auto mesh = c.make();
        EXPECT_EQ(mesh->triangleCount(), c.triangles) << c.name;
        expectNear(mesh->bounds().min, c.min, c.name);
        expectNear(mesh->bounds().max, c.max, c.name);
        EXPECT_EQ(inwardFaces(*mesh), 0) << c.name;
        for (const Vertex& v : mesh->vertices()) ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-4f) << c.name;
    }
}

TEST(Mesh, FlatShapesFaceTheirOwnWay) {
    // Three divisions each way give 3 * 3 cells of two triangles, 18 in all.
    const auto plane = Mesh::plane({4.f, 6.f}, 3);
    EXPECT_EQ(plane->triangleCount(), 18u);
    expectNear(plane->bounds().min, {-2.f, 0.f, -3.f}, "plane");
    expectNear(plane->bounds().max, {2.f, 0.f, 3.f}, "plane");
    const auto quad = Mesh::quad({2.f, 1.f});
    EXPECT_EQ(quad->triangleCount(), 2u);
    expectNear(quad->bounds().max, {1.f, 0.5f, 0.f}, "quad");
    // The plane is seen from above and the quad from -Z, the side a camera looking along +Z sees.
    for (size_t t = 0; t < plane->triangleCount(); ++t) EXPECT_GT(faceNormal(*plane, t).y, 0.f);
    for (size_t t = 0; t < quad->triangleCount(); ++t) EXPECT_LT(faceNormal(*quad, t).z, 0.f);
}

TEST(Mesh, MergeBakesPlacementsAndColoursIntoOneMesh) {
    const std::shared_ptr<const Mesh> box = Mesh::box(vec3(1.f), Color::rgba8(255, 255, 255));
    const mat4 left = glm::translate(mat4(1.f), vec3(-5.f, 0.f, 0.f));
    // The negative x scale mirrors the box, which reverses its winding unless merging turns the
    // triangles round. It is also twice as wide: 5 - 1 to 5 + 1, hence the 6 in the bounds below.
    const mat4 mirroredRight = glm::scale(glm::translate(mat4(1.f), vec3(5.f, 0.f, 0.f)), vec3(-2.f, 1.f, 1.f));
    const Color red{1.f, 0.f, 0.f, 1.f};
    const auto merged = Mesh::merge({{box, left, red}, {box, mirroredRight, {}}, {nullptr, mat4(1.f), {}}});

    // Twelve triangles from each box; the entry with a null mesh adds nothing.
    EXPECT_EQ(merged->triangleCount(), 24u);
    EXPECT_EQ(merged->vertices().size(), 2 * box->vertices().size());
    expectNear(merged->bounds().min, {-5.5f, -0.5f, -0.5f}, "merged");
    expectNear(merged->bounds().max, {6.f, 0.5f, 0.5f}, "merged");
    EXPECT_EQ(merged->vertices().front().color, red);
    EXPECT_EQ(merged->vertices().back().color, Color{});

    // Both halves still face outwards, the mirrored one included.
    const std::vector<uint32_t>& idx = merged->indices();
    // A box has 12 * 3 = 36 indices and the parts are merged in order, so the cut falls between
    // the two boxes. Each half is judged about its own centre, because the pair together is not
    // convex.
    const std::vector<uint32_t> firstHalf(idx.begin(), idx.begin() + 36), secondHalf(idx.begin() + 36, idx.end());
    EXPECT_EQ(inwardFaces(Mesh(merged->vertices(), firstHalf), {-5.f, 0.f, 0.f}), 0);
    EXPECT_EQ(inwardFaces(Mesh(merged->vertices(), secondHalf), {5.f, 0.f, 0.f}), 0);
    for (const Vertex& v : merged->vertices()) ASSERT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
}

TEST(Mesh, NewGeometryMovesTheBoundsAndVersionAndDropsBadIndices) {
    Mesh m;
    EXPECT_TRUE(m.bounds().empty());
    const uint64_t before = m.version();
    // Only the second triangle goes, and it goes whole; the three vertices and the first triangle
    // stay.
    m.setGeometry({{{0.f, 0.f, 0.f}}, {{1.f, 0.f, 0.f}}, {{0.f, 2.f, 0.f}}}, {0, 1, 2, 0, 1, 9});
    EXPECT_GT(m.version(), before);
    EXPECT_EQ(m.triangleCount(), 1u) << "the triangle naming vertex 9 of 3 is dropped";
    EXPECT_EQ(m.bounds().max, vec3(1.f, 2.f, 0.f));
    EXPECT_NE(Mesh().id(), m.id());
}

TEST(Bounds, TransformedBoxIsTheWorldAxisBoxAroundIt) {
    const Bounds b = Bounds::fromCenterSize(vec3(0.f), {2.f, 4.f, 6.f});
    // A quarter turn about y swaps the x and z sizes, so 2 x 4 x 6 becomes 6 x 4 x 2 and the box
    // spans x from 7 to 13.
    const mat4 m = glm::translate(mat4(1.f), vec3(10.f, 0.f, 0.f)) * glm::mat4_cast(quatFromEuler({0.f, 90.f, 0.f}));
    const Bounds t = b.transformed(m);
    expectNear(t.center(), {10.f, 0.f, 0.f}, "centre");
    expectNear(t.size(), {6.f, 4.f, 2.f}, "size");
    EXPECT_TRUE(t.contains({12.9f, 0.f, 0.f}));
    EXPECT_FALSE(t.contains({13.1f, 0.f, 0.f}));
    // The nearest point of the box is at x = 13, so the squared distance is 2 * 2 = 4.
    EXPECT_FLOAT_EQ(t.sqrDistance({15.f, 0.f, 0.f}), 4.f);
    // An empty box has to stay empty when moved, rather than turn into a box around some point.
    EXPECT_TRUE(Bounds{}.transformed(m).empty());
}

} // namespace
} // namespace holdout
