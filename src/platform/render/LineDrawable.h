#pragma once
// A line through points, drawn as a flat ribbon that turns to face the camera; beams and
// tracers. Width and colour run from the start values to the end values along the line.
#include "platform/render/Drawable.h"
#include "platform/render/Mesh.h"

#include <vector>

namespace holdout {

class LineDrawable : public Drawable {
public:
    LineDrawable() = default;
    LineDrawable(const LineDrawable& other)
        : Drawable(other), startWidth(other.startWidth), endWidth(other.endWidth), startColor(other.startColor),
          endColor(other.endColor), useWorldSpace(other.useWorldSpace), positions_(other.positions_) {}
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<LineDrawable>(*this); }

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    bool useWorldSpace = true; // else the points are in the object's own space

    void setPositions(std::vector<vec3> points) { positions_ = std::move(points); }
    const std::vector<vec3>& positions() const { return positions_; }
    int positionCount() const { return static_cast<int>(positions_.size()); }

    // The world-axis box around the ribbon from any eye: the points, widened by half the
    // broadest width; empty with fewer than two points.
    Bounds bounds() const override;

    // The ribbon in world space as seen from `eye`: two vertices per point, two triangles per
    // segment; empty with fewer than two points.
    void buildRibbon(const vec3& eye, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) const;

protected:
    bool hasShape() const override { return positions_.size() >= 2; }

private:
    std::vector<vec3> positions_;
};

} // namespace holdout
