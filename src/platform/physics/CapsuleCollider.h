#pragma once
// A capsule around `center` along one local axis; `height` counts both caps. The object's scale
// along that axis stretches the height, the larger of the other two the radius.
#include "platform/physics/Collider.h"

namespace holdout {

class CapsuleCollider : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, const vec3& center = vec3(0.f), Direction direction = Direction::Y)
        : center_(center), radius_(radius), height_(height), direction_(direction) {}
    CapsuleCollider(const CapsuleCollider&) = default;
    std::unique_ptr<Component> cloneComponent() const override { return std::make_unique<CapsuleCollider>(*this); }

    const vec3& center() const { return center_; }
    void setCenter(const vec3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    ColliderShape shape() const override;

private:
    vec3 center_{0.f};
    float radius_ = 0.5f;
    float height_ = 2.f;
    Direction direction_ = Direction::Y;
};

} // namespace holdout
