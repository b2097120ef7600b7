#include "platform/core/Files.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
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

std::string Files::dataDirectory() {
    const std::filesystem::path dir = overridePath().empty() ? defaultDataDir() : overridePath();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::warning("cannot create the data directory " + dir.string() + ": " + ec.message());
    return dir.string();
}

void Files::setDataDirectory(const std::filesystem::path& dir) { overridePath() = dir; }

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
