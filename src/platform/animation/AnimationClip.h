#pragma once
// One animation: curves on the animated object and its children, and events at set moments.
//
// Targets are addressed by a path of child names relative to the animated object ("Arm/Hand");
// the empty path is the animated object itself. Transform curves write local position, rotation
// (Euler degrees or quaternions) and scale. Property curves write a named value on every
// component of the target through Component::setAnimatedProperty; the property "active" switches
// the target object on (value 0.5 or more) or off instead.
#include "platform/animation/KeyCurve.h"
#include "platform/core/Math.h"
#include "platform/core/Message.h"

#include <string>
#include <string_view>
#include <vector>

namespace holdout {

enum class VectorChannel { LocalPosition, LocalAngles, LocalScale };

// Three axis curves; an empty axis leaves that coordinate as it is.
struct VectorCurve {
    std::string path;
    VectorChannel channel = VectorChannel::LocalPosition;
    KeyCurve x, y, z;
};

struct VectorKey {
    float time = 0.f;
    vec3 value{0.f};
};

struct RotationKey {
    float time = 0.f;
    quat value = identityQuat();
};

// Local rotation keyed as quaternions: spherical interpolation, eased in and out at each key in
// the smooth mode.
struct RotationCurve {
    std::string path;
    std::vector<RotationKey> keys; // sorted by time
    Interpolation interpolation = Interpolation::Linear;

    quat evaluate(float time) const;
    // The same with a key hint, as KeyCurve::evaluate takes it.
    quat evaluate(float time, std::size_t& hint) const;
};

struct PropertyCurve {
    std::string path;
    std::string property;
    KeyCurve curve;
};

// Sends `message` with `argument` to the components of the animated object.
struct AnimationEvent {
    float time = 0.f;
    std::string message;
    MessageArg argument;
};

inline constexpr std::string_view activeProperty = "active";

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, float length = 1.f);

    const std::string& name() const { return name_; }
    float length() const { return length_; }

    VectorCurve& animatePosition(std::string path, const std::vector<VectorKey>& keys,
                                 Interpolation interpolation = Interpolation::Linear);
    VectorCurve& animateAngles(std::string path, const std::vector<VectorKey>& keys,
                                    Interpolation interpolation = Interpolation::Linear);
    VectorCurve& animateScale(std::string path, const std::vector<VectorKey>& keys,
                              Interpolation interpolation = Interpolation::Linear);
    // For curves on single axes: fill in the returned curve's x, y or z.
    VectorCurve& addVectorCurve(std::string path, VectorChannel channel);
    RotationCurve& animateRotation(std::string path, std::vector<RotationKey> keys,
                                   Interpolation interpolation = Interpolation::Linear);
    PropertyCurve& animateProperty(std::string path, std::string property, KeyCurve curve);
    void addEvent(float time, std::string message, MessageArg argument = {});

    const std::vector<VectorCurve>& vectorCurves() const { return vectorCurves_; }
    const std::vector<RotationCurve>& rotationCurves() const { return rotationCurves_; }
    const std::vector<PropertyCurve>& propertyCurves() const { return propertyCurves_; }
    const std::vector<AnimationEvent>& events() const { return events_; } // sorted by time
    size_t curveCount() const { return vectorCurves_.size() + rotationCurves_.size() + propertyCurves_.size(); }

private:
    std::string name_;
    float length_;
    std::vector<VectorCurve> vectorCurves_;
    std::vector<RotationCurve> rotationCurves_;
    std::vector<PropertyCurve> propertyCurves_;
    std::vector<AnimationEvent> events_;
};

} // namespace holdout
