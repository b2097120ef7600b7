#pragma once
// The interface's fonts: DejaVu Sans and DejaVu Sans Bold, shipped with the game in
// assets/fonts/ (with their licence) and read like every other asset, so a phone's package serves
// them too. They are loaded the first time a text asks for them, from the first folder of:
//   the folder named by setFolderLookup (the program's asset folder, --assets first);
//   $HOLDOUT_FONT_DIR;
//   fonts/ in each of the places shipped files are looked for (assetSearchFolders).
// Without them the game runs on and texts draw nothing; one warning says so.
#include "platform/core/Service.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

class Engine;
class Font;

class FontLibrary : public Service {
public:
    static constexpr std::string_view kRegularFile = "DejaVuSans.ttf";
    static constexpr std::string_view kBoldFile = "DejaVuSans-Bold.ttf";

    explicit FontLibrary(Engine& engine);
    ~FontLibrary() override;

    // The bold face falls back to the regular one; none when no font was found.
    Font* font(bool bold) const;

    // Replaces the fonts with these files; false (with a warning) when the regular one fails.
    bool useFontFiles(const std::string& regularPath, const std::string& boldPath);

    // The folder that holds the fonts, asked when they are first needed; it comes first.
    void setFolderLookup(std::function<std::filesystem::path()> lookup);

    // Where fonts are looked for, in order (the lookup's folder first when one is set).
    std::vector<std::filesystem::path> searchDirectories() const;
    // The first file of this name in the search directories that reads as a font, or "".
    std::string findFontFile(std::string_view fileName) const;

private:
    void loadOnce() const;
    std::unique_ptr<Font> loadFirst(std::string_view fileName, std::string* where = nullptr) const;

    std::function<std::filesystem::path()> lookup_;
    mutable bool looked_ = false;
    mutable std::unique_ptr<Font> regular_;
    mutable std::unique_ptr<Font> bold_;
};

} // namespace holdout
