/*
 * Checks how text is broken into lines, placed, scaled and turned into textured quads, by running
 * whole engine frames and measuring what the overlay drew. The fixture's tests put a Text on the
 * shared canvas, change its fields between frames and compare the box around its glyphs with its
 * rectangle. Line heights and wrap widths are asked of the same Font that draws the text, so those
 * checks follow the font's metrics instead of fixed numbers. The last two tests build their own
 * Engine, because one needs a font that fails to load and the other redirects the font search.
 */
#include "UiFixture.h"

#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace holdout;
using namespace holdout::test;

namespace {

// The box around a set of glyph quads, in draw coordinates (origin top left).
Rect bounds(const std::vector<Quad2D>& quads) {
    // The extremes start inverted so that the first quad replaces all four. An empty list leaves
    // them as they are and yields a width and height of -2e9, not a zero box.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Quad2D& q : quads) {
        x0 = std::min(x0, q.screen.x);
        y0 = std::min(y0, q.screen.y);
        x1 = std::max(x1, q.screen.x + q.screen.width);
        y1 = std::max(y1, q.screen.y + q.screen.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Counts text rows by sorting the glyphs' bottom edges and starting a new row at each gap wider
// than half a line. Bottoms are used because letters in a row share a baseline while their tops
// differ. With a line height of 40, bottoms 30, 36 and 72 give gaps of 6 and 36, so two rows: a
// comma or descender does not count as a row of its own. No quads give 0.
int distinctRows(const std::vector<Quad2D>& quads, float lineHeight) {
    std::vector<float> bottoms;
    for (const Quad2D& q : quads) bottoms.push_back(q.screen.y + q.screen.height);
    std::sort(bottoms.begin(), bottoms.end());
    int rows = bottoms.empty() ? 0 : 1;
    for (size_t i = 1; i < bottoms.size(); ++i)
        if (bottoms[i] - bottoms[i - 1] > lineHeight * 0.5f) ++rows;
    return rows;
}

class TextLayout : public UiFixture {
protected:
    // A constructor cannot use the ASSERT macros, since they return from the function, so a
    // missing font is recorded as a plain failure.
    TextLayout() {
        if (!engine.service<FontLibrary>().font(false)) ADD_FAILURE() << "DejaVu Sans is missing from assets/fonts";
    }
    // The regular face, whose atlas non-bold text draws from. It must have loaded, as the pointer
    // is dereferenced here.
    Font& font() { return *engine.service<FontLibrary>().font(false); }
    // Runs a frame and returns what the canvas drew.
    std::vector<Quad2D> drawText(const Text&) {
        // The frame has to run first, since it is what turns changed fields into quads. The result
        // is a copy, so a test can hold on to it across later frames. It contains everything on
        // the canvas, whichever text is passed, so a test that adds a second widget would measure
        // both.
        frame();
        return quads();
    }
};

} // namespace

TEST_F(TextLayout, WrapsWordsInsideTheRectangle) {
    // 300 x 400 units at the top left, 36-unit text.
    Text& t = createText(*canvasObject, "notice", RectLayout::at({0.f, 1.f}, {50.f, -50.f}, {300.f, 400.f}),
                         "You need an access to start 'Light the Street' quest.", 36.f, TextAnchor::UpperLeft);
    const Rect box = t.rectTransform()->drawRect();
    const std::vector<Quad2D> glyphs = drawText(t);
    ASSERT_FALSE(glyphs.empty());
    const Rect drawn = bounds(glyphs);
    // One pixel of slack at the sides, because a glyph's ink may reach slightly past its advance
    // width.
    EXPECT_GE(drawn.x, box.x - 1.f);
    EXPECT_LE(drawn.x + drawn.width, box.x + box.width + 1.f);
    EXPECT_GE(drawn.y, box.y);
    EXPECT_LE(drawn.y + drawn.height, box.y + box.height);
    EXPECT_GE(distinctRows(glyphs, font().lineHeight(36.f)), 3);
    for (const Quad2D& q : glyphs) EXPECT_EQ(q.texture, font().atlas(36.f));

    t.wrap = false; // one long line, running out of the rectangle
    const std::vector<Quad2D> unwrapped = drawText(t);
    EXPECT_EQ(distinctRows(unwrapped, font().lineHeight(36.f)), 1);
    EXPECT_GT(bounds(unwrapped).width, box.width);
}

TEST_F(TextLayout, BreaksLinesAtWordsAndNewlines) {
    const TextStyle style{30.f, TextAnchor::UpperLeft, true, 1.f};
    const float twoWords = font().lineWidth("Survived 3", 30.f);
    // The limit is the measured width of "Survived 3" plus one unit, so that pair fits and adding
    // "Days" does not. The space before the newline is dropped and leaves no empty line behind.
    EXPECT_EQ(font().breakLines("Survived 3 Days \nZombies killed 57", twoWords + 1.f, style),
              (std::vector<std::string>{"Survived 3", "Days", "Zombies", "killed 57"}));
    // A width of 0 means no limit: only the newline breaks the text.
    EXPECT_EQ(font().breakLines("Survived 3 Days \nZombies killed 57", 0.f, style),
              (std::vector<std::string>{"Survived 3 Days", "Zombies killed 57"}));
    EXPECT_EQ(font().breakLines("a\n\nb", 0.f, style), (std::vector<std::string>{"a", "", "b"}));
    // A word wider than the box is split rather than spilling out of it.
    const std::vector<std::string> split = font().breakLines("Supercalifragilistic", font().lineWidth("Super", 30.f) + 0.5f, style);
    // The 20 letters are cut into pieces about as wide as "Super". Only a minimum is checked,
    // since the number of pieces depends on the letters' widths.
    ASSERT_GE(split.size(), 4u);
    EXPECT_EQ(split.front(), "Super");
    // Joining the pieces shows that splitting loses no letter and adds no hyphen.
    std::string joined;
    for (const std::string& s : split) joined += s;
    EXPECT_EQ(joined, "Supercalifragilistic");
}

TEST_F(TextLayout, NineAlignmentsPlaceTheTextInTheRectangle) {
    Text& t = createText(*canvasObject, "label", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {800.f, 400.f}), "Point: 120", 40.f);
    const Rect box = t.rectTransform()->drawRect();
    const float line = font().lineHeight(40.f);
    for (int a = 0; a < 9; ++a) {
        // The cast relies on the order of TextAnchor: left, centre, right within upper, middle,
        // lower. Value 5 gives column 5 % 3 = 2 and row 5 / 3 = 1, the middle right. Reordering
        // the enum would break this loop.
        t.alignment = static_cast<TextAnchor>(a);
        const Rect drawn = bounds(drawText(t));
        const int column = a % 3, row = a / 3;
        const std::string what = "alignment " + std::to_string(a);
        const float centreX = drawn.x + drawn.width / 2.f, centreY = drawn.y + drawn.height / 2.f;
        switch (column) {
        case 0: EXPECT_NEAR(drawn.x, box.x, 4.f) << what; break;
        case 1: EXPECT_NEAR(centreX, box.x + box.width / 2.f, 2.f) << what; break;
        default: EXPECT_NEAR(drawn.x + drawn.width, box.x + box.width, 4.f) << what; break;
        }
        switch (row) {
        case 0:
            EXPECT_GE(drawn.y, box.y) << what;
            // Ink starts a little below the top of its line, so the check allows up to half a line
            // of space instead of expecting the exact edge.
            EXPECT_LT(drawn.y, box.y + line * 0.5f) << what;
            break;
        // The label has no descenders, so its ink is centred slightly off the middle of the line;
        // a quarter line covers that.
        case 1: EXPECT_NEAR(centreY, box.y + box.height / 2.f, line * 0.25f) << what; break;
        default:
            EXPECT_LE(drawn.y + drawn.height, box.y + box.height) << what;
            EXPECT_GT(drawn.y + drawn.height, box.y + box.height - line * 0.5f) << what;
            break;
        }
    }
}

TEST_F(TextLayout, ExplicitLineBreakStartsANewLineAtTheSameMargin) {
    Text& t = createText(*canvasObject, "result", RectLayout::at({0.f, 1.f}, {0.f, 0.f}, {1200.f, 400.f}),
                         "I\nI", 40.f, TextAnchor::UpperLeft);
    const std::vector<Quad2D> glyphs = drawText(t);
    // The newline itself draws no quad. Using the same letter twice makes both quads sit alike in
    // their lines, so their tops differ by exactly the line pitch.
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].screen.x, glyphs[1].screen.x);
    EXPECT_NEAR(glyphs[1].screen.y - glyphs[0].screen.y, font().lineHeight(40.f), 1.f);
    t.lineSpacing = 2.f;
    const std::vector<Quad2D> spaced = drawText(t);
    EXPECT_NEAR(spaced[1].screen.y - spaced[0].screen.y, 2.f * font().lineHeight(40.f), 1.f);
}

