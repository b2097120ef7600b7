#pragma once
// The frame's clock: scaled game time, the fixed physics step and the global time scale.

namespace holdout {

class Time {
public:
    // Scaled seconds of the current frame; inside a physics step, the step length.
    float delta() const { return inFixedStep_ ? stepLength_ : delta_; }
    float realDelta() const { return realDelta_; }
    float stepLength() const { return stepLength_; }
    void setStepLength(float seconds) { stepLength_ = seconds > 0.f ? seconds : stepLength_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
    // Seconds of game time since the engine started.
    double time() const { return time_; }
    long frameCount() const { return frameCount_; }
    // Physics steps run since the engine started, the current one included.
    long fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    // The longest frame the physics catches up on; longer frames are cut to it.
    float longestDelta() const { return longestDelta_; }
    void setLongestDelta(float seconds) { longestDelta_ = seconds; }

private:
    friend class Engine;
    float delta_ = 0.f;
    float realDelta_ = 0.f;
    float stepLength_ = 0.02f;
    float timeScale_ = 1.f;
    float longestDelta_ = 1.f / 3.f;
    double time_ = 0.0;
    double fixedAccumulator_ = 0.0;
    long frameCount_ = 0;
    long fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace holdout
