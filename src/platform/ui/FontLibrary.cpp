#include "platform/ui/FontLibrary.h"

#include "platform/core/Log.h"
#include "platform/ui/Font.h"

#include <cstdlib>
#include <filesystem>

namespace holdout {

namespace {

std::string joinedSearchPath() {
    std::string s;
    for (const std::string& d : FontLibrary::searchDirectories()) s += (s.empty() ? "" : ", ") + d;
    return s;
}

std::string findIn(const std::filesystem::path& dir, std::string_view fileName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {};
    if (const fs::path direct = dir / fileName; fs::is_regular_file(direct, ec)) return direct.string();
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
    return {};
}

} // namespace

FontLibrary::FontLibrary(Engine&) {
    const std::string regular = findFontFile(kRegularFile);
    if (regular.empty()) {
        Log::warning("interface font " + std::string(kRegularFile) + " not found in " + joinedSearchPath() +
                     "; texts will not be drawn (install fonts-dejavu-core)");
        return;
    }
    useFontFiles(regular, findFontFile(kBoldFile));
}

FontLibrary::~FontLibrary() = default;

Font* FontLibrary::font(bool bold) const { return bold && bold_ ? bold_.get() : regular_.get(); }

bool FontLibrary::useFontFiles(const std::string& regularPath, const std::string& boldPath) {
    regular_ = Font::loadFile(regularPath);
    bold_ = boldPath.empty() ? nullptr : Font::loadFile(boldPath);
    if (!regular_) {
        bold_.reset();
        Log::warning("interface font " + regularPath + " cannot be read; texts will not be drawn");
        return false;
    }
    return true;
}

std::vector<std::string> FontLibrary::searchDirectories() {
    std::vector<std::string> dirs;
    if (const char* own = std::getenv("HOLDOUT_FONT_DIR"); own && *own) dirs.emplace_back(own);
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    dirs.emplace_back("/usr/share/fonts/TTF");
    dirs.emplace_back("/usr/share/fonts/dejavu");
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) dirs.push_back(std::string(data) + "/fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        dirs.push_back(std::string(home) + "/.local/share/fonts");
        dirs.push_back(std::string(home) + "/.fonts");
    }
    dirs.emplace_back("/usr/local/share/fonts");
    dirs.emplace_back("/usr/share/fonts");
    return dirs;
}

std::string FontLibrary::findFontFile(std::string_view fileName) {
    for (const std::string& dir : searchDirectories())
        if (std::string found = findIn(dir, fileName); !found.empty()) return found;
    return {};
}

} // namespace holdout