TEST_F(TextLayout, FontSizeScalesWithTheCanvas) {
    Text& t = createText(*canvasObject, "day", RectLayout::stretch(), "DAY : 3", 30.f, TextAnchor::UpperLeft);
    const float small = bounds(drawText(t)).height;
    // Twice the canvas's 1920 x 1080 reference in both directions, so the scale factor becomes 2
    // and size 30 is drawn at 60 pixels. The next frame picks it up.
    input.setScreenSize({3840.f, 2160.f});
    const float large = bounds(drawText(t)).height;
    EXPECT_NEAR(large / small, 2.f, 0.15f);
    EXPECT_FLOAT_EQ(t.pixelSize(canvas->scaleFactor()), 60.f);
}

TEST_F(TextLayout, BoldUsesItsOwnFace) {
    Text& t = createText(*canvasObject, "title", RectLayout::stretch(), "Holdout", 40.f);
    const std::vector<Quad2D> regular = drawText(t);
    t.bold = true;
    const std::vector<Quad2D> bold = drawText(t);
    ASSERT_FALSE(bold.empty());
    EXPECT_NE(bold.front().texture, regular.front().texture);
    EXPECT_GT(bounds(bold).width, bounds(regular).width);
}

TEST_F(TextLayout, TextColourAndMalformedBytesAreHandled) {
    // The bytes ff and fe never occur in valid UTF-8. The space after \xfe must stay: a hex escape
    // takes every hex digit that follows, so it would swallow the "e" of "end".
    Text& t = createText(*canvasObject, "status", RectLayout::stretch(), "ok \xff\xfe end", 30.f);
    t.color = Color::rgba8(121, 182, 87);
    const std::vector<Quad2D> glyphs = drawText(t);
    ASSERT_FALSE(glyphs.empty());
    for (const Quad2D& q : glyphs) EXPECT_EQ(q.color, Color::rgba8(121, 182, 87));
}

