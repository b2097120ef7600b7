#include "platform/core/Files.h"

#include "platform/core/HostSystem.h"
#include "platform/core/Log.h"

#include <cstdlib>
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
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "holdout";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "holdout";
    return std::filesystem::current_path() / "holdout-data";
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
    if (!hostSystem().openAddress(url)) {
        Log::warning("no browser could be started for " + url);
        return false;
    }
    return true;
}

} // namespace holdout
