#pragma once
// An upright capsule moved by code with collisions: it slides along walls, climbs steps up to
// `stepOffset`, walks slopes up to `slopeLimit` and stays on the ground when walking down.
// Every move sweeps the capsule along its path, so a long move cannot pass through a wall.
// Triggers see it like any other collider; it blocks dynamic bodies but is not pushed by them.
#include "platform/physics/Collider.h"

#include <cstdint>

namespace holdout {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool any(CollisionFlags f, CollisionFlags bit) {
    return (static_cast<uint8_t>(f) & static_cast<uint8_t>(bit)) != 0;
}

class CharacterMover : public Collider {
public:
    CharacterMover() = default;
    CharacterMover(float radius, float height, const vec3& center = vec3(0.f))
        : center_(center), radius_(radius), height_(height) {}
    // Configuration only: a clone starts standing still and not grounded.
    CharacterMover(const CharacterMover& other);
    std::unique_ptr<Component> cloneComponent() const override {
        return std::make_unique<CharacterMover>(*this);
    }

    const vec3& center() const { return center_; }
    void setCenter(const vec3& c);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float h) { stepOffset_ = h > 0.f ? h : 0.f; }
    // Steepest walkable ground, degrees from level.
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees) { slopeLimit_ = glm::clamp(degrees, 0.f, 90.f); }
    // Gap kept between the capsule and what it touches.
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float w) { skinWidth_ = glm::clamp(w, 0.001f, 0.1f); }

    // Moves by `motion` (world units) as far as the world lets it.
    CollisionFlags move(const vec3& motion);
    // Walks at a velocity in units per second: the vertical part is ignored, gravity and the
    // frame's time (the step's inside a physics step) are applied here. Several simple moves in
    // one frame add up (sideways and forwards given apart walk diagonally); gravity pulls once
    // per frame, and velocity() is the frame's whole walk. Returns isGrounded().
    bool simpleMove(const vec3& velocity);

    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The velocity of the last move.
    const vec3& velocity() const { return velocity_; }

    ColliderShape shape() const override;
    void onDeactivate() override;

private:
    vec3 center_{0.f};
    float radius_ = 0.5f;
    float height_ = 2.f;
    float stepOffset_ = 0.3f;
    float slopeLimit_ = 45.f;
    float skinWidth_ = 0.01f;

    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    float fallSpeed_ = 0.f; // accumulated by simpleMove while in the air
    vec3 velocity_{0.f};
    // The frame (or physics step) of the last simple move, and where the mover stood before it.
    struct MoveFrame {
        long frame = -1;
        long step = -1; // -1 outside a physics step
        friend bool operator==(const MoveFrame&, const MoveFrame&) = default;
    };
    MoveFrame lastSimpleMove_;
    vec3 simpleMoveStart_{0.f};
};

} // namespace holdout
