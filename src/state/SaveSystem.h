#pragma once
// The one save file, defend.abin in the persistent data directory: writing it from the storage
// bridge and reading it back.
#include "state/playerdata.h"

#include <optional>
#include <string>
#include <string_view>

namespace holdout {

struct storagefunction;

class SaveSystem {
public:
    static constexpr std::string_view fileName = "defend.abin";
    // Where an unreadable save is kept instead of being overwritten.
    static constexpr std::string_view badSuffix = ".bad";

    static std::string savePath();

    // Writes `playerdata(player)` through a temporary file that replaces the old save only once
    // it is complete and flushed, so an interrupted or failed save leaves the previous one
    // whole. A failure logs a warning and returns false; play goes on.
    static bool SavePlayer(const storagefunction& player);

    // The saved record, or none. No file: the first-start defaults go into the global state,
    // "tidak ada data" is logged and nothing is written. A file that is not a readable save is
    // first copied to defend.abin.bad; the result is none, and if nothing has filled the
    // global state in this launch yet it gets the first-start defaults.
    static std::optional<playerdata> loadplayer();
};

} // namespace holdout
