#include "town/QuestCountdown.h"

#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

// Nearest whole number, halves to the even neighbour (the default rounding mode).
float nearestEven(float x) { return std::nearbyint(x); }

} // namespace

std::string questCountdownText(float secondsLeft) {
    const float left = std::max(secondsLeft, 0.f);
    const float minutes = std::floor(nearestEven(left) / 60.f);
    // Within half a second under a full minute the seconds round to -0; they print as whole numbers.
    const int m = static_cast<int>(minutes);
    const int s = static_cast<int>(nearestEven(left - 60.f * minutes));
    return numberText(m) + ":" + (s < 10 ? "0" : "") + numberText(s);
}

} // namespace holdout
