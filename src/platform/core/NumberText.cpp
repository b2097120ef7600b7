#include "platform/core/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace holdout {

namespace {

// Beyond this no double has a hundredth to show, and the hundredths no longer fit an int64.
constexpr double kWholeOnly = 1e13;

// Hundredths of |value|, rounded half away from zero. A value typed as 2.675 is stored a hair
// below it; a tie within a few units of the last place still rounds up, as the reader expects.
std::int64_t hundredths(double magnitude) {
    const double scaled = magnitude * 100.0;
    const double whole = std::floor(scaled);
    const double slack = 4.0 * (std::nextafter(scaled, std::numeric_limits<double>::infinity()) - scaled);
    return static_cast<std::int64_t>(whole) + (scaled - whole >= 0.5 - slack ? 1 : 0);
}

std::string wholeText(double magnitude) {
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::round(magnitude), std::chars_format::fixed, 0);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::string numberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double magnitude = std::abs(value);
    const char* sign = value < 0 ? "-" : "";
    if (magnitude >= kWholeOnly) return sign + wholeText(magnitude);

    const std::int64_t n = hundredths(magnitude);
    if (n == 0) return "0"; // -0.0 and -0.001 alike
    std::string text = sign + std::to_string(n / 100);
    const int cents = static_cast<int>(n % 100);
    if (cents == 0) return text;
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    return text;
}

} // namespace holdout
