// The menus' layout on phone-like screens from 4:3 to 20:9: what each element draws (its ink:
// glyphs and plates) stays on the screen, inside its panel, clear of its neighbours, and large
// enough to read.
#include "MenuFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/FontLibrary.h"

#include <algorithm>
#include <sstream>

using namespace holdout;
using namespace holdout::test;

namespace {

// Pixels, origin top left.
struct Box {
    // The edges start inside out, so the first add() replaces all four: adding x 10, y 20, width
    // 30, height 5 gives [10, 20 .. 40, 25]. A box that was never added to keeps right < left,
    // which is how empty() recognises it.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    bool empty() const { return right < left; }
    void add(const Rect& r) {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    // The slack lets each edge stick out by up to a pixel, which absorbs rounding. An empty box
    // passes for any outer box, so expectApart also checks empty().
    bool inside(const Box& outer, float slack = 1.f) const {
        return left >= outer.left - slack && top >= outer.top - slack && right <= outer.right + slack &&
               bottom <= outer.bottom + slack;
    }
    // By more than a pixel: glyph boxes that merely touch are no overlap.
    bool overlaps(const Box& o) const {
        // Boxes spanning 0 to 10 and 9.5 to 20 do not overlap on that axis, since 9.5 + 1 is not
        // below 10; with 8 in place of 9.5 they do. Both axes must overlap, and an empty box
        // overlaps nothing.
        return left + 1.f < o.right && o.left + 1.f < right && top + 1.f < o.bottom && o.top + 1.f < bottom;
    }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << "]";
}

// Climbs from the object through its parents, so the root counts as within itself.
bool within(const SceneObject& o, const SceneObject& root) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

struct Screen {
    int width, height;
};
// 16:9, 20:9, 4:3, 16:9 at full size, 21:9.
const Screen kScreens[] = {{1280, 720}, {2400, 1080}, {1440, 1080}, {1920, 1080}, {2520, 1080}};

// Measures what is drawn rather than how the rectangles are laid out: text can spill out of its
// rectangle or fill only part of it, and only its quads show that.
class MenuLayout : public MenuFixture {
protected:
    // Ends the running engine and its scene, so call it before start(). The save on disk and
    // nilaiplayer are left alone, so a save prepared beforehand is still there for the scene to
    // read.
    void useScreen(const Screen& s) {
        closeEngine();
        openEngine({static_cast<float>(s.width), static_cast<float>(s.height)});
    }

    // What an object and its shown children draw this frame.
    Box ink(std::string_view path) {
        Box box;
        // at() throws on an unknown path, so a renamed object stops the test instead of passing
        // for one that draws nothing.
        const SceneObject& root = at(path);
        FontLibrary& fonts = engine->service<FontLibrary>();
        // Replays each graphic into a throwaway Draw2D with the rectangle, alpha and scale of its
        // visit. Fully transparent quads are left out, so an invisible touch area does not enlarge
        // the box.
        engine->service<UiSystem>().forEachGraphic([&](const UiSystem::Visit& v) {
            if (!within(v.graphic.object(), root)) return;
            Draw2D out;
            v.graphic.draw({out, v.graphic.rectTransform()->drawRect(), v.groupAlpha, v.scale, fonts});
            for (const Quad2D& q : out.quads())
                if (q.color.a > 0.f) box.add(q.screen);
        });
        return box;
    }
    Box screenBox() const {
        const vec2 s = input->screenSize();
        return {0.f, 0.f, s.x, s.y};
    }

    // Each element draws something on the screen (inside `panel` when given) and no two overlap.
    void expectApart(const std::vector<std::string>& paths, const std::string& panel = {}) {
        // The panel's own ink is the limit, not its rectangle: elements must sit on what the
        // player sees of it.
        const Box outer = panel.empty() ? screenBox() : ink(panel);
        std::vector<Box> boxes;
        for (const std::string& p : paths) {
            boxes.push_back(ink(p));
            EXPECT_FALSE(boxes.back().empty()) << p << " draws nothing";
            EXPECT_TRUE(boxes.back().inside(outer)) << p << " " << boxes.back() << " leaves " << outer;
        }
        // Compares each pair once: the shop's nine elements make 36 pairs. Never list an element
        // together with its own child, because the parent's ink contains the child's and the two
        // would count as overlapping.
        for (size_t i = 0; i < paths.size(); ++i)
            for (size_t j = i + 1; j < paths.size(); ++j)
                EXPECT_FALSE(boxes[i].overlaps(boxes[j]))
                    << paths[i] << " " << boxes[i] << " overlaps " << paths[j] << " " << boxes[j];
    }

