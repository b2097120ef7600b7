#pragma once
// The process-wide record of the current game. Every component reads and writes its fields
// directly; it outlives scene loads. It starts zero-filled; the save file (or its first-start
// defaults) fills the 28 saved fields at the first load of the launch.
#include "state/SavedFields.h"

#include <cstdint>

namespace holdout {

struct NilaiPlayer { // "player values"
    // The members of the save file it holds (all but dekatpintumarkas), glossed in SavedFields.h.
    HOLDOUT_SAVE_RECORD(HOLDOUT_SAVE_STATE_FIELD)

    // Its own fields, never saved.
    bool sudahperingatan = false;    // warning panel already shown this launch
    int32_t killcountharian = 0;     // zombies killed today
    bool lagibidik = false;          // sniper scope view on
    bool testing = false;            // test mode: free shop, test objects shown
};

inline NilaiPlayer nilaiplayer;

// The values of a first start without a save file. Assigns the 28 saved fields only; the
// in-memory ones keep what they hold.
void applyFirstStartDefaults(NilaiPlayer& state);

// Whether the saved fields have been filled in this launch, from a save file or from the
// first-start defaults. Until then they are the zeros of process start, which must never be
// mistaken for a game (zero health would end the first day at once).
bool loadedThisLaunch();
void markLoadedThisLaunch();

// Back to the state of process start: all zeros, nothing loaded. For tests.
void resetNilaiPlayer();

} // namespace holdout
