#pragma once
// A sphere around `center`; the largest axis of the object's scale sizes it.
#include "platform/physics/Collider.h"

namespace holdout {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const vec3& center = vec3(0.f)) : center_(center), radius_(radius) {}
    SphereCollider(const SphereCollider&) = default;
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<SphereCollider>(*this); }

    const vec3& center() const { return center_; }
    void setCenter(const vec3& c);
    float radius() const { return radius_; }
    void setRadius(float r);

    ColliderShape shape() const override;

private:
    vec3 center_{0.f};
    float radius_ = 0.5f;
};

} // namespace holdout
