#pragma once
// Draws a shared mesh with a material at its object's placement. A bullet-hole decal is a mesh
// renderer on a small quad whose material has a depth bias.
#include "platform/render/Drawable.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace holdout {

class MeshDrawable : public Drawable {
public:
    MeshDrawable() = default;
    MeshDrawable(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> material)
        : Drawable(std::move(material)), mesh(std::move(m)) {}
    MeshDrawable(const MeshDrawable& other) : Drawable(other), mesh(other.mesh) {}
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<MeshDrawable>(*this); }

    std::shared_ptr<const Mesh> mesh;

    // The world-axis box around the mesh at the object's current placement.
    Bounds bounds() const override;

protected:
    bool hasShape() const override { return mesh && mesh->triangleCount() > 0; }

private:
    mutable Bounds cachedBounds_;
    mutable uint64_t cachedStamp_ = 0, cachedMesh_ = 0, cachedVersion_ = 0;
};

} // namespace holdout