    // Every shown button's label sits on its plate, and every shown text is large enough to read
    // on a phone held at arm's length.
    void expectReadable() {
        engine->service<UiSystem>().forEachGraphic([&](const UiSystem::Visit& v) {
            const auto* text = dynamic_cast<const Text*>(&v.graphic);
            if (!text || text->text().empty()) return;
            // The floor is the same 18 pixels on every screen, taken at the visit's scale, so a
            // canvas that shrinks its text on a small screen is caught here.
            EXPECT_GE(text->pixelSize(v.scale), 18.f) << "\"" << text->text() << "\" is too small";
        });
        for (Button* b : engine->findComponents<Button>()) {
            const SceneObject& o = b->object();
            const Text* label = o.findInSubtree<Text>();
            if (!label || label->text().empty()) continue;
            Draw2D out;
            const WidgetRect& rt = *label->rectTransform();
            FontLibrary& fonts = engine->service<FontLibrary>();
            // Drawn at full alpha with every quad counted, so a group that is still fading in does
            // not change the measurement.
            label->draw({out, rt.drawRect(), 1.f, rt.scaleFactor(), fonts});
            Box glyphs;
            for (const Quad2D& q : out.quads()) glyphs.add(q.screen);
            Box plate;
            // The plate is the button's rectangle, not its ink: the label lies in the button's
            // subtree, so ink would include the very glyphs under test.
            plate.add(o.getComponent<WidgetRect>()->drawRect());
            EXPECT_TRUE(glyphs.inside(plate)) << "the label \"" << label->text() << "\" " << glyphs
                                              << " runs off its button " << plate;
        }
    }
};

std::string sizeName(const Screen& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

TEST_F(MenuLayout, MainMenuFitsEveryScreen) {
    const std::string c = "Menu Rig/Menu Canvas/";
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(sizeName(s));
        // Must come before useScreen: it ends in a new launch, whose engine has the default
        // 1280x720 screen. That launch also brings the warning back for each size.
        writeEarlierSave([](NilaiPlayer& n) { n.lanjutan = true; }); // Continue shown
        useScreen(s);
        start(kMainMenuScene);
        expectApart({c + "Warning/Box"});
        // Panel is a sibling of these three, so their ink cannot widen the box they are held
        // against.
        expectApart({c + "Warning/Box/Heading", c + "Warning/Box/Message", c + "Warning/Box/Close"},
                    c + "Warning/Box/Panel");
        expectReadable();
        ASSERT_TRUE(tap(c + "Warning/Box/Close"));
        frames(1);
        expectApart({c + "Title", c + "Subtitle", c + "Buttons/Continue", c + "Buttons/New Game", c + "Buttons/Credits",
                     c + "Buttons/Light Effect", c + "Buttons/Privacy Policy", c + "Buttons/Quit"});
        expectReadable();

        input->keyDown(Key::Escape); // the quit panel
        frames(1);
        input->keyUp(Key::Escape);
        frames(1);
        expectApart({c + "Quit Panel/Box"});
        expectApart({c + "Quit Panel/Box/Question", c + "Quit Panel/Box/Quit", c + "Quit Panel/Box/Stay"},
                    c + "Quit Panel/Box/Panel");
        expectReadable();
        // tap() refuses a covered widget, so the quit panel is dismissed before Credits is tried.
        ASSERT_TRUE(tap(c + "Quit Panel/Box/Stay"));

        ASSERT_TRUE(tap(c + "Buttons/Credits"));
        // A second and a half at 60 frames a second, for the camera to finish turning to the
        // credits.
        frames(90);
        expectApart({c + "Credits"});
        expectApart({c + "Credits/Text", c + "Credits/Back"}, c + "Credits/Panel");
        expectReadable();
    }
}

TEST_F(MenuLayout, LoadingScreenFitsEveryScreenWithTheLongestTip) {
    for (const Screen& s : kScreens) {
        // The two longest tips, at 64 and 68 characters. Both are tried because letter widths, not
        // just their number, decide how a line fits.
        for (int tip : {4, 5}) {
            SCOPED_TRACE(::testing::Message() << sizeName(s) << ", tip " << tip);
            // The warning shows once a launch, so without a new one the tap on its Close button
            // would fail from the second round on.
            newLaunch();
            useScreen(s);
            start(kMainMenuScene);
            ASSERT_TRUE(tap("Menu Rig/Menu Canvas/Warning/Box/Close"));
            ASSERT_TRUE(tap("Menu Rig/Menu Canvas/Buttons/New Game"));
            // Replaces the randomly picked tip, which New Game has already put up. The load waits
            // a second before it begins, so the loading canvas is still there to be measured.
            at("Loading Canvas/Tip").getComponent<Text>()->setText(loadingscreen::tip(tip));
            frames(1);
            expectApart({"Loading Canvas/Title", "Loading Canvas/Tip", "Loading Canvas/Progress"});
            expectReadable();
        }
    }
}

TEST_F(MenuLayout, ShopFitsEveryScreen) {
    const std::string c = "Shop Canvas/";
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(sizeName(s));
        // Everything owned and a large balance: the most the shop ever shows at once.
        writeEarlierSave([](NilaiPlayer& n) {
            n.point = 123456;
            n.dapatrifle = n.dapatshotgun = n.dapatsniper = true;
            // This choice puts the Equipped mark on the SHOTGUN card, which is why that card is
            // checked apart from the other two with one more element.
            n.weaponnow = 1;
        });
        useScreen(s);
        start(kShopScene);
        expectApart({c + "Title", c + "Points", c + "RIFLE", c + "SHOTGUN", c + "SNIPER RIFLE", c + "Price", c + "Equip",
                     c + "Start Day", c + "Main Menu"});
        for (const char* card : {"RIFLE", "SNIPER RIFLE"})
            expectApart({c + card + "/Name", c + card + "/Icon", c + card + "/Owned"}, c + card);
        expectApart({c + "SHOTGUN/Name", c + "SHOTGUN/Icon", c + "SHOTGUN/Owned", c + "SHOTGUN/Equipped"},
                    c + "SHOTGUN");
        expectReadable();
    }
}

} // namespace
