#pragma once
// The save record: the 39 members of the save file, in the order they appear in it.
#include "state/SavedFields.h"

#include <cstdint>

namespace holdout {

struct storagefunction;

struct playerdata {
    HOLDOUT_SAVE_RECORD(HOLDOUT_SAVE_MEMBER_FIELD) // the members, glossed in SavedFields.h

    playerdata() = default;
    // Copies the 28 saved values from the storage bridge's staging fields; the other members
    // stay 0 or false whatever the bridge holds.
    explicit playerdata(const storagefunction& player);
};

} // namespace holdout
