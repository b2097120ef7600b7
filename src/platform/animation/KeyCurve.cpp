#include "platform/animation/KeyCurve.h"

#include <algorithm>
#include <cmath>

namespace holdout {

KeyCurve::KeyCurve(std::vector<Keyframe> keys, Interpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    noteFlat();
}

void KeyCurve::noteFlat() {
    flat_ = std::all_of(keys_.begin(), keys_.end(), [&](const Keyframe& k) { return k.value == keys_.front().value; });
}

void KeyCurve::addKey(float time, float value) {
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, Keyframe{time, value});
    noteFlat();
}

// Tangents for the smooth mode: Catmull-Rom where the keys rise or fall steadily, flat at a peak
// or a valley and at both ends, so the curve never leaves the range of its neighbouring keys.
float KeyCurve::slopeAt(size_t i) const {
    if (i == 0 || i + 1 >= keys_.size()) return 0.f;
    const Keyframe& a = keys_[i - 1];
    const Keyframe& k = keys_[i];
    const Keyframe& b = keys_[i + 1];
    const float before = k.value - a.value;
    const float after = b.value - k.value;
    if (before * after <= 0.f) return 0.f;
    const float span = b.time - a.time;
    return span > 0.f ? (b.value - a.value) / span : 0.f;
}

float KeyCurve::evaluate(float time) const {
    std::size_t hint = 0;
    return evaluate(time, hint);
}

float KeyCurve::evaluate(float time, std::size_t& hint) const {
    if (keys_.empty()) return 0.f;
    if (flat_ || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after `time`, as upper_bound finds it: the hint or the one after it if they fit.
    const auto fits = [&](std::size_t i) { return i > 0 && i < keys_.size() && keys_[i - 1].time <= time && time < keys_[i].time; };
    if (!fits(hint)) {
        if (fits(hint + 1)) {
            ++hint;
        } else {
            const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                               [](float t, const Keyframe& k) { return t < k.time; });
            hint = static_cast<std::size_t>(next - keys_.begin());
        }
    }
    return evaluateBefore(time, hint);
}

float KeyCurve::evaluateBefore(float time, std::size_t i1) const {
    const size_t i0 = i1 - 1;
    const Keyframe& k0 = keys_[i0];
    const Keyframe& k1 = keys_[i1];
    const float span = k1.time - k0.time;
    if (span <= 0.f) return k1.value;
    const float s = (time - k0.time) / span;
    const float delta = k1.value - k0.value;
    if (interpolation_ == Interpolation::Linear) return k0.value + delta * s;

    // Cubic Hermite segment; the tangents are limited so a rising segment keeps rising.
    float m0 = slopeAt(i0) * span;
    float m1 = slopeAt(i1) * span;
    if (delta == 0.f) {
        m0 = m1 = 0.f;
    } else {
        const float a = m0 / delta;
        const float b = m1 / delta;
        const float r = a * a + b * b;
        if (r > 9.f) {
            const float t = 3.f / std::sqrt(r);
            m0 *= t;
            m1 *= t;
        }
    }
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

} // namespace holdout
