#pragma once
// Where an overlay texture is fully transparent (private to the renderer). A large quad of the
// overlay (a vignette over the whole view, clear in its middle) is drawn as the cells of a grid
// that show something: a cell whose texels, with their filtering neighbours, all have alpha 0
// would blend to nothing, so it is not drawn. Each texture's table is made once per version.
#include "platform/render/Draw2D.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace holdout {

class ClearTexels {
public:
    // Quads at least this many pixels large, and not turned, are split: the HUD's round buttons
    // and the stick's ring lose their clear corners and middles, for a few more triangles.
    static constexpr float kSplitArea = 96.f * 96.f;
    static constexpr int kGrid = 16; // cells a side

    // The parts of `q` to draw, each a quad of its own; `q` itself when it is not split.
    void split(const Quad2D& q, std::vector<Quad2D>& out);

private:
    struct Table {
        std::weak_ptr<const Texture2D> texture;
        uint64_t version = 0;
        int width = 0, height = 0;
        std::vector<uint32_t> sum; // texels with alpha above 0 up to (x, y), (width + 1) by (height + 1)
    };
    const Table& table(const std::shared_ptr<const Texture2D>& texture);
    // Whether every texel a draw of this uv rectangle may read is clear.
    static bool clear(const Table& t, const Rect& uv);

    std::unordered_map<const Texture2D*, Table> tables_;
};

} // namespace holdout