TEST_F(TextLayout, GlyphsPointAtTheirPixelsInTheAtlas) {
    Text& t = createText(*canvasObject, "one", RectLayout::stretch(), "H", 50.f);
    const std::vector<Quad2D> glyphs = drawText(t);
    ASSERT_EQ(glyphs.size(), 1u);
    const Texture2D& atlas = *glyphs[0].texture;
    // The middle of an "H" is its crossbar: covered.
    const int x = static_cast<int>((glyphs[0].uv.x + glyphs[0].uv.width * 0.5f) * atlas.width);
    const int y = static_cast<int>((glyphs[0].uv.y + glyphs[0].uv.height * 0.5f) * atlas.height);
    EXPECT_GT(atlas.alphaAt(x, y), 128);
    // One atlas texel per screen pixel: the glyph is not stretched.
    EXPECT_EQ(glyphs[0].screen.width, glyphs[0].uv.width * atlas.width);
}

TEST_F(TextLayout, ManySizesAndGlyphsKeepEveryQuadInsideItsAtlas) {
    std::string all;
    // The 94 printable ASCII characters other than the space. Stopping before 127 also keeps a
    // signed char from overflowing.
    for (char c = 33; c < 127; ++c) all += c;
    Text& t = createText(*canvasObject, "all", RectLayout::stretch(), all, 10.f);
    for (float size : {10.f, 48.f, 120.f, 250.f}) {
        t.fontSize = size;
        for (const Quad2D& q : drawText(t)) {
            EXPECT_GE(q.uv.x, 0.f);
            EXPECT_GE(q.uv.y, 0.f);
            EXPECT_LE(q.uv.x + q.uv.width, 1.f);
            EXPECT_LE(q.uv.y + q.uv.height, 1.f);
        }
    }
}

