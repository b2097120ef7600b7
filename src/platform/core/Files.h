#pragma once
// Where the game keeps its files, and opening a web page.
#include <filesystem>
#include <optional>
#include <string>

namespace holdout {

class Files {
public:
    // The per-user data directory, created when missing, first of: the one set here (--data-dir);
    // the app's own folder where the platform names one (a phone, through the host system);
    // $XDG_DATA_HOME/holdout; ~/.local/share/holdout.
    static std::string dataDirectory();
    static void setDataDirectory(const std::filesystem::path& dir);
    // The same folder, named only: nothing is made.
    static std::filesystem::path dataDirectoryPath();

    // Why `file` cannot be read as a plain file, in words for the player ("no such file", "a
    // loop of symbolic links", "its folder cannot be read (Permission denied)", ...); none when
    // it can. Opening never waits (a FIFO is "not a file").
    static std::optional<std::string> readProblem(const std::filesystem::path& file);

    // Names the program the desktop host opens addresses with, for a build or a test run;
    // xdg-open when unset. (The window layer's host asks the system library instead.)
    static constexpr const char* urlOpenerVariable = "HOLDOUT_URL_OPENER";

    // Opens an http or https address in the system browser through the host system, without a
    // shell, without waiting and without leaving a child behind. Returns false when the address
    // is refused or no browser could be asked.
    static bool openUrl(const std::string& url);
    static bool isOpenableUrl(const std::string& url);
};

} // namespace holdout
