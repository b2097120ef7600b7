#pragma once
// The frame's clock: scaled game time, the fixed physics step and the global time scale.

namespace holdout {

class Time {
public:
    // Scaled seconds of the current frame; inside a physics step, the step length.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0.f ? seconds : fixedDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
    // Seconds of game time since the engine started.
    double time() const { return time_; }
    long frameCount() const { return frameCount_; }
    // Physics steps run since the engine started, the current one included.
    long fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    // The longest frame the physics catches up on; longer frames are cut to it.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }

private:
    friend class Engine;
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.f;
    float maximumDeltaTime_ = 1.f / 3.f;
    double time_ = 0.0;
    double fixedAccumulator_ = 0.0;
    long frameCount_ = 0;
    long fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace holdout
