#pragma once
// Where the game keeps its files, and opening a web page.
#include <filesystem>
#include <optional>
#include <string>

namespace holdout {

class Files {
public:
    // The per-user data directory, created when missing:
    // $XDG_DATA_HOME/holdout, else ~/.local/share/holdout, unless overridden.
    static std::string dataDirectory();
    static void setDataDirectory(const std::filesystem::path& dir);
    // The same folder, named only: nothing is made.
    static std::filesystem::path dataDirectoryPath();

    // Why `file` cannot be read as a plain file, in words for the player ("no such file", "a
    // loop of symbolic links", "its folder cannot be read (Permission denied)", ...); none when
    // it can. Opening never waits (a FIFO is "not a file").
    static std::optional<std::string> readProblem(const std::filesystem::path& file);

    // Names the program that opens addresses, for a build or a test run; xdg-open when unset.
    static constexpr const char* urlOpenerVariable = "HOLDOUT_URL_OPENER";

    // Opens an http or https address in the system browser without a shell; the opener gets
    // the address as its one argument and is reaped by a waiter thread, so no child is left
    // behind and the frame loop never waits. Returns false when the address is refused or no
    // opener could be started.
    static bool openUrl(const std::string& url);
    static bool isOpenableUrl(const std::string& url);
};

} // namespace holdout
