#pragma once
// The one save file, defend.abin in the data directory: writing it from the storage bridge
// (storagefunction) and reading it back. Frame-loop thread only.
//
// What it promises, whatever goes wrong:
// - One game per data directory. The first load or save of a launch takes an exclusive lock on
//   defend.abin.lock and holds it until the process ends. A game that finds it taken reads the
//   save but writes nothing for the rest of the launch: its problem is "another game is using
//   the save folder". A lock that cannot be taken for any other reason (a directory or a link
//   at that name, a file it may not open, no lock support) is treated alike: the game reads,
//   saves nothing and says why ("the save folder cannot be locked (...)"). A lock file it may
//   only read still serves: reading is enough to hold it.
// - Every save writes a temporary file of its own beside the save (a unique name, created
//   exclusively), flushes it and renames it over defend.abin. A failed or interrupted save
//   leaves the previous file whole, and a stale temporary file or a directory in the way
//   blocks nothing.
// - A failed save changes no file, writes one line straight to standard error (the logger may
//   be off) and becomes lastProblem(), which every scene's notice shows until a save succeeds.
//   Play goes on.
// - A file that opens but is no readable save (damaged, cut short, another class) is kept
//   before anything is written over it: the first as defend.abin.bad, later ones as
//   defend.abin.bad.2, .3, ...; a kept copy is never overwritten. The load yields none and the
//   next save replaces it.
// - A file that cannot be opened or read (no permission, an I/O error), is not a regular file
//   (a FIFO, a directory), or cannot be kept aside, is left where it is and nothing is written
//   over it for the rest of the launch: every save fails with the reason. Opening never waits.
// - A save that is a symbolic link is read through the link but never written, neither over the
//   link (its target would go stale) nor through it (into a folder this game does not hold):
//   every save fails with "defend.abin is a symbolic link; it is left as it is". A data
//   directory that is itself a link is used as any directory.
// - A data directory that cannot be used (missing, not searchable, its path too long) is blamed
//   as such: "the save folder cannot be used (...)".
// - When nothing has been loaded in this launch, the global state gets the first-start
//   defaults, so play goes on.
#include "state/playerdata.h"

#include <optional>
#include <string>
#include <string_view>

namespace holdout {

struct storagefunction;

class SaveSystem {
public:
    static constexpr std::string_view fileName = "defend.abin";
    // The first unreadable save kept aside; later ones get ".2", ".3", ... after it.
    static constexpr std::string_view badSuffix = ".bad";
    // The file whose lock says a game is using the data directory.
    static constexpr std::string_view lockSuffix = ".lock";
    // The problem of a game that finds the data directory locked by another.
    static constexpr std::string_view folderInUse = "another game is using the save folder";

    static std::string savePath();

    // Writes `playerdata(player)` over the save as the policy above says. False when it failed.
    static bool SavePlayer(const storagefunction& player);

    // Load player: the saved record, or none. No file: the first-start defaults go into the
    // global state, "tidak ada data" ("no data") is logged and nothing is written.
    static std::optional<playerdata> loadplayer();

    // Why the last save failed or why saves are refused, for the player; none once a save
    // has succeeded.
    static std::optional<std::string> lastProblem();

    // Keeps a copy of every save in `folder` (save-000001.abin, ...) before it replaces the file,
    // so a run stopped at any moment can be checked against what it wrote; none turns it off.
    // A copy that cannot be written is one line on standard error; the save goes on.
    static void keepJournal(std::optional<std::string> folder);

    // Lets go of the data directory: its lock and what this launch learnt about it. A test's
    // way to start a new launch in the same process.
    static void closeFolder();
};

} // namespace holdout
