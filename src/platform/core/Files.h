#pragma once
// Where the game keeps its files, and opening a web page.
#include <filesystem>
#include <string>

namespace holdout {

class Files {
public:
    // The per-user data directory, created when missing:
    // $XDG_DATA_HOME/holdout, else ~/.local/share/holdout, unless overridden.
    static std::string dataDirectory();
    static void setDataDirectory(const std::filesystem::path& dir);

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