TEST_F(TextLayout, ChangesShowInTheNextFrame) {
    Text& t = createText(*canvasObject, "counter", RectLayout::at({0.f, 1.f}, {0.f, 0.f}, {400.f, 100.f}), "7", 40.f,
                         TextAnchor::UpperLeft);
    // The quad is copied because the vector is a temporary. at() throws on an empty result, so a
    // text that drew nothing fails the test instead of reading past the end.
    const Quad2D before = drawText(t).at(0);
    EXPECT_EQ(drawText(t).at(0).screen, before.screen); // unchanged frames draw the same

    t.setText("77");
    EXPECT_EQ(drawText(t).size(), 2u);
    // Back to the first string, so that the later comparisons with the first quad concern the same
    // glyph. The changes below add up; none is undone.
    t.setText("7");
    t.color = Color::rgba8(182, 87, 87);
    EXPECT_EQ(drawText(t).at(0).color, Color::rgba8(182, 87, 87));
    t.rectTransform()->anchorOffset.x = 30.f;
    EXPECT_EQ(drawText(t).at(0).screen.x, before.screen.x + 30.f);
    t.fontSize = 80.f;
    EXPECT_GT(drawText(t).at(0).screen.height, before.screen.height * 1.8f);
    t.bold = true;
    // The regular atlas at the current size is the reference, so only the change of face can make
    // the textures differ.
    EXPECT_NE(drawText(t).at(0).texture, font().atlas(80.f));
}

TEST(TextWithoutFont, DrawsNothingAndSaysWhy) {
    Engine engine;
    registerUiServices(engine).setScreenSize({1920.f, 1080.f});
    // The capture has to exist before the font files are named, as the warning is written during
    // that call.
    LogCapture logs;
    EXPECT_FALSE(engine.service<FontLibrary>().useFontFiles("/nonexistent/DejaVuSans.ttf", ""));
    EXPECT_TRUE(logs.contains(LogLevel::Warning,
                              "interface font /nonexistent/DejaVuSans.ttf cannot be read; texts will not be drawn"));
    SceneObject& c = createCanvas(engine, "Canvas");
    createText(c, "t", RectLayout::stretch(), "Hello");
    engine.frame(0.02f);
    EXPECT_TRUE(engine.service<ScreenOverlay>().draw().quads().empty());
}

// The font ships with the game: found in the source tree's assets/fonts when nothing else is named,
// in the asset folder the program names before that, and never among the system's fonts.
TEST(FontSearch, FindsTheShippedFontTheNamedFolderFirstAndNothingForUnknownNames) {
    namespace fs = std::filesystem;
    Engine engine;
    FontLibrary& fonts = engine.registerService<FontLibrary>();
    // The test run must set HOLDOUT_SOURCE_DIR to the source tree; a path cannot be made from a
    // null pointer.
    const fs::path shipped = fs::path(std::getenv("HOLDOUT_SOURCE_DIR")) / "assets" / "fonts";
    EXPECT_EQ(fonts.findFontFile(FontLibrary::kRegularFile), (shipped / FontLibrary::kRegularFile).string());
    EXPECT_EQ(fonts.findFontFile(FontLibrary::kBoldFile), (shipped / FontLibrary::kBoldFile).string());
    EXPECT_TRUE(fs::exists(shipped / "LICENSE")) << "the font's licence ships beside it";
    EXPECT_EQ(fonts.findFontFile("NoSuchFont-Regular.ttf"), "");
    EXPECT_EQ(Font::loadFile("/nonexistent.ttf"), nullptr);

    // A named folder (the program's asset folder, --assets first) comes first.
    const fs::path named = fs::temp_directory_path() / ("holdout-fonts-" + std::to_string(::getpid()));
    fs::create_directories(named);
    fs::copy_file(shipped / FontLibrary::kRegularFile, named / FontLibrary::kRegularFile,
                  fs::copy_options::overwrite_existing);
    fonts.setFolderLookup([named] { return named; });
    EXPECT_EQ(fonts.findFontFile(FontLibrary::kRegularFile), (named / FontLibrary::kRegularFile).string());
    // Only the regular file was copied, so the bold one shows that the search falls back file by
    // file, not folder by folder.
    EXPECT_EQ(fonts.findFontFile(FontLibrary::kBoldFile), (shipped / FontLibrary::kBoldFile).string());
    ASSERT_NE(fonts.font(false), nullptr);
    // rfind with position 0 can match only at the start, so npos means the path does not begin
    // with the system's font folder.
    for (const fs::path& d : fonts.searchDirectories()) EXPECT_EQ(d.string().rfind("/usr/share/fonts", 0), std::string::npos) << d;
    fs::remove_all(named);
}
