#pragma once
#include "app/CommandLine.h"

namespace holdout {

// Runs the game until the player quits or the frame count is reached; returns the exit code.
int runGame(const CommandLine& options);

} // namespace holdout
