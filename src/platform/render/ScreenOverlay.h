#pragma once
// The frame's screen-space drawing list as a service: widgets and the GUI pass add to it, the
// renderer draws it after the GUI pass, and it starts empty every frame.
#include "platform/core/Service.h"
#include "platform/render/Draw2D.h"

namespace holdout {

class ScreenOverlay : public Service {
public:
    explicit ScreenOverlay(Engine&) {}
    Draw2D& draw() { return draw_; }
    const Draw2D& draw() const { return draw_; }
    void beginFrame() override { draw_.clear(); }

private:
    Draw2D draw_;
};

} // namespace holdout
