#pragma once
// Where the game's data files are (scene layouts under scenes/).
//
// Policy: a folder set with setDirectory (the --assets flag) is the only one used; otherwise
// `assets` in the program's folder (as the host system names it), then `../share/games/holdout`
// from the program's folder (where the installed game keeps them), and when there is neither, the
// assets folder of the source tree the program was built from, so a build run from its build
// folder reads the files a designer edits. On a phone, whose package holds the files, the folder
// is the package itself: an empty path with no error, and files are named by their paths in it.
// Nothing is created; a missing folder is an error that names where it was looked for. Files are
// read through the host system, which reads a phone's package as well as a disk.
#include "platform/core/Service.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

class AssetFolder : public Service {
public:
    explicit AssetFolder(Engine&) {}

    struct Found {
        std::filesystem::path path; // empty when not found
        std::string error;          // why, when not found
    };

    // Uses `dir` for every data file from now on; an empty path goes back to looking.
    void setDirectory(std::filesystem::path dir);
    // The folder data files are read from, or an error (an empty path without an error is the
    // app's package).
    Found directory() const;
    // A data file by its path inside the folder; the file itself may still be missing.
    Found file(const std::filesystem::path& relative) const;

    // Where the folder is looked for when none is set, first first.
    static std::vector<std::filesystem::path> searchedFolders();

private:
    std::optional<std::filesystem::path> chosen_;
};

} // namespace holdout
