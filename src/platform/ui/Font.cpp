/*
 * Turns UTF-8 text into textured quads using stb_truetype. Text is decoded to code points, measure
 * finds or rasterises their glyphs in the atlas for that pixel size, breakIntoLines cuts them into
 * spans, and layout places one quad per visible glyph. The atlases and the kerning cache are
 * shared by all calls on a font, so measuring text also fills them. Glyph pointers and texture
 * sizes can change while glyphs are being added, so positions and UVs are worked out only after
 * measure has returned.
 */
#include "platform/ui/Font.h"

#include "platform/core/HostSystem.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

namespace holdout {

namespace {

constexpr int kMaxPixelSize = 300;
// Atlases start 64 rows high and double, so this height can be reached exactly; after that a full
// atlas starts over.
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPadding = 1; // empty pixels around each glyph so filtering never bleeds
constexpr uint32_t kReplacement = '?';

struct Glyph {
    int index = 0;             // in the font; 0 is the font's "missing" glyph
    int atlasX = 0, atlasY = 0;
    int width = 0, height = 0; // of its bitmap; 0 for blanks
    int offsetX = 0, offsetY = 0; // bitmap corner from the pen on the baseline, y down
    float advance = 0.f;
};

struct Atlas {
    int pixelSize = 0;
    float scale = 0.f; // font units to pixels
    std::shared_ptr<Texture2D> texture;
    std::unordered_map<uint32_t, Glyph> glyphs; // by code point; node-based, so references stay valid
    int penX = kPadding, penY = kPadding, rowHeight = 0;
    int generation = 0; // rises when a full atlas starts over and forgets its glyphs
};

// Decodes UTF-8; malformed bytes become '?'.
std::vector<uint32_t> decodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow. Stray continuation bytes and values from 0xF8
        // up match no pattern and give -1.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // A sequence cut off by the end of the text counts as malformed, which also keeps the loop
        // below inside the string.
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= s.size())) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three extra bytes. For C3 A9 that is 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Only the lead byte is skipped, so a good character that follows a broken sequence is
        // still decoded.
        if (!valid) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Sizes are whole pixels, so 14.2 and 14 share one atlas. A result of 0 means there is nothing to
// draw, and callers test for it before asking for an atlas.
int pixelSizeOf(float requested) { return std::clamp(static_cast<int>(std::lround(requested)), 0, kMaxPixelSize); }

struct LineSpan {
    size_t begin = 0, end = 0; // code points [begin, end)
    float width = 0.f;         // without trailing spaces
};

// Glyphs are white shapes with an alpha, so the atlas keeps the alpha alone.
std::shared_ptr<Texture2D> emptyAtlas(int pixelSize) { return Texture2D::clearWhiteAlpha(pixelSize > 64 ? 1024 : 512, 64); }

} // namespace

struct Font::Impl {
    std::string path;
    // stb_truetype keeps a pointer into these bytes instead of a copy, so they must not be changed
    // or moved while info is in use.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    std::unordered_map<int, Atlas> atlases;
    std::unordered_map<uint64_t, int> kerningCache; // font units, by glyph index pair
    // False only during measure's second lookup. It makes reserve fail instead of clearing the
    // glyphs whose pointers are being collected.
    bool allowStartOver = true;

    Atlas& atlasFor(int pixelSize) {
        auto [it, made] = atlases.try_emplace(pixelSize);
        Atlas& a = it->second;
        if (made) {
            a.pixelSize = pixelSize;
            a.scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
            a.texture = emptyAtlas(pixelSize);
        }
        return a;
    }

    // Finds room for a w x h bitmap, growing the atlas (as a new texture, so quads already made
    // this frame keep the pixels they point at) or, when it is full, starting it over.
    bool reserve(Atlas& a, int w, int h, int& x, int& y) {
        const int width = a.texture->width;
        // No amount of growing helps here, because only the height of an atlas grows.
        if (w + 2 * kPadding > width) return false;
        // Glyphs are packed in rows from left to right. When a row is full, the next one begins
        // below its tallest glyph.
        if (a.penX + w + kPadding > width) {
            a.penX = kPadding;
            a.penY += a.rowHeight + kPadding;
            a.rowHeight = 0;
        }
        // With penY 40 and a glyph 30 high, 40 + 30 + 1 = 71 exceeds 64 rows, so the atlas doubles
        // to 128.
        while (a.penY + h + kPadding > a.texture->height) {
            if (a.texture->height * 2 > kMaxAtlasHeight) {
                if (!allowStartOver) return false;
                startOver(a);
                return reserve(a, w, h, x, y);
            }
            auto grown = std::make_shared<Texture2D>(*a.texture);
            grown->height *= 2;
            // Rows run downwards, so new rows go at the end and the old pixels stay where they are.
            grown->rgba.resize(grown->byteSize(), 0);
            grown->version = a.texture->version + 1;
            a.texture = std::move(grown);
        }
        x = a.penX;
        y = a.penY;
        a.penX += w + kPadding;
        a.rowHeight = std::max(a.rowHeight, h);
        return true;
    }

