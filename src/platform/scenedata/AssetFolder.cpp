/*
 * Turns a relative data file name into a path by settling on a folder at each call and appending
 * the name; failures travel as text in Found::error.
 */
#include "platform/scenedata/AssetFolder.h"

#include "platform/core/HostSystem.h"

namespace holdout {
namespace {

bool isFolder(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code overload makes a failed lookup count as no folder instead of throwing.
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

} // namespace

void AssetFolder::setDirectory(std::filesystem::path dir) {
    if (dir.empty())
        chosen_.reset();
    else
        chosen_ = std::move(dir);
}

std::vector<std::filesystem::path> AssetFolder::searchedFolders() { return assetSearchFolders(); }

AssetFolder::Found AssetFolder::directory() const {
    // A chosen folder that is missing ends the search here, with no fallback to the others.
    if (chosen_) {
        if (isFolder(*chosen_)) return {*chosen_, {}};
        return {{}, "the assets folder " + chosen_->string() + " (given with --assets) does not exist"};
    }
    // A phone's package holds the files itself; they are read by their paths inside it.
    if (hostSystem().packagedAssets()) return {{}, {}};
    std::string looked;
    for (const auto& candidate : searchedFolders()) {
        if (isFolder(candidate)) return {candidate, {}};
        looked += (looked.empty() ? "" : " and ") + candidate.string();
    }
    return {{}, "no assets folder: looked in " + looked + " (--assets DIR names one)"};
}

AssetFolder::Found AssetFolder::file(const std::filesystem::path& relative) const {
    Found found = directory();
    // For a package the folder is empty, so the result is just the relative path.
    if (found.error.empty()) found.path /= relative;
    return found;
}

} // namespace holdout
