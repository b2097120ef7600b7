#pragma once
// The frame rate a windowed run reached: every frame's real duration, and at the end one line
// with the mean and the median frames per second (a scripted day prints it, so how fast a day
// is drawn on a device can be read from its log).
#include <cstdio>
#include <string>
#include <vector>

namespace holdout {

class FrameRateLog {
public:
    // One frame's real duration in seconds; the first frames (loading, first uploads) are left
    // out by the caller if it wants.
    void add(float seconds);
    size_t frames() const { return seconds_.size(); }
    // Frames over their total time; 0 without frames.
    double meanFps() const;
    // The median frame's rate; 0 without frames.
    double medianFps() const;
    // "frames drawn: N, mean X fps, median Y fps".
    std::string summary() const;

private:
    std::vector<float> seconds_;
};

} // namespace holdout
