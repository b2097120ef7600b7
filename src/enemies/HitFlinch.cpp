#include "enemies/HitFlinch.h"

#include "platform/core/Engine.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

namespace holdout {

void HitFlinch::flinch(SceneObject& part, const vec3& travel) {
    takeOff();
    // Turning about (up x travel) tips the part's top along the round's flight: away from the gun.
    vec3 axis = glm::cross(axis::up, travel);
    if (glm::length(axis) < 1e-4f) axis = axis::right; // a shot straight down or up
    axis_ = glm::normalize(axis);
    part_ = ObjectRef(part);
    age_ = 0.f;
    running_ = true;
}

void HitFlinch::takeOff() {
    if (!applied_) return;
    applied_ = false;
    if (SceneObject* p = part_.get()) p->transform().setLocalRotation(rest_);
}

void HitFlinch::onGuiPass() { takeOff(); }

void HitFlinch::onLateTick() {
    if (!running_) return;
    SceneObject* p = part_.get();
    age_ += engine().time().delta();
    if (!p || age_ >= seconds) {
        running_ = false;
        appliedDegrees_ = 0.f;
        part_ = ObjectRef();
        return;
    }
    // Up and back down in one smooth swell, at its largest halfway.
    const float turn = degrees * std::sin(std::numbers::pi_v<float> * age_ / seconds);
    rest_ = p->transform().localRotation();
    p->transform().setRotation(glm::angleAxis(glm::radians(turn), axis_) * p->transform().rotation());
    applied_ = true;
    appliedDegrees_ = turn;
}

void HitFlinch::onDeactivate() {
    takeOff();
    running_ = false;
    part_ = ObjectRef();
}

} // namespace holdout
