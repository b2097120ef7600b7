#include "platform/scenedata/AssetFolder.h"

namespace holdout {
namespace {

std::filesystem::path programFolder() {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program.parent_path();
}

bool isFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

} // namespace

void AssetFolder::setDirectory(std::filesystem::path dir) {
    if (dir.empty())
        chosen_.reset();
    else
        chosen_ = std::move(dir);
}

std::vector<std::filesystem::path> AssetFolder::searchedFolders() {
    std::vector<std::filesystem::path> out;
    if (const auto beside = programFolder(); !beside.empty()) {
        out.push_back(beside / "assets");
        // Installed: the program in <prefix>/games, its data in <prefix>/share/games/holdout.
        out.push_back((beside / ".." / "share" / "games" / "holdout").lexically_normal());
    }
    out.emplace_back(HOLDOUT_SOURCE_ASSETS_DIR);
    return out;
}

AssetFolder::Found AssetFolder::directory() const {
    if (chosen_) {
        if (isFolder(*chosen_)) return {*chosen_, {}};
        return {{}, "the assets folder " + chosen_->string() + " (given with --assets) does not exist"};
    }
    std::string looked;
    for (const auto& candidate : searchedFolders()) {
        if (isFolder(candidate)) return {candidate, {}};
        looked += (looked.empty() ? "" : " and ") + candidate.string();
    }
    return {{}, "no assets folder: looked in " + looked + " (--assets DIR names one)"};
}

AssetFolder::Found AssetFolder::file(const std::filesystem::path& relative) const {
    Found found = directory();
    if (!found.path.empty()) found.path /= relative;
    return found;
}

} // namespace holdout
