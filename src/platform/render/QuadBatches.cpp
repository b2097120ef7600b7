#include "platform/render/QuadBatches.h"

#include <algorithm>
#include <cmath>

namespace holdout {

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
            // Boxes that share only an edge cover no pixel centre twice.
            if (!run.box.overlaps(box)) continue;
            const bool covers = std::any_of(run.members.begin(), run.members.end(),
                                            [&](size_t m) { return boxes_[m].overlaps(box); });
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
            run.box = run.box.united(box);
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
