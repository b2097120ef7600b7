#pragma once
// A float value over time, given by keyframes.
#include <cstddef>
#include <vector>

namespace holdout {

enum class Interpolation {
    Linear, // straight lines between keys
    Smooth, // a cubic through the keys that never overshoots them (flat at peaks and at the ends)
};

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
};

class KeyCurve {
public:
    KeyCurve() = default;
    // Keys may come in any order; they are kept sorted by time.
    KeyCurve(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Linear);

    void addKey(float time, float value);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    Interpolation interpolation() const { return interpolation_; }
    void setInterpolation(Interpolation mode) { interpolation_ = mode; }

    // Before the first key and after the last the curve holds the end values. An empty curve is 0.
    float evaluate(float time) const;
    // The same, starting the key search at `hint`, the segment the last evaluation by the same
    // caller found: a player's time mostly stays in it or moves to the next. Any hint gives the
    // same value (one that no longer fits is searched past); it is updated for the next call.
    float evaluate(float time, std::size_t& hint) const;

private:
    float slopeAt(std::size_t key) const;
    float evaluateBefore(float time, std::size_t next) const; // next: the first key after time
    void noteFlat();

    std::vector<Keyframe> keys_;
    // Every key holds one value: the curve is that value throughout (most axes of a limb's turn).
    bool flat_ = true;
    Interpolation interpolation_ = Interpolation::Linear;
};

} // namespace holdout
