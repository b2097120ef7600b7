#pragma once
// The loading screen shared by the main menu and the weapon shop: a random tip, then the
// asynchronous load of the town with the progress bar.
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <string>

namespace holdout {

class Engine;
class Slider;

namespace loadingscreen {

// Draws an integer in 1..7: 1 to 4 select the tip of that number, 5 to 7 the fifth tip.
std::string pickTip();
const std::string& tip(int number); // 1..5

// Waits a second, loads the town behind a closed gate while the bar fills to progress / 0.9,
// and opens the gate once the load waits at 0.9.
Routine loadTown(Engine& engine, Ref<Slider> bar);

} // namespace loadingscreen
} // namespace holdout
