#pragma once
// What the engine asks of the operating system it runs on: the program's folder, the app's own
// data folder, reading a file that ships with the game, and opening a web page.
//
// Policy: one host serves the whole process. Until a program installs another, the built-in one
// answers as a plain desktop Linux program would (the program's folder from /proc/self/exe, no app
// data folder of its own, so the XDG folders serve, files read from disk, pages opened by
// xdg-open). The window layer installs the host the system library offers (SDL), which also
// reads files packed inside a phone's app package.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

class HostSystem {
public:
    virtual ~HostSystem() = default;
    // The folder the program was started from; empty when the platform has none.
    virtual std::filesystem::path programFolder() const = 0;
    // The folder this platform gives an app for its own files; empty where the XDG folders are the
    // convention (Linux), so the data folder stays where it always was there.
    virtual std::filesystem::path appDataFolder() const = 0;
    // Whether files that ship with the game come packed with the app (a phone's package) and are
    // read by their path inside the package rather than from a folder on disk.
    virtual bool packagedAssets() const = 0;
    // The whole content of a file, or none when it cannot be opened or read.
    std::optional<std::string> readFile(const std::filesystem::path& path) const {
        return readFileUpTo(path, static_cast<size_t>(-1));
    }
    // At most the first `atMost` bytes of a file (what lies beyond is never read), or none when it
    // cannot be opened or read. A path inside a phone's package is read from the package.
    virtual std::optional<std::string> readFileUpTo(const std::filesystem::path& path, size_t atMost) const = 0;
    // Hands an address already checked to be http or https to the system browser; false when no
    // browser could be asked. Never waits on the frame loop and leaves no child process behind.
    virtual bool openAddress(const std::string& url) = 0;
};

// Where the files that ship with the game are looked for when no folder is named, first first:
// `assets` in the program's folder, then `../share/games/holdout` from it (an installed game),
// then the assets folder of the source tree the program was
// built from (so a build run from its build folder reads the files a designer edits).
std::vector<std::filesystem::path> assetSearchFolders();

// The host in use.
HostSystem& hostSystem();
// Installs `host` for the rest of the process (none: the built-in one again).
void setHostSystem(std::unique_ptr<HostSystem> host);
// The built-in host described above, for a program or test that wants it explicitly.
std::unique_ptr<HostSystem> makeDesktopHostSystem();

} // namespace holdout
