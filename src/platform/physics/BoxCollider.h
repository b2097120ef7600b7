#pragma once
// A box around `center` of edge lengths `size`, in the object's local space.
#include "platform/physics/Collider.h"

namespace holdout {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const vec3& size, const vec3& center = vec3(0.f)) : center_(center), size_(size) {}
    BoxCollider(const BoxCollider&) = default;
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<BoxCollider>(*this); }

    const vec3& center() const { return center_; }
    void setCenter(const vec3& c);
    const vec3& size() const { return size_; }
    void setSize(const vec3& s);

    ColliderShape shape() const override;

private:
    vec3 center_{0.f};
    vec3 size_{1.f};
};

} // namespace holdout
