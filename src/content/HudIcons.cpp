#include "content/HudIcons.h"

#include "platform/render/Draw2D.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace holdout::hudicons {
namespace {

// Coverage of a point in icon units (0..1 both ways, y down): 0 outside, 1 inside.
using Shape = std::function<float(float x, float y)>;

// White pixels whose alpha is the shape's coverage, four samples a pixel for soft edges; one
// byte a texel unless `format` says four.
std::shared_ptr<const Texture2D> paint(int size, const Shape& shape, TexelFormat format = TexelFormat::WhiteAlpha8) {
    auto t = Texture2D::clearWhiteAlpha(size, size);
    const float unit = 1.f / static_cast<float>(size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float cover = 0.f;
            for (const float sy : {0.25f, 0.75f})
                for (const float sx : {0.25f, 0.75f})
                    cover += std::clamp(shape((static_cast<float>(px) + sx) * unit, (static_cast<float>(py) + sy) * unit),
                                        0.f, 1.f);
            t->rgba[static_cast<size_t>(py * size + px)] = static_cast<uint8_t>(cover * 255.f / 4.f);
        }
    if (format == TexelFormat::Rgba8) {
        t->rgba = t->rgbaTexels();
        t->format = TexelFormat::Rgba8;
    }
    return t;
}

float radius(float x, float y) { return std::hypot(x - 0.5f, y - 0.5f); }
float inBox(float x, float y, float x0, float y0, float x1, float y1) {
    return x >= x0 && x < x1 && y >= y0 && y < y1 ? 1.f : 0.f;
}
// Inside the triangle a, b, c (any winding).
float inTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    const auto side = [&](float px, float py, float qx, float qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
    const float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
    const bool negative = d1 < 0.f || d2 < 0.f || d3 < 0.f;
    const bool positive = d1 > 0.f || d2 > 0.f || d3 > 0.f;
    return negative && positive ? 0.f : 1.f;
}

} // namespace

std::shared_ptr<const Texture2D> disc() {
    static const auto t = paint(128, [](float x, float y) { return radius(x, y) < 0.48f ? 1.f : 0.f; });
    return t;
}

std::shared_ptr<const Texture2D> ring() {
    static const auto t = paint(128, [](float x, float y) {
        const float r = radius(x, y);
        return r < 0.48f && r > 0.42f ? 1.f : 0.f;
    });
    return t;
}

std::shared_ptr<const Texture2D> cross() {
    static const auto t = paint(64, [](float x, float y) {
        return std::max(inBox(x, y, 0.36f, 0.1f, 0.64f, 0.9f), inBox(x, y, 0.1f, 0.36f, 0.9f, 0.64f));
    });
    return t;
}

std::shared_ptr<const Texture2D> reticle() {
    static const auto t = paint(96, [](float x, float y) {
        const float r = radius(x, y);
        const float circle = r < 0.34f && r > 0.28f ? 1.f : 0.f;
        const float ticks = std::max({inBox(x, y, 0.47f, 0.04f, 0.53f, 0.3f), inBox(x, y, 0.47f, 0.7f, 0.53f, 0.96f),
                                      inBox(x, y, 0.04f, 0.47f, 0.3f, 0.53f), inBox(x, y, 0.7f, 0.47f, 0.96f, 0.53f)});
        const float dot = r < 0.05f ? 1.f : 0.f;
        return std::max({circle, ticks, dot});
    });
    return t;
}

std::shared_ptr<const Texture2D> reload() {
    static const auto t = paint(96, [](float x, float y) {
        const float r = radius(x, y);
        // Angle clockwise from straight up, in degrees.
        float a = std::atan2(x - 0.5f, 0.5f - y) * 180.f / std::numbers::pi_v<float>;
        if (a < 0.f) a += 360.f;
        const float arc = r > 0.26f && r < 0.36f && a > 40.f ? 1.f : 0.f;
        // The head at the arc's open end, pointing clockwise.
        const float head = inTriangle(x, y, 0.5f, 0.06f, 0.5f, 0.44f, 0.74f, 0.2f);
        return std::max(arc, head);
    });
    return t;
}

std::shared_ptr<const Texture2D> swap() {
    static const auto t = paint(96, [](float x, float y) {
        const float top = std::max(inBox(x, y, 0.12f, 0.27f, 0.66f, 0.37f), inTriangle(x, y, 0.62f, 0.14f, 0.62f, 0.5f, 0.9f, 0.32f));
        const float bottom =
            std::max(inBox(x, y, 0.34f, 0.63f, 0.88f, 0.73f), inTriangle(x, y, 0.38f, 0.5f, 0.38f, 0.86f, 0.1f, 0.68f));
        return std::max(top, bottom);
    });
    return t;
}

std::shared_ptr<const Texture2D> vignette() {
    // Read at every pixel of the screen each frame: four bytes a texel, which a software
    // rasteriser reads faster than one swizzled into four (64 KB instead of 16).
    static const auto t = paint(
        128,
        [](float x, float y) {
            // Elliptical, so it reaches the same way into a wide screen's sides and its top.
            const float d = std::hypot((x - 0.5f) * 2.f, (y - 0.5f) * 2.f);
            return std::clamp((d - 0.55f) / 0.75f, 0.f, 1.f);
        },
        TexelFormat::Rgba8);
    return t;
}

std::shared_ptr<const Texture2D> scopeView() {
    static const auto t = paint(256, [](float x, float y) {
        const float r = radius(x, y);
        if (r > 0.46f) return 1.f;
        const bool hairs = (std::abs(x - 0.5f) < 0.003f || std::abs(y - 0.5f) < 0.003f) && r > 0.02f;
        return hairs ? 1.f : 0.f;
    });
    return t;
}

} // namespace holdout::hudicons
