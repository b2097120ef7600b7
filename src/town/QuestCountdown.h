#pragma once
// The text of the quest's countdown on the HUD.
#include <string>

namespace holdout {

// Minutes and seconds left, "2:10" down to "0:00", each rounded to the nearest whole second with
// halves going to the even one (69.5 s reads "1:10"). Time past the end reads "0:00".
std::string questCountdownText(float secondsLeft);

} // namespace holdout
