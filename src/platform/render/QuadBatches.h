#pragma once
// The overlay is drawn in one draw per run of quads that share a texture, and a software
// rasteriser keeps a copy of its whole draw state for every change of texture within a frame.
// A HUD interleaves a few images (icons, panels, the glyphs of each font size) many times over,
// so a quad is moved back to the last run of its texture whenever no quad drawn between them
// covers any of its pixels: what overlaps keeps its order, so the picture stays the same.
#include "platform/render/Draw2D.h"

#include <vector>

namespace holdout {

class QuadBatches {
public:
    // Reorders `quads` in place into runs of one texture each; the order within a texture, and
    // between any two quads whose boxes overlap, is kept. Returns the number of runs.
    size_t group(std::vector<Quad2D>& quads);

    // The screen box a quad covers, turned as it is drawn.
    static Rect boxOf(const Quad2D& q);

private:
    struct Run {
        const Texture2D* texture = nullptr;
        Rect box;                    // the union of its quads' boxes
        std::vector<size_t> members; // indices into the quads, in order
    };
    std::vector<Run> runs_;
    std::vector<Rect> boxes_;
    std::vector<Quad2D> sorted_;
    size_t used_ = 0; // runs_ in use this frame; the rest keep their storage
};

} // namespace holdout
