#pragma once
// What every component that draws something shares: a material and the world box around what it
// draws. It is drawn while it is enabled on an active object, has a material and has something
// to draw, and only by cameras whose view its box meets. "Does this object draw anything" is one
// question: object.getComponent<Drawable>().
#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"

#include <memory>

namespace holdout {

class Drawable : public Component {
public:
    static constexpr bool kDrawnList = true;
    // The material as shared with others; compare these to tell surfaces apart.
    const std::shared_ptr<Material>& commonMaterial() const { return material_.shared(); }
    void setCommonMaterial(std::shared_ptr<Material> m) { material_.setShared(std::move(m)); }
    // This drawable's own copy, made on first use; changing it changes only this drawable.
    const std::shared_ptr<Material>& material() { return material_.own(); }

    // The world-axis box around what it draws as things stand now; empty when it draws nothing.
    virtual Bounds bounds() const = 0;
    // Enabled on an active object, with a material and something to draw.
    bool isDrawn() const { return isLive() && material_.shared() && hasShape(); }

protected:
    Drawable() = default;
    explicit Drawable(std::shared_ptr<Material> material) : material_(std::move(material)) {}
    // A clone shares the original's material until it asks for its own.
    Drawable(const Drawable& other) = default;
    // There is something to draw (a mesh with triangles, a line of two points or more).
    virtual bool hasShape() const = 0;

private:
    MaterialSlot material_;
};

} // namespace holdout
