/*
 * Filling the state with first-start defaults does not raise the loaded flag; only
 * markLoadedThisLaunch does, and a reset clears both.
 */
#include "state/nilaiplayer.h"

namespace holdout {
namespace {

bool gLoadedThisLaunch = false;

} // namespace

void applyFirstStartDefaults(NilaiPlayer& state) { setFirstStartValues(state); }

bool loadedThisLaunch() { return gLoadedThisLaunch; }

void markLoadedThisLaunch() { gLoadedThisLaunch = true; }

void resetNilaiPlayer() {
    nilaiplayer = NilaiPlayer{};
    gLoadedThisLaunch = false;
}

} // namespace holdout
