/*
 * Builds animation clips out of keys and looks up rotations between those keys. The animate
 * methods append a curve to the matching list, fill it and return a reference, so the caller can
 * go on editing it. That reference lasts only until the next curve of the same kind is added,
 * because the lists are vectors and may move their elements as they grow. Rotation keys and events
 * are put in time order on the way in.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace holdout {

quat RotationCurve::evaluate(float time) const {
    std::size_t hint = 0;
    return evaluate(time, hint);
}

// The hint is the index of the key after time, kept by the caller between calls. Playback moving
// forward in small steps finds its key at the same or the next index; other jumps use a binary
// search. With keys at 0, 1 and 2, a time of 1.5 sets the hint to 2 and blends keys 1 and 2.
quat RotationCurve::evaluate(float time, std::size_t& hint) const {
    if (keys.empty()) return identityQuat();
    // Times outside the keys hold the end values. Past these two exits, a finite time in sorted
    // keys has a key on either side, which next - 1 below relies on.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto fits = [&](std::size_t i) { return i > 0 && i < keys.size() && keys[i - 1].time <= time && time < keys[i].time; };
    if (!fits(hint)) {
        if (fits(hint + 1)) {
            ++hint;
        } else {
            hint = static_cast<std::size_t>(std::upper_bound(keys.begin(), keys.end(), time,
                                                             [](float t, const RotationKey& k) { return t < k.time; }) -
                                            keys.begin());
        }
    }
    const auto next = keys.begin() + static_cast<std::ptrdiff_t>(hint);
    const RotationKey& k1 = *next;
    const RotationKey& k0 = *(next - 1);
    const float span = k1.time - k0.time;
    if (span <= 0.f) return k1.value;
    float s = (time - k0.time) / span;
    // Flattens the speed to zero at both keys: an s of 0.25 becomes 0.0625 * 2.5 = 0.15625, while
    // 0.5 stays 0.5.
    if (interpolation == Interpolation::Smooth) s = s * s * (3.f - 2.f * s);
    return glm::slerp(k0.value, k1.value, s);
}

AnimationClip::AnimationClip(std::string name, float length) : name_(std::move(name)), length_(std::max(length, 0.f)) {}

VectorCurve& AnimationClip::addVectorCurve(std::string path, VectorChannel channel) {
    VectorCurve& c = vectorCurves_.emplace_back();
    c.path = std::move(path);
    c.channel = channel;
    return c;
}

namespace {
void fillAxes(VectorCurve& c, const std::vector<VectorKey>& keys, Interpolation interpolation) {
    for (KeyCurve* axis : {&c.x, &c.y, &c.z}) axis->setInterpolation(interpolation);
    for (const VectorKey& k : keys) {
        c.x.addKey(k.time, k.value.x);
        c.y.addKey(k.time, k.value.y);
        c.z.addKey(k.time, k.value.z);
    }
}
} // namespace

VectorCurve& AnimationClip::animatePosition(std::string path, const std::vector<VectorKey>& keys,
                                            Interpolation interpolation) {
    VectorCurve& c = addVectorCurve(std::move(path), VectorChannel::LocalPosition);
    fillAxes(c, keys, interpolation);
    return c;
}

VectorCurve& AnimationClip::animateAngles(std::string path, const std::vector<VectorKey>& keys,
                                               Interpolation interpolation) {
    VectorCurve& c = addVectorCurve(std::move(path), VectorChannel::LocalAngles);
    fillAxes(c, keys, interpolation);
    return c;
}

VectorCurve& AnimationClip::animateScale(std::string path, const std::vector<VectorKey>& keys,
                                         Interpolation interpolation) {
    VectorCurve& c = addVectorCurve(std::move(path), VectorChannel::LocalScale);
    fillAxes(c, keys, interpolation);
    return c;
}

RotationCurve& AnimationClip::animateRotation(std::string path, std::vector<RotationKey> keys,
                                              Interpolation interpolation) {
    // The sort is stable, so of two keys at one time the one given later takes over after that
    // moment.
    std::stable_sort(keys.begin(), keys.end(), [](const RotationKey& a, const RotationKey& b) { return a.time < b.time; });
    RotationCurve& c = rotationCurves_.emplace_back();
    c.path = std::move(path);
    c.keys = std::move(keys);
    c.interpolation = interpolation;
    return c;
}

PropertyCurve& AnimationClip::animateProperty(std::string path, std::string property, KeyCurve curve) {
    PropertyCurve& c = propertyCurves_.emplace_back();
    c.path = std::move(path);
    c.property = std::move(property);
    c.curve = std::move(curve);
    return c;
}

void AnimationClip::addEvent(float time, std::string message, MessageArg argument) {
    // An event past the end would not be reached in a clip that stops there: in a 2 s clip, one at
    // 2.5 is moved to 2.
    time = std::clamp(time, 0.f, length_);
    // The insertion point lies after events of equal time, so these are kept in the order they
    // were added.
    const auto at = std::upper_bound(events_.begin(), events_.end(), time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, AnimationEvent{time, std::move(message), std::move(argument)});
}

} // namespace holdout
