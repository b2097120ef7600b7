/*
 * Finds the regular and bold interface fonts on first use and keeps them. font() triggers one
 * search through the folders unless useFontFiles has already supplied files; setFolderLookup
 * discards both fonts so that the next request searches again. Without a regular font there is no
 * bold one either, and font() returns null.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/core/HostSystem.h"
#include "platform/core/Log.h"
#include "platform/ui/Font.h"

#include <cstdlib>

namespace holdout {

FontLibrary::FontLibrary(Engine&) {}

FontLibrary::~FontLibrary() = default;

Font* FontLibrary::font(bool bold) const {
    loadOnce();
    // Bold falls back to the regular font when no bold file was loaded.
    return bold && bold_ ? bold_.get() : regular_.get();
}

void FontLibrary::loadOnce() const {
    if (looked_) return;
    // Set before the search, so a failed one is neither repeated nor logged for every text.
    looked_ = true;
    regular_ = loadFirst(kRegularFile);
    if (!regular_) {
        std::string searched;
        for (const std::filesystem::path& d : searchDirectories()) searched += (searched.empty() ? "" : ", ") + d.string();
        Log::warning("interface font " + std::string(kRegularFile) + " not found in " + searched +
                     "; texts will not be drawn");
        return;
    }
    bold_ = loadFirst(kBoldFile);
}

bool FontLibrary::useFontFiles(const std::string& regularPath, const std::string& boldPath) {
    looked_ = true;
    regular_ = Font::loadFile(regularPath);
    bold_ = boldPath.empty() ? nullptr : Font::loadFile(boldPath);
    if (!regular_) {
        bold_.reset();
        Log::warning("interface font " + regularPath + " cannot be read; texts will not be drawn");
        return false;
    }
    return true;
}

void FontLibrary::setFolderLookup(std::function<std::filesystem::path()> lookup) {
    lookup_ = std::move(lookup);
    // Fonts handed out earlier are destroyed by the resets below, so callers must not keep those
    // pointers past this call.
    looked_ = false;
    regular_.reset();
    bold_.reset();
}

std::vector<std::filesystem::path> FontLibrary::searchDirectories() const {
    std::vector<std::filesystem::path> dirs;
    // Order is priority: the lookup's folder, then the environment variable, then the asset
    // folders.
    if (lookup_)
        if (std::filesystem::path named = lookup_(); !named.empty()) dirs.push_back(std::move(named));
    if (const char* own = std::getenv("HOLDOUT_FONT_DIR"); own && *own) dirs.emplace_back(own);
    for (const std::filesystem::path& assets : assetSearchFolders()) dirs.push_back(assets / "fonts");
    return dirs;
}

std::unique_ptr<Font> FontLibrary::loadFirst(std::string_view fileName, std::string* where) const {
    // Read, not just tested for: a phone's package has no folders to look into.
    for (const std::filesystem::path& dir : searchDirectories()) {
        const std::filesystem::path candidate = dir / fileName;
        if (std::unique_ptr<Font> font = Font::loadFile(candidate.string())) {
            if (where) *where = candidate.string();
            return font;
        }
    }
    return nullptr;
}

std::string FontLibrary::findFontFile(std::string_view fileName) const {
    std::string where;
    // Loads the font just to learn its path; the result stays empty when no folder has a readable
    // one.
    loadFirst(fileName, &where);
    return where;
}

} // namespace holdout
