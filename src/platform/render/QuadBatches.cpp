#include "platform/render/QuadBatches.h"

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

// Boxes that share only an edge cover no pixel centre twice.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

Rect QuadBatches::boxOf(const Quad2D& q) {
    const float cx = q.screen.x + q.screen.width * 0.5f, cy = q.screen.y + q.screen.height * 0.5f;
    float hx = std::abs(q.screen.width) * 0.5f, hy = std::abs(q.screen.height) * 0.5f;
    if (q.rotationDegrees != 0.f) {
        const float a = glm::radians(q.rotationDegrees); // as the overlay turns it
        const float c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
        const float tx = hx * c + hy * s, ty = hx * s + hy * c;
        hx = tx;
        hy = ty;
    }
    return {cx - hx, cy - hy, hx * 2.f, hy * 2.f};
}

size_t QuadBatches::group(std::vector<Quad2D>& quads) {
    used_ = 0;
    boxes_.resize(quads.size());
    for (size_t i = 0; i < quads.size(); ++i) {
        const Rect box = boxOf(quads[i]);
        boxes_[i] = box;
        const Texture2D* texture = quads[i].texture.get();
        // Walk back over the runs drawn later than the last run of this texture: the quad may
        // join that run only if none of them covers it.
        size_t join = used_;
        for (size_t k = used_; k-- > 0;) {
            const Run& run = runs_[k];
            if (run.texture == texture) {
                join = k;
                break;
            }
            if (!overlap(run.box, box)) continue;
            const bool covers = std::any_of(run.members.begin(), run.members.end(),
                                            [&](size_t m) { return overlap(boxes_[m], box); });
            if (covers) break;
        }
        if (join == used_) {
            if (used_ == runs_.size()) runs_.emplace_back();
            Run& run = runs_[used_++];
            run.texture = texture;
            run.box = box;
            run.members.clear();
            run.members.push_back(i);
        } else {
            Run& run = runs_[join];
            run.box = unite(run.box, box);
            run.members.push_back(i);
        }
    }
    if (used_ == 0) return 0;
    sorted_.clear();
    sorted_.reserve(quads.size());
    for (size_t k = 0; k < used_; ++k)
        for (size_t m : runs_[k].members) sorted_.push_back(std::move(quads[m]));
    quads.swap(sorted_);
    return used_;
}

} // namespace holdout
