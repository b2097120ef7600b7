// The overlay's quads are grouped by texture where no quad drawn between them covers them, so
// what overlaps is drawn in the order it was added.
#include "platform/render/QuadBatches.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace holdout;

namespace {

struct Placed {
    char texture; // 'a', 'b', 'c' or '-' for none
    Rect screen;
    float rotation = 0.f;
};

struct Case {
    const char* what;
    std::vector<Placed> quads;
    std::string order; // the quads' indices after grouping
    size_t runs;
};

} // namespace

TEST(QuadBatches, GroupsByTextureWithoutChangingWhatCoversWhat) {
    const Rect left{0.f, 0.f, 10.f, 10.f}, middle{10.f, 0.f, 10.f, 10.f}, right{30.f, 0.f, 10.f, 10.f};
    const Rect overMiddle{15.f, 5.f, 10.f, 10.f}, overLeft{5.f, 5.f, 2.f, 2.f}, touchingMiddle{20.f, 0.f, 10.f, 10.f};
    const Case cases[] = {
        {"apart: the third joins the first", {{'a', left}, {'b', middle}, {'a', right}}, "021", 2},
        {"over the one between: stays last", {{'a', left}, {'b', middle}, {'a', overMiddle}}, "012", 3},
        {"over one of its own texture only", {{'a', left}, {'b', middle}, {'a', overLeft}}, "021", 2},
        {"one between is apart, an earlier one covers",
         {{'a', left}, {'b', middle}, {'c', right}, {'a', overMiddle}}, "0123", 4},
        {"sharing an edge is not covering", {{'a', left}, {'b', middle}, {'a', touchingMiddle}}, "021", 2},
        {"turned, its box reaches the one between",
         {{'a', left}, {'b', middle}, {'a', Rect{21.f, 0.f, 10.f, 10.f}, 45.f}}, "012", 3},
        {"plain quads group too", {{'-', left}, {'b', middle}, {'-', right}, {'b', Rect{50.f, 0.f, 5.f, 5.f}}}, "0213", 2},
        {"nothing to draw", {}, "", 0},
    };
    const auto a = std::make_shared<Texture2D>(), b = std::make_shared<Texture2D>(), c = std::make_shared<Texture2D>();
    QuadBatches batches; // one for every case: its storage is kept from frame to frame
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<Quad2D> quads;
        for (size_t i = 0; i < k.quads.size(); ++i) {
            const Placed& p = k.quads[i];
            Quad2D q;
            q.screen = p.screen;
            q.rotationDegrees = p.rotation;
            q.texture = p.texture == 'a' ? a : p.texture == 'b' ? b : p.texture == 'c' ? c : nullptr;
            q.uv.x = static_cast<float>(i); // marks the quad
            quads.push_back(q);
        }
        EXPECT_EQ(batches.group(quads), k.runs);
        std::string order;
        for (const Quad2D& q : quads) order += static_cast<char>('0' + static_cast<int>(q.uv.x));
        EXPECT_EQ(order, k.order);
    }
}

TEST(QuadBatches, TheBoxOfATurnedQuadHoldsItsCorners) {
    Quad2D q;
    q.screen = {10.f, 20.f, 40.f, 10.f};
    EXPECT_EQ(QuadBatches::boxOf(q), q.screen);
    q.rotationDegrees = 90.f;
    const Rect turned = QuadBatches::boxOf(q);
    EXPECT_NEAR(turned.x, 25.f, 1e-3f);
    EXPECT_NEAR(turned.y, 5.f, 1e-3f);
    EXPECT_NEAR(turned.width, 10.f, 1e-3f);
    EXPECT_NEAR(turned.height, 40.f, 1e-3f);
    q.screen = {50.f, 20.f, -40.f, 10.f}; // drawn from its right edge
    q.rotationDegrees = 0.f;
    EXPECT_EQ(QuadBatches::boxOf(q), (Rect{10.f, 20.f, 40.f, 10.f}));
}
