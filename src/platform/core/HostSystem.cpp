#include "platform/core/HostSystem.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

namespace holdout {
namespace {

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

class DesktopHost final : public HostSystem {
public:
    std::filesystem::path programFolder() const override {
        std::error_code ec;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::filesystem::path() : program.parent_path();
    }

    std::filesystem::path appDataFolder() const override { return {}; }

    bool packagedAssets() const override { return false; }

    std::optional<std::string> readFileUpTo(const std::filesystem::path& path, size_t atMost) const override {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string text;
        char chunk[16384];
        while (text.size() < atMost && in) {
            in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, atMost - text.size())));
            text.append(chunk, static_cast<size_t>(in.gcount()));
        }
        if (in.bad()) return std::nullopt;
        return text;
    }

    bool openAddress(const std::string& url) override {
        // The address is one argument of the opener; no shell ever sees it. The opener's name is
        // configuration, never taken from the address.
        const char* configured = std::getenv(Files::urlOpenerVariable);
        std::string program = configured && *configured ? configured : "xdg-open";
        std::string arg = url;
        char* argv[] = {program.data(), arg.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
        reapLater(pid);
        return true;
    }
};

std::unique_ptr<HostSystem>& installed() {
    static std::unique_ptr<HostSystem> host = makeDesktopHostSystem();
    return host;
}

} // namespace

std::vector<std::filesystem::path> assetSearchFolders() {
    std::vector<std::filesystem::path> out;
    if (const auto beside = hostSystem().programFolder(); !beside.empty()) {
        out.push_back(beside / "assets");
        // Installed: the program in <prefix>/games, its data in <prefix>/share/games/holdout.
        out.push_back((beside / ".." / "share" / "games" / "holdout").lexically_normal());
    }
    out.emplace_back(HOLDOUT_SOURCE_ASSETS_DIR);
    return out;
}

std::unique_ptr<HostSystem> makeDesktopHostSystem() { return std::make_unique<DesktopHost>(); }

HostSystem& hostSystem() { return *installed(); }

void setHostSystem(std::unique_ptr<HostSystem> host) { installed() = host ? std::move(host) : makeDesktopHostSystem(); }

} // namespace holdout
