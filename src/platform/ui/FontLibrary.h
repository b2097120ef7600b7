#pragma once
// The interface's fonts: DejaVu Sans and DejaVu Sans Bold from the system's font package
// (fonts-dejavu-core), looked for at start in the usual font directories. Without them the game
// runs on and texts draw nothing; one warning says so.
#include "platform/core/Service.h"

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

    // Where fonts are looked for, in order: $HOLDOUT_FONT_DIR, then the system's directories.
    static std::vector<std::string> searchDirectories();
    // The first file of this name in the search directories (and their subdirectories), or "".
    static std::string findFontFile(std::string_view fileName);

private:
    std::unique_ptr<Font> regular_;
    std::unique_ptr<Font> bold_;
};

} // namespace holdout
