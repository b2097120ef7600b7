#include "platform/core/Files.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <system_error>
#include <thread>

extern char** environ;

namespace holdout {
namespace {

std::filesystem::path& overridePath() {
    static std::filesystem::path p;
    return p;
}

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "holdout";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "holdout";
    return std::filesystem::current_path() / "holdout-data";
}

// An opener may take its time (a browser started in the foreground); one waiter thread per child
// collects it whenever it ends, so it never lingers as a zombie and the frame loop never waits.
// Only this child's pid is waited for: the process's other children and its SIGCHLD handling
// are left alone.
void reapLater(pid_t pid) {
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: collect it now if it is already done, as before.
        int status = 0;
        ::waitpid(pid, &status, WNOHANG);
        Log::warning("the page opener's process may be left behind: no waiter thread could be started");
    }
}

} // namespace

std::filesystem::path Files::dataDirectoryPath() { return overridePath().empty() ? defaultDataDir() : overridePath(); }

std::string Files::dataDirectory() {
    const std::filesystem::path dir = dataDirectoryPath();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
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
        const int err = errno;
        // The name cannot even be looked up: a folder on the way does not let anyone in.
        if (err == EACCES) return "its folder cannot be read (" + std::string(std::strerror(err)) + ")";
        return why(err);
    }
    if (!S_ISREG(st.st_mode)) return std::string("not a file");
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
    for (const unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false; // no spaces or control characters
    return true;
}

bool Files::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::warning("refusing to open address: " + url);
        return false;
    }
    // The address is one argument of the opener; no shell ever sees it. The opener's name is
    // configuration, never taken from the address.
    const char* configured = std::getenv(urlOpenerVariable);
    std::string program = configured && *configured ? configured : "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::warning("no browser could be started for " + url);
        return false;
    }
    reapLater(pid);
    return true;
}

} // namespace holdout
