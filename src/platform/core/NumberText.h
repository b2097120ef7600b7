#pragma once
// Numbers as the player reads them on screen: "87", "-5", "12.5", "0.05". Every text that shows a
// number goes through here, so health, points and prices all read the same way.
#include <string>

namespace holdout {

// At most two decimals, rounded half away from zero; no trailing zeros, never "-0", no exponent.
// Not-a-number reads "NaN", infinities "Infinity" and "-Infinity".
std::string numberText(double value);

} // namespace holdout
