#pragma once
// What the game's own rules let each saved value become, and the door a loaded save goes
// through. A save file is outside input: a valid one may hold any number. Each loaded value
// beyond its range is taken at the nearest end of it (not a number: the low end) and one line on
// standard error names the field, the file's value and the one played with; the logger may be
// off by then, and a player running the game from a terminal should see it. The file itself is
// not touched here: it keeps its bytes until the next save writes the values in play.
//
// The ranges follow from the rules that write each value:
// - jam 1..3; jumlahmedkit 0..6 (a box gives 6 and never more); zombieroaming 0..100 (held there
//   by the day end); batasmobspawn 0..30 (the roaming trigger stops at 30).
// - health -9..100: it never rises above 100, and it changes only while above 0, in whole steps
//   of at most -10, so 1 - 10 is the lowest it gets.
// - daysurvive, killcount, point 0..countCeiling: they grow by a few at a time and a purchase
//   never spends more than the balance.
// - rounds of the rifle, the shotgun and the sniper rifle 0..mostRounds: no weapon the weapons
//   file may describe holds more than a full magazine and a full reserve.
// - the values every day start sets: healAmmount is always 13; the hold times maxcastingloottime
//   and maxhealtime (0.1 to 60 s) and the hearing radius areadengarzombie (0 to 500) come from
//   the tuning (Tuning.h), within what the tuning file accepts for them.
// - the stored limits nothing changes (maxholdrifle 300, maxholdshotgun 80, maxholdsniper 30,
//   mwammonow 0, mwammocarrynow 0) can only be those values.
// - weaponnow is left to its readers, which check the index against their own lists already.
// Within these ranges no sum the game makes on a saved count (a day +1, roaming zombies +3, an
// ambush +1, a kill +1, a box +10) can pass what an int32 holds.
#include "state/playerdata.h"

#include <cstdint>
#include <string>
#include <vector>

namespace holdout {

struct SavedRanges {
    // Days, kills and points. A billion leaves more than a billion of room: no launch plays long
    // enough to earn that much.
    static constexpr int32_t countCeiling = 1'000'000'000;
    // The largest magazine (500) and reserve (9,999) the weapons file allows.
    static constexpr int32_t mostRounds = 500 + 9'999;
    // The lowest health the rules reach: a day without food (-10) taken at 1 health.
    static constexpr float lowestHealth = -9.f;

    struct Adjusted {
        std::string field;
        std::string loaded; // as the file held it
        std::string kept;   // what play goes on with
    };

    // Brings every member of a loaded record into its range and says so, one line a field.
    // Returns what was changed, in member order.
    static std::vector<Adjusted> keepInRange(playerdata& record);
};

} // namespace holdout