    // Destroys every Glyph of this atlas, so references from glyph() dangle afterwards; the raised
    // generation is how measure notices. The old texture lives on for as long as a quad still
    // shares it.
    void startOver(Atlas& a) {
        const auto version = a.texture->version;
        a.texture = emptyAtlas(a.pixelSize);
        a.texture->version = version + 1;
        a.glyphs.clear();
        ++a.generation;
        a.penX = a.penY = kPadding;
        a.rowHeight = 0;
    }

    const Glyph& glyph(Atlas& a, uint32_t codePoint) {
        if (auto it = a.glyphs.find(codePoint); it != a.glyphs.end()) return it->second;
        int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint));
        // A character the font lacks is drawn as '?', but is stored under its own code point so
        // the search is not repeated.
        if (index == 0 && codePoint != kReplacement) index = stbtt_FindGlyphIndex(&info, kReplacement);

        Glyph g;
        g.index = index;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        g.advance = advance * a.scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!stbtt_IsGlyphEmpty(&info, index))
            stbtt_GetGlyphBitmapBox(&info, index, a.scale, a.scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        // A blank glyph, or one that finds no room, keeps a size of 0: it still advances the pen
        // but draws nothing. reserve may replace a.texture, so rasterise has to come after it.
        if (w > 0 && h > 0 && reserve(a, w, h, g.atlasX, g.atlasY)) {
            g.width = w;
            g.height = h;
            g.offsetX = x0;
            g.offsetY = y0;
            rasterise(a, g);
        }
        return a.glyphs.emplace(codePoint, g).first->second;
    }

    void rasterise(Atlas& a, const Glyph& g) {
        std::vector<unsigned char> coverage(static_cast<size_t>(g.width) * g.height);
        stbtt_MakeGlyphBitmap(&info, coverage.data(), g.width, g.height, g.width, a.scale, a.scale, g.index);
        Texture2D& t = *a.texture;
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) {
                // The atlas holds one byte per pixel, so the index is not multiplied by a channel
                // count.
                t.rgba[static_cast<size_t>(g.atlasY + row) * t.width + g.atlasX + col] =
                    coverage[static_cast<size_t>(row) * g.width + col];
            }
        // Raised after the pixels are written, to mark that the content of this same texture
        // object has changed.
        ++t.version;
    }

    // Kerning lookups walk the font's tables; a HUD asks for the same few pairs every frame.
    float kerning(const Atlas& a, const Glyph& left, const Glyph& right) {
        // The left glyph fills the high 32 bits, so "AV" and "VA" have separate entries. Values
        // are kept in font units, which lets one cache serve every pixel size.
        const uint64_t pair = (static_cast<uint64_t>(static_cast<uint32_t>(left.index)) << 32) |
                              static_cast<uint32_t>(right.index);
        auto [it, made] = kerningCache.try_emplace(pair, 0);
        if (made) it->second = stbtt_GetGlyphKernAdvance(&info, left.index, right.index);
        return static_cast<float>(it->second) * a.scale;
    }

    // Each code point's glyph and its advance to the next one (kerning included).
    void measure(Atlas& a, const std::vector<uint32_t>& cps, std::vector<const Glyph*>& glyphs,
                 std::vector<float>& advances) {
        glyphs.resize(cps.size());
        advances.resize(cps.size());
        // Compared after the lookup: a different value means that some pointers in glyphs refer to
        // entries that were erased.
        const int generation = a.generation;
        lookUp(a, cps, glyphs);
        if (a.generation != generation) {
            // The atlas started over part-way, forgetting the first glyphs: look them up again,
            // and if this one text does not fit a whole atlas, leave the rest blank.
            allowStartOver = false;
            lookUp(a, cps, glyphs);
            allowStartOver = true;
        }
        for (size_t i = 0; i < cps.size(); ++i) {
            advances[i] = glyphs[i] ? glyphs[i]->advance : 0.f;
            if (glyphs[i] && i + 1 < cps.size() && glyphs[i + 1]) advances[i] += kerning(a, *glyphs[i], *glyphs[i + 1]);
        }
    }

    void lookUp(Atlas& a, const std::vector<uint32_t>& cps, std::vector<const Glyph*>& glyphs) {
        for (size_t i = 0; i < cps.size(); ++i) {
            // A tab takes the glyph of a space, while line breaks get a null glyph and so no
            // advance. The code points themselves stay as they are, so line breaking still sees
            // them.
            const uint32_t cp = cps[i] == '\t' ? ' ' : cps[i];
            glyphs[i] = cp == '\n' || cp == '\r' ? nullptr : &glyph(a, cp);
        }
    }

    // Trailing spaces neither show nor count for alignment.
    static void addLine(const std::vector<uint32_t>& cps, const std::vector<float>& adv, size_t b, size_t e,
                        std::vector<LineSpan>& lines) {
        while (e > b && isSpace(cps[e - 1])) --e;
        lines.push_back({b, e, spanWidth(cps, adv, b, e)});
    }

    // Trims trailing spaces itself because lineWidth calls it directly, without going through
    // addLine.
    static float spanWidth(const std::vector<uint32_t>& cps, const std::vector<float>& adv, size_t b, size_t e) {
        while (e > b && (cps[e - 1] == ' ' || cps[e - 1] == '\t')) --e;
        float w = 0.f;
        for (size_t i = b; i < e; ++i) w += adv[i];
        return w;
    }

    static bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

    // Greedy breaking: as many words as fit; a word wider than the box is split where it must.
    static std::vector<LineSpan> breakIntoLines(const std::vector<uint32_t>& cps, const std::vector<float>& adv,
                                                float maxWidth) {
        std::vector<LineSpan> lines;
        size_t paragraph = 0;
        // Runs one step past the end to close the last paragraph. Empty text therefore gives one
        // empty line, and "a\n" gives two, the second empty.
        for (size_t i = 0; i <= cps.size(); ++i) {
            if (i < cps.size() && cps[i] != '\n') continue;
            size_t end = i;
            // Drops the "\r" of a "\r\n" pair.
            if (end > paragraph && cps[end - 1] == '\r') --end;
            breakParagraph(cps, adv, paragraph, end, maxWidth, lines);
            paragraph = i + 1;
        }
        return lines;
    }

    static void breakParagraph(const std::vector<uint32_t>& cps, const std::vector<float>& adv, size_t begin,
                               size_t end, float maxWidth, std::vector<LineSpan>& lines) {
        size_t start = begin;
        // The body runs at least once, so an empty paragraph still adds its line.
        do {
            float width = 0.f;
            size_t lastSpace = end; // none yet
            size_t i = start;
            for (; i < end; ++i) {
                if (isSpace(cps[i])) lastSpace = i;
                const float w = width + adv[i];
                // Spaces may hang over the edge, since they are trimmed later. The test i > start
                // keeps at least one character on each line; without it a box narrower than a
                // glyph would loop forever. The 0.01 absorbs rounding in the summed advances.
                if (maxWidth > 0.f && w > maxWidth + 0.01f && !isSpace(cps[i]) && i > start) break;
                width = w;
            }
            if (i == end) {
                addLine(cps, adv, start, end, lines);
                return;
            }
            // With advances of 10 and a width of 50, "aaa bbb" overflows at index 5 and is cut at
            // the space, index 3; the next line starts at 4. Without a space after start, the word
            // itself is split at i.
            const size_t cut = lastSpace != end && lastSpace > start ? lastSpace : i;
            addLine(cps, adv, start, cut, lines);
            start = cut;
            while (start < end && isSpace(cps[start])) ++start;
        } while (start < end);
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::loadFile(const std::string& path) {
    const std::optional<std::string> bytes = hostSystem().readFile(path);
    if (!bytes || bytes->size() < 12) return nullptr;
    std::unique_ptr<Font> font(new Font());
    Impl& f = *font->impl_;
    f.path = path;
    // The bytes go to their final place before stbtt_InitFont, which stores their address in info.
    f.data.assign(bytes->begin(), bytes->end());
    const int offset = stbtt_GetFontOffsetForIndex(f.data.data(), 0);
    // Index 0 picks the first font of a collection, or the only one in a plain file; a negative
    // offset means the data is not a font.
    if (offset < 0 || !stbtt_InitFont(&f.info, f.data.data(), offset)) return nullptr;
    stbtt_GetFontVMetrics(&f.info, &f.ascent, &f.descent, &f.lineGap);
    return font;
}

const std::string& Font::path() const { return impl_->path; }

float Font::lineHeight(float pixelSize) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSizeOf(pixelSize)));
    // descent is negative below the baseline, so subtracting it adds to the height: 1900, -500 and
    // 100 at a scale of 0.01 give 25 pixels.
    return (impl_->ascent - impl_->descent + impl_->lineGap) * scale;
}

