#pragma once
// Screen-space drawing collected during a frame and drawn on top of the 3D scene after the GUI
// pass: the widget system's quads and text, and immediate-mode textures. Headless runs collect
// the same list (tests can read it) and draw nothing.
#include "platform/core/Math.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace holdout {

// How an image's texels are stored.
enum class TexelFormat : uint8_t {
    Rgba8,       // four bytes a texel: red, green, blue, alpha
    WhiteAlpha8, // one byte a texel: the alpha of a white texel (masks, glyphs), a quarter the memory
};

// An image kept on the CPU; the renderer uploads it when `version` changes.
struct Texture2D {
    int width = 0;
    int height = 0;
    TexelFormat format = TexelFormat::Rgba8;
    std::vector<uint8_t> rgba; // width * height * bytesPerTexel(), first row at the top
    uint64_t version = 1;
    bool linearFilter = true;

    int bytesPerTexel() const { return format == TexelFormat::WhiteAlpha8 ? 1 : 4; }
    // The byte count `rgba` must have for the size and format.
    size_t byteSize() const {
        return static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0) *
               static_cast<size_t>(bytesPerTexel());
    }
    // The alpha of texel (x, y), which must be inside the image.
    uint8_t alphaAt(int x, int y) const {
        const size_t texel = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
        return format == TexelFormat::WhiteAlpha8 ? rgba[texel] : rgba[texel * 4 + 3];
    }
    // The texels at four bytes each: a white-and-alpha image's as white with its alpha.
    std::vector<uint8_t> rgbaTexels() const {
        if (format == TexelFormat::Rgba8) return rgba;
        std::vector<uint8_t> out(rgba.size() * 4, 255);
        for (size_t i = 0; i < rgba.size(); ++i) out[i * 4 + 3] = rgba[i];
        return out;
    }
    // A clear white-and-alpha image (masks, glyphs, ramps), to be painted in.
    static std::shared_ptr<Texture2D> clearWhiteAlpha(int w, int h) {
        auto t = std::make_shared<Texture2D>();
        t->width = w;
        t->height = h;
        t->format = TexelFormat::WhiteAlpha8;
        t->rgba.assign(t->byteSize(), 0);
        return t;
    }
};

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    bool contains(vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // Whether the two share some area: rectangles that only touch along an edge do not.
    bool overlaps(const Rect& o) const { return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height; }
    // The smallest rectangle holding both.
    Rect united(const Rect& o) const {
        const float x0 = std::min(x, o.x), y0 = std::min(y, o.y);
        return {x0, y0, std::max(x + width, o.x + o.width) - x0, std::max(y + height, o.y + o.height) - y0};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Quad2D {
    Rect screen;                           // pixels, origin TOP LEFT, y down
    Rect uv{0.f, 0.f, 1.f, 1.f};           // texture coordinates, origin top left
    Color color;                           // multiplies the texture
    std::shared_ptr<const Texture2D> texture; // none: a plain coloured quad
    float rotationDegrees = 0.f;           // about the quad's centre, clockwise on screen
};

class Draw2D {
public:
    void add(Quad2D q) { quads_.push_back(std::move(q)); }
    // Immediate-mode texture stretched into a screen rectangle (pixels, origin top left).
    void drawTexture(const Rect& screen, std::shared_ptr<const Texture2D> texture, Color tint = {}) {
        add({screen, {0.f, 0.f, 1.f, 1.f}, tint, std::move(texture)});
    }
    const std::vector<Quad2D>& quads() const { return quads_; }
    void clear() { quads_.clear(); }

private:
    std::vector<Quad2D> quads_;
};

} // namespace holdout
