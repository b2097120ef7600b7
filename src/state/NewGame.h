#pragma once
// The values a new game starts from, owned here and nowhere else. A new game is set in two steps:
// the main menu's New game sets the state below (and saves), and the first town day of a game
// that is not being continued resets its day, health and enemy counters again and marks the game
// as under way. Both steps take their figures from the one table in NewGame.cpp.
//
// These differ on purpose from the first-start values of a launch with no save file (the table
// in SavedFields.h): a new game has 255 rifle rounds (not 300) and no main weapon (3, not 0).
#include "state/nilaiplayer.h"

namespace holdout {

// The main menu's New game: the game's progress, weapons, rounds and quest back to the start.
// The carrying limits, heal amount, loot and heal times, hearing distance, the main weapon's
// counters and the light effect keep what they hold.
void applyNewGame(NilaiPlayer& state);

// The first town day of a game that is not being continued: does nothing when `lanjutan` is
// set; otherwise the day, health and enemy counters go back to a new game's and `lanjutan` is set.
void applyFirstDayOfNewGame(NilaiPlayer& state);

} // namespace holdout
