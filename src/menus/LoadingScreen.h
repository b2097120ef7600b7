#pragma once
// The loading screen shared by the main menu and the weapon shop: a random tip, then the
// asynchronous load of the town with the progress bar.
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <string>

namespace holdout {

class Engine;
class Slider;
class Text;

namespace loadingscreen {

// Draws an integer in 1..7: 1 to 4 select the tip of that number, 5 to 7 the fifth tip.
std::string pickTip();
const std::string& tip(int number); // 1..5

// Waits a second, loads the town behind a closed gate while the bar fills to progress / 0.9,
// and opens the gate once the load waits at 0.9. When the town cannot be loaded (a bad layout
// file), the tip gives way to a line that says so and why, and the current scene stays.
Routine loadTown(Engine& engine, Ref<Slider> bar, Ref<Text> tip);

// The line shown in place of the tip when the town could not be loaded.
std::string failureLine(const std::string& error);

} // namespace loadingscreen
} // namespace holdout
