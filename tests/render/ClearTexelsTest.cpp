// A large overlay quad is drawn without the cells its texture leaves clear: every texel that
// shows (and its filtering neighbours) stays covered, the clear middle goes, and small or turned
// quads and changed textures are taken as they are.
#include "platform/render/ClearTexels.h"

#include <gtest/gtest.h>

#include <memory>

using namespace holdout;

namespace {

// 64 x 64 texels, solid at the edges and clear inside the middle square [16, 48).
std::shared_ptr<Texture2D> frame() {
    auto t = std::make_shared<Texture2D>();
    t->width = t->height = 64;
    t->rgba.assign(64 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (x < 16 || x >= 48 || y < 16 || y >= 48) t->rgba[static_cast<size_t>(y * 64 + x) * 4 + 3] = 200;
    return t;
}

double area(const std::vector<Quad2D>& parts) {
    double a = 0.0;
    for (const Quad2D& p : parts) a += static_cast<double>(p.screen.width) * p.screen.height;
    return a;
}

bool covered(const std::vector<Quad2D>& parts, float x, float y) {
    for (const Quad2D& p : parts)
        if (x >= p.screen.x && x < p.screen.x + p.screen.width && y >= p.screen.y && y < p.screen.y + p.screen.height) return true;
    return false;
}

} // namespace

TEST(ClearTexels, ALargeQuadLosesItsClearMiddleAndKeepsWhatShows) {
    ClearTexels clear;
    const auto texture = frame();
    const Quad2D q{Rect{0.f, 0.f, 1280.f, 720.f}, Rect{0.f, 0.f, 1.f, 1.f}, Color{}, texture};
    std::vector<Quad2D> parts;
    clear.split(q, parts);
    // The grid's cells are 4 texels; the middle 32 less one cell each side (whose filtered reads
    // reach a texel that shows) is dropped.
    EXPECT_NEAR(area(parts), 1280.0 * 720.0 * (1.0 - (24.0 / 64.0) * (24.0 / 64.0)), 1.0);
    for (const auto& [x, y] : {std::pair{5.f, 5.f}, {1275.f, 715.f}, {5.f, 360.f}, {640.f, 5.f}, {360.f, 360.f}})
        EXPECT_TRUE(covered(parts, x, y)) << x << "," << y;
    EXPECT_FALSE(covered(parts, 640.f, 360.f));
    for (const Quad2D& p : parts) {
        // Each part shows the texels under it: its uv is its share of the quad's.
        EXPECT_FLOAT_EQ(p.uv.x, p.screen.x / 1280.f);
        EXPECT_FLOAT_EQ(p.uv.width, p.screen.width / 1280.f);
        EXPECT_EQ(p.texture, texture);
    }
}

TEST(ClearTexels, SmallTurnedOrPlainQuadsAndChangedTexturesAreTakenAsTheyAre) {
    ClearTexels clear;
    const auto texture = frame();
    struct Case {
        const char* what;
        Quad2D quad;
    };
    Quad2D turned{Rect{0.f, 0.f, 1280.f, 720.f}, Rect{0.f, 0.f, 1.f, 1.f}, Color{}, texture, 10.f};
    for (const Case& c : {Case{"small", Quad2D{Rect{0.f, 0.f, 90.f, 90.f}, Rect{0.f, 0.f, 1.f, 1.f}, Color{}, texture}},
                          Case{"turned", turned},
                          Case{"untextured", Quad2D{Rect{0.f, 0.f, 1280.f, 720.f}}}}) {
        std::vector<Quad2D> parts;
        clear.split(c.quad, parts);
        ASSERT_EQ(parts.size(), 1u) << c.what;
        EXPECT_EQ(parts[0].screen, c.quad.screen) << c.what;
    }
    // Once the middle is filled in, nothing is left out.
    const Quad2D q{Rect{0.f, 0.f, 1280.f, 720.f}, Rect{0.f, 0.f, 1.f, 1.f}, Color{}, texture};
    std::vector<Quad2D> parts;
    clear.split(q, parts);
    for (size_t i = 3; i < texture->rgba.size(); i += 4) texture->rgba[i] = 1;
    ++texture->version;
    parts.clear();
    clear.split(q, parts);
    EXPECT_NEAR(area(parts), 1280.0 * 720.0, 1.0);
}
