/*
 * Turns the bridge's staged values into the record; unsaved members keep their zero initializers.
 */
#include "state/playerdata.h"

#include "state/SavedFields.h"
#include "state/storagefunction.h"

namespace holdout {

playerdata::playerdata(const storagefunction& player) { copySavedFields(player, *this); }

} // namespace holdout
