#pragma once
// Where the game keeps its files, and opening a web page.
#include <filesystem>
#include <string>

namespace holdout {

class Files {
public:
    // The per-user data directory, created when missing:
    // $XDG_DATA_HOME/holdout, else ~/.local/share/holdout, unless overridden.
    static std::string persistentDataPath();
    static void setPersistentDataPath(const std::filesystem::path& dir);

    // Opens an http or https address in the system browser without a shell.
    // Returns false when the address is refused or no browser could be started.
    static bool openUrl(const std::string& url);
    static bool isOpenableUrl(const std::string& url);
};

} // namespace holdout
