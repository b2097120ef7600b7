#pragma once
// Draws a shared mesh with a material at its object's placement. A bullet-hole decal is a mesh
// renderer on a small quad whose material has a depth bias.
#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace holdout {

class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> material)
        : mesh(std::move(m)), material_(std::move(material)) {}
    MeshRenderer(const MeshRenderer& other) : Behaviour(other), mesh(other.mesh), material_(other.material_) {}

    std::shared_ptr<const Mesh> mesh;

    // The material as shared with others; compare these to tell surfaces apart.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_.shared(); }
    void setSharedMaterial(std::shared_ptr<Material> m) { material_.setShared(std::move(m)); }
    // This renderer's own copy, made on first use; changing it changes only this renderer.
    const std::shared_ptr<Material>& material() { return material_.own(); }

    // The world-axis box around the mesh at the object's current placement.
    Bounds bounds() const;

private:
    MaterialSlot material_;
    mutable Bounds cachedBounds_;
    mutable uint64_t cachedStamp_ = 0, cachedMesh_ = 0, cachedVersion_ = 0;
};

} // namespace holdout
