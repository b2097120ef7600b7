#pragma once
// A TrueType font turned into glyph quads. Glyphs are rasterised on first use, per pixel size,
// into an atlas texture shared by every text of that size.
#include "platform/core/Math.h"
#include "platform/render/Draw2D.h"
#include "platform/ui/TextAnchor.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

struct TextStyle {
    float pixelSize = 14.f;    // the em size in screen pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // break lines between words to fit the box's width
    float lineSpacing = 1.f;   // multiplies the font's line height
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class Font {
public:
    // None when the file cannot be read or is not a TrueType font.
    static std::unique_ptr<Font> loadFile(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const;

    // Adds the glyph quads of `text` (UTF-8; "\n" breaks a line) laid out in `box` (pixels,
    // origin top left). Text that does not fit the height runs over it, aligned as asked.
    void layout(std::string_view text, const Rect& box, const TextStyle& style, Color color, Draw2D& out);
    // The lines `text` breaks into in a box `width` pixels wide (no limit when 0 or below).
    std::vector<std::string> breakLines(std::string_view text, float width, const TextStyle& style);
    // Width in pixels of one line of text, without wrapping.
    float lineWidth(std::string_view text, float pixelSize);
    // Baseline to baseline, in pixels, before the style's line spacing.
    float lineHeight(float pixelSize) const;

    // The atlas of one pixel size (created on first use); for tests and diagnostics.
    std::shared_ptr<const Texture2D> atlas(float pixelSize);

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace holdout
