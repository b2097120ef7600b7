// The ribbon a line renderer draws: width and colour from start to end, facing the camera.
#include "platform/core/Engine.h"
#include "platform/render/LineDrawable.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

// Builds the ribbon for a line in a fresh engine and checks the raw vertices and indices. Each
// point of the line gives two neighbouring vertices, one on each edge, so the distance within a
// pair is the width there and their middle is the point itself. The last test checks that cloning
// carries the line's settings over.
class LineRibbon : public ::testing::Test {
protected:
    Engine engine;
    LineDrawable& line = engine.createObject("laser_beam").addComponent<LineDrawable>();
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

TEST_F(LineRibbon, WidthAndColourRunAlongTheLengthAndTheRibbonFacesTheEye) {
    line.startWidth = 1.f;
    line.endWidth = 0.2f;
    line.startColor = {1.f, 0.f, 0.f, 1.f};
    line.endColor = {0.f, 0.f, 1.f, 0.f};
    // The length is 4 and the middle point lies at 3, so its width is 1 + (0.2 - 1) * 0.75 = 0.4
    // and its red is 1 - 0.75 = 0.25.
    line.setPositions({{0.f, 0.f, 0.f}, {3.f, 0.f, 0.f}, {4.f, 0.f, 0.f}});
    line.buildRibbon({2.f, 0.f, -10.f}, vertices, indices);

    ASSERT_EQ(vertices.size(), 6u);
    // Two segments of two triangles each, with three indices to a triangle.
    EXPECT_EQ(indices.size(), 12u);
    const float expectedWidth[] = {1.f, 0.4f, 0.2f}; // the middle point lies at 3/4 of the length
    for (size_t p = 0; p < 3; ++p) {
        const vec3 across = vertices[p * 2 + 1].position - vertices[p * 2].position;
        EXPECT_NEAR(glm::length(across), expectedWidth[p], 1e-5f) << "point " << p;
        EXPECT_NEAR(across.z, 0.f, 1e-5f) << "seen from -Z the ribbon spreads up and down";
    }
    EXPECT_EQ(vertices[0].color, line.startColor);
    EXPECT_EQ(vertices[5].color, line.endColor);
    EXPECT_NEAR(vertices[2].color.r, 0.25f, 1e-5f);
    for (uint32_t i : indices) EXPECT_LT(i, vertices.size());
}

TEST_F(LineRibbon, LocalPointsFollowTheObjectAndTooFewPointsDrawNothing) {
    line.setPositions({{0.f, 0.f, 0.f}});
    line.buildRibbon({0.f, 0.f, -5.f}, vertices, indices);
    EXPECT_TRUE(vertices.empty());
    EXPECT_TRUE(indices.empty());

    line.useWorldSpace = false;
    line.transform().setPosition({0.f, 10.f, 0.f});
    line.setPositions({{0.f, 0.f, 0.f}, {0.f, 0.f, 5.f}});
    // The eye is level with the line and to its side, so the ribbon spreads along y.
    line.buildRibbon({10.f, 10.f, 0.f}, vertices, indices);
    ASSERT_EQ(vertices.size(), 4u);
    // Averaging the pair gives the line's own height, whichever edge comes first.
    EXPECT_NEAR((vertices[0].position.y + vertices[1].position.y) * 0.5f, 10.f, 1e-5f);
    EXPECT_NEAR(vertices[2].position.z, 5.f, 1e-5f);
}

TEST_F(LineRibbon, CloneKeepsPointsWidthsAndCommonMaterial) {
    auto beam = Material::unlit({});
    line.setCommonMaterial(beam);
    line.startWidth = 0.3f;
    line.setPositions({{0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}});
    const LineDrawable* clone = engine.cloneObject(line.object()).getComponent<LineDrawable>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->positions(), line.positions());
    EXPECT_EQ(clone->startWidth, 0.3f);
    // Compares pointers: the clone refers to the same material, not to an equal one.
    EXPECT_EQ(clone->commonMaterial(), beam);
}

} // namespace
} // namespace holdout
