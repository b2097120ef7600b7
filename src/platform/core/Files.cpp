/*
 * Settles which folder holds the game's data, explains why a file cannot be read, and filters web
 * addresses before the host system gets them. A folder set by the program sits in one process-wide
 * path; while that is empty, each query works out the default afresh from the host system and the
 * environment. Failures come back as return values or go to the log as warnings.
 */
#include "platform/core/Files.h"

#include "platform/core/HostSystem.h"
#include "platform/core/Log.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <system_error>

namespace holdout {
namespace {

std::filesystem::path& overridePath() {
    static std::filesystem::path p;
    return p;
}

std::filesystem::path defaultDataDir() {
    // A platform without the XDG convention (a phone) names the app's own folder.
    if (std::filesystem::path own = hostSystem().appDataFolder(); !own.empty()) return own;
    // A variable set to nothing counts as unset; otherwise the result would be the relative path
    // "holdout".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "holdout";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "holdout";
    return std::filesystem::current_path() / "holdout-data";
}

} // namespace

std::filesystem::path Files::dataDirectoryPath() { return overridePath().empty() ? defaultDataDir() : overridePath(); }

std::string Files::dataDirectory() {
    const std::filesystem::path dir = dataDirectoryPath();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A failed creation is only logged and the path is still returned, so getting a path back does
    // not prove that the folder exists.
    if (ec) Log::warning("cannot create the data directory " + dir.string() + ": " + ec.message());
    return dir.string();
}

void Files::setDataDirectory(const std::filesystem::path& dir) { overridePath() = dir; }

std::optional<std::string> Files::readProblem(const std::filesystem::path& file) {
    const auto why = [](int err) -> std::string {
        switch (err) {
        case ENOENT: return "no such file";
        case ELOOP: return "a loop of symbolic links";
        case ENOTDIR: return "a part of its path is not a folder";
        case ENAMETOOLONG: return "its path is too long";
        case EISDIR: return "not a file";
        default: return std::strerror(err);
        }
    };
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        // Saved at once, since building the strings below may change errno.
        const int err = errno;
        // The name cannot even be looked up: a folder on the way does not let anyone in.
        if (err == EACCES) return "its folder cannot be read (" + std::string(std::strerror(err)) + ")";
        return why(err);
    }
    if (!S_ISREG(st.st_mode)) return std::string("not a file");
    // Really opening the file tests permission better than reading mode bits would. O_NONBLOCK
    // keeps this from waiting if a FIFO has replaced the file since the stat.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return "cannot be read (" + std::string(std::strerror(err)) + ")";
    }
    ::close(fd);
    return std::nullopt;
}

bool Files::isOpenableUrl(const std::string& url) {
    const bool schemeOk = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!schemeOk) return false;
    // Unsigned so that UTF-8 bytes pass: 0xC3 is 195 here, but as a signed char it would be -61
    // and be refused.
    for (const unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false; // no spaces or control characters
    return true;
}

bool Files::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::warning("refusing to open address: " + url);
        return false;
    }
    if (!hostSystem().openAddress(url)) {
        Log::warning("no browser could be started for " + url);
        return false;
    }
    return true;
}

} // namespace holdout
