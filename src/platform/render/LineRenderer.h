#pragma once
// A line through points, drawn as a flat ribbon that turns to face the camera; beams and
// tracers. Width and colour run from the start values to the end values along the line.
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <vector>

namespace holdout {

class LineRenderer : public Behaviour<LineRenderer> {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other)
        : Behaviour(other), startWidth(other.startWidth), endWidth(other.endWidth), startColor(other.startColor),
          endColor(other.endColor), useWorldSpace(other.useWorldSpace), material_(other.material_),
          positions_(other.positions_) {}

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor;
    Color endColor;
    bool useWorldSpace = true; // else the points are in the object's own space

    void setPositions(std::vector<vec3> points) { positions_ = std::move(points); }
    const std::vector<vec3>& positions() const { return positions_; }
    int positionCount() const { return static_cast<int>(positions_.size()); }

    const std::shared_ptr<Material>& sharedMaterial() const { return material_.shared(); }
    void setSharedMaterial(std::shared_ptr<Material> m) { material_.setShared(std::move(m)); }
    const std::shared_ptr<Material>& material() { return material_.own(); }

    // The ribbon in world space as seen from `eye`: two vertices per point, two triangles per
    // segment; empty with fewer than two points.
    void buildRibbon(const vec3& eye, std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) const;

private:
    MaterialSlot material_;
    std::vector<vec3> positions_;
};

} // namespace holdout
