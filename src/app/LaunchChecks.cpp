#include "app/LaunchChecks.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace holdout {
namespace {

// A path of thousands of characters helps no one read the line it is in.
std::string shown(const std::string& path) {
    constexpr size_t longest = 120;
    if (path.size() <= longest) return path;
    return path.substr(0, 60) + "..." + path.substr(path.size() - 40) + " (" + std::to_string(path.size()) +
           " characters)";
}

// The longest name the save folder gets: defend.abin.tmp.XXXXXX, with its slash.
constexpr size_t kLongestSaveName = 24;

} // namespace

std::optional<std::string> dataFolderProblem(const std::filesystem::path& dir) {
    const std::string path = dir.string();
    const auto problem = [&](const std::string& why) {
        return "the data folder " + shown(path) + " cannot be used: " + why + " (--data-dir DIR names another)";
    };
    if (path.size() + kLongestSaveName >= PATH_MAX) return problem("its path is too long");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return problem(ec.message());
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return problem(std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) return problem("it is not a folder");
    if (::access(path.c_str(), W_OK | X_OK) != 0) return problem(std::strerror(errno));
    return std::nullopt;
}

} // namespace holdout