std::shared_ptr<const Texture2D> Font::atlas(float pixelSize) {
    const int px = pixelSizeOf(pixelSize);
    if (px < 1) return nullptr;
    // This is the texture of the moment; when the atlas grows or starts over, a new one takes its
    // place.
    return impl_->atlasFor(px).texture;
}

float Font::lineWidth(std::string_view text, float pixelSize) {
    const int px = pixelSizeOf(pixelSize);
    if (px < 1) return 0.f;
    const std::vector<uint32_t> cps = decodeUtf8(text);
    std::vector<const Glyph*> glyphs;
    std::vector<float> adv;
    impl_->measure(impl_->atlasFor(px), cps, glyphs, adv);
    return Impl::spanWidth(cps, adv, 0, cps.size());
}

std::vector<std::string> Font::breakLines(std::string_view text, float width, const TextStyle& style) {
    std::vector<std::string> out;
    const int px = pixelSizeOf(style.pixelSize);
    if (px < 1) return out;
    const std::vector<uint32_t> cps = decodeUtf8(text);
    std::vector<const Glyph*> glyphs;
    std::vector<float> adv;
    impl_->measure(impl_->atlasFor(px), cps, glyphs, adv);
    // A width of 0 turns wrapping off, leaving only the breaks in the text itself.
    for (const LineSpan& line : Impl::breakIntoLines(cps, adv, style.wrap ? width : 0.f)) {
        std::string s;
        for (size_t i = line.begin; i < line.end; ++i) {
            // Re-encode; the layout works on code points.
            const uint32_t cp = cps[i];
            // 0xE9 falls in the two-byte range and becomes C3 A9 again.
            if (cp < 0x80) s += static_cast<char>(cp);
            else if (cp < 0x800) {
                s += static_cast<char>(0xC0 | (cp >> 6));
                s += static_cast<char>(0x80 | (cp & 0x3F));
            } else if (cp < 0x10000) {
                s += static_cast<char>(0xE0 | (cp >> 12));
                s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                s += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                s += static_cast<char>(0xF0 | (cp >> 18));
                s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                s += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
        out.push_back(std::move(s));
    }
    return out;
}

void Font::layout(std::string_view text, const Rect& box, const TextStyle& style, Color color, Draw2D& out) {
    const int px = pixelSizeOf(style.pixelSize);
    if (px < 1 || text.empty() || color.a <= 0.f) return;
    Impl& f = *impl_;
    Atlas& a = f.atlasFor(px);
    const std::vector<uint32_t> cps = decodeUtf8(text);
    std::vector<const Glyph*> glyphs;
    std::vector<float> adv;
    f.measure(a, cps, glyphs, adv); // rasterises every glyph first, so the atlas is final below
    const std::vector<LineSpan> lines = Impl::breakIntoLines(cps, adv, style.wrap ? box.width : 0.f);

    const float ascent = f.ascent * a.scale;
    const float descent = f.descent * a.scale; // negative: below the baseline
    const float step = (f.ascent - f.descent + f.lineGap) * a.scale * style.lineSpacing;
    // One line's glyph height plus a step for each further line. breakIntoLines returns at least
    // one line, so the subtraction cannot wrap around.
    const float blockHeight = (ascent - descent) + step * static_cast<float>(lines.size() - 1);
    // The anchor's value counts row by row: 5 gives column 2 and row 1, right and middle.
    const int column = static_cast<int>(style.alignment) % 3; // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(style.alignment) / 3;    // 0 upper, 1 middle, 2 lower
    // The factor is 0, 0.5 or 1. A block of 40 in a box of 100 starts 30 down when centred; a
    // block taller than the box gives a negative offset and sticks out equally at both ends.
    const float top = box.y + (box.height - blockHeight) * (row * 0.5f);

    // Taken after measure, because the UV factors must match the height the atlas has ended up
    // with.
    const std::shared_ptr<const Texture2D> texture = a.texture;
    const float invW = 1.f / static_cast<float>(texture->width);
    const float invH = 1.f / static_cast<float>(texture->height);
    for (size_t l = 0; l < lines.size(); ++l) {
        const LineSpan& line = lines[l];
        const float baseline = std::round(top + ascent + step * static_cast<float>(l));
        float pen = box.x + (box.width - line.width) * (column * 0.5f);
        for (size_t i = line.begin; i < line.end; ++i) {
            if (const Glyph* g = glyphs[i]; g && g->width > 0) {
                // Glyphs land on whole pixels so that their bitmaps stay sharp, but pen keeps its
                // fraction, so rounding errors do not add up along the line.
                const float x = std::round(pen) + static_cast<float>(g->offsetX);
                const float y = baseline + static_cast<float>(g->offsetY);
                const Rect screen{x, y, static_cast<float>(g->width), static_cast<float>(g->height)};
                const Rect uv{g->atlasX * invW, g->atlasY * invH, g->width * invW, g->height * invH};
                out.add({screen, uv, color, texture, 0.f});
            }
            pen += adv[i];
        }
    }
}

} // namespace holdout
