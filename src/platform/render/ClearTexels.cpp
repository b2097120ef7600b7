/*
 * Cuts large overlay quads down to the grid cells that show something. split() gets a summed-area
 * table of the texture's visible texels from table(), and clear() then judges a cell with four
 * lookups, however many texels it covers. Tables are kept by texture address and rebuilt when the
 * texture or its version changes.
 */
#include "platform/render/ClearTexels.h"

#include <algorithm>
#include <cmath>

namespace holdout {

const ClearTexels::Table& ClearTexels::table(const std::shared_ptr<const Texture2D>& texture) {
    Table& t = tables_[texture.get()];
    // The same address may be a new texture once the old one is gone.
    if (t.texture.lock() == texture && t.version == texture->version) return t;
    // The entry being filled is spared: its weak pointer is still empty or stale, so it would
    // count as expired. Tables of living textures stay, even past 64.
    if (tables_.size() > 64) std::erase_if(tables_, [&](const auto& e) { return e.second.texture.expired() && e.first != texture.get(); });
    Table& fresh = tables_[texture.get()];
    fresh.texture = texture;
    fresh.version = texture->version;
    fresh.width = texture->width;
    fresh.height = texture->height;
    const auto w = static_cast<size_t>(std::max(texture->width, 0)), h = static_cast<size_t>(std::max(texture->height, 0));
    // The extra row and column of zeros let lookups at the image's edge go without a special case;
    // a 4 by 4 image has 25 sums.
    fresh.sum.assign((w + 1) * (h + 1), 0);
    // With too few bytes the texels cannot be read. The zero size makes clear() answer false, so
    // the whole grid is drawn.
    if (texture->rgba.size() < texture->byteSize()) {
        fresh.width = fresh.height = 0; // nothing known to be clear
        return fresh;
    }
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) {
            const uint32_t shows = texture->alphaAt(static_cast<int>(x), static_cast<int>(y)) > 0 ? 1u : 0u;
            // The sums above and to the left both contain the diagonal one, so it is taken off
            // once.
            fresh.sum[(y + 1) * (w + 1) + x + 1] =
                shows + fresh.sum[y * (w + 1) + x + 1] + fresh.sum[(y + 1) * (w + 1) + x] - fresh.sum[y * (w + 1) + x];
        }
    return fresh;
}

bool ClearTexels::clear(const Table& t, const Rect& uv) {
    if (t.width <= 0 || t.height <= 0) return false;
    // A filtered read at u takes the texels at floor(u w - 0.5) and the next; edges clamp.
    const auto first = [](float f, int n) { return std::clamp(static_cast<int>(std::floor(f * static_cast<float>(n) - 0.5f)), 0, n - 1); };
    // With 8 texels and f = 0.5, the floor of 3.5 gives 3, so first is 3 and last is 4.
    const auto last = [](float f, int n) { return std::clamp(static_cast<int>(std::floor(f * static_cast<float>(n) - 0.5f)) + 1, 0, n - 1); };
    // A mirrored quad has a negative uv extent, so the ends are put in order first.
    const float u0 = std::min(uv.x, uv.x + uv.width), u1 = std::max(uv.x, uv.x + uv.width);
    const float v0 = std::min(uv.y, uv.y + uv.height), v1 = std::max(uv.y, uv.y + uv.height);
    // The added one makes the end exclusive, as the sums count texels before their index.
    const int x0 = first(u0, t.width), x1 = last(u1, t.width) + 1;
    const int y0 = first(v0, t.height), y1 = last(v1, t.height) + 1;
    const auto at = [&t](int x, int y) { return t.sum[static_cast<size_t>(y) * static_cast<size_t>(t.width + 1) + static_cast<size_t>(x)]; };
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) == 0;
}

void ClearTexels::split(const Quad2D& q, std::vector<Quad2D>& out) {
    // A turned quad stays whole because each part would turn about its own centre. The area is
    // taken without sign, so mirrored quads are split too.
    if (!q.texture || q.rotationDegrees != 0.f || std::abs(q.screen.width * q.screen.height) < kSplitArea) {
        out.push_back(q);
        return;
    }
    const Table& t = table(q.texture);
    // Cell edges are worked out one way only, so neighbouring parts meet without a seam.
    const auto edge = [](float from, float extent, int k) { return from + extent / kGrid * static_cast<float>(k); };
    const auto span = [&edge](float from, float extent, int a, int b) {
        return std::pair{edge(from, extent, a), edge(from, extent, b) - edge(from, extent, a)};
    };
    for (int row = 0; row < kGrid; ++row) {
        const auto [y, height] = span(q.screen.y, q.screen.height, row, row + 1);
        const auto [v, vHeight] = span(q.uv.y, q.uv.height, row, row + 1);
        // Runs of cells that show something along the row, one quad each.
        int start = -1;
        // The step past the last column never shows, which closes a run reaching the right edge.
        for (int col = 0; col <= kGrid; ++col) {
            const auto [u, uWidth] = span(q.uv.x, q.uv.width, col, col + 1);
            const bool shows = col < kGrid && !clear(t, Rect{u, v, uWidth, vHeight});
            if (shows && start < 0) start = col;
            // If cells 3 to 5 show, the run starts at 3 and is closed at 6, giving one quad three
            // cells wide.
            if (shows || start < 0) continue;
            const auto [x, width] = span(q.screen.x, q.screen.width, start, col);
            const auto [u0, uSpan] = span(q.uv.x, q.uv.width, start, col);
            Quad2D part = q;
            part.screen = {x, y, width, height};
            part.uv = {u0, v, uSpan, vHeight};
            out.push_back(std::move(part));
            start = -1;
        }
    }
}

} // namespace holdout
