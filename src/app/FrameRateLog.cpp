/*
 * Keeps the frame durations and works out both rates from them on request.
 */
#include "app/FrameRateLog.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace holdout {

void FrameRateLog::add(float seconds) {
    // A zero duration is dropped, and so is NaN, which fails the comparison.
    if (seconds > 0.f) seconds_.push_back(seconds);
}

double FrameRateLog::meanFps() const {
    const double total = std::accumulate(seconds_.begin(), seconds_.end(), 0.0);
    // Frames of 0.01 and 0.03 seconds give 2 / 0.04 = 50 fps, not the average of their two rates.
    return total > 0.0 ? static_cast<double>(seconds_.size()) / total : 0.0;
}

double FrameRateLog::medianFps() const {
    if (seconds_.empty()) return 0.0;
    std::vector<float> sorted = seconds_;
    // An even count takes the upper middle: index 2 of four.
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    return 1.0 / static_cast<double>(*middle);
}

std::string FrameRateLog::summary() const {
    char line[128];
    std::snprintf(line, sizeof line, "frames drawn: %zu, mean %.1f fps, median %.1f fps", seconds_.size(), meanFps(), medianFps());
    return line;
}

} // namespace holdout
