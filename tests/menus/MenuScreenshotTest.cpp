// What the menus draw, read back from a hidden window under a (virtual) display: the texts and
// buttons of the main menu, its loading screen and the shop at a 16:9 and a 20:9 phone size.
// Set HOLDOUT_SCREENSHOT_DIR to keep the frames as PNG files.
#include "MenuFixture.h"

#include "content/MenuPieces.h"
#include "platform/input/Window.h"
#include "platform/render/Renderer.h"

#include <cmath>
#include <cstdlib>

using namespace holdout;
using namespace holdout::test;

namespace {

struct Pixel {
    int r, g, b;
};

bool isLightText(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 190; }
bool near(Pixel p, Color c, int tolerance) {
    return std::abs(p.r - static_cast<int>(c.r * 255.f)) <= tolerance &&
           std::abs(p.g - static_cast<int>(c.g * 255.f)) <= tolerance &&
           std::abs(p.b - static_cast<int>(c.b * 255.f)) <= tolerance;
}

// Pixels of a screen rectangle (origin top left) in a captured frame.
struct Region {
    const Texture2D& image;
    Rect rect;

    template <class F>
    float share(F&& test) const {
        const int x0 = std::max(0, static_cast<int>(rect.x));
        const int y0 = std::max(0, static_cast<int>(rect.y));
        const int x1 = std::min(image.width, static_cast<int>(rect.x + rect.width));
        const int y1 = std::min(image.height, static_cast<int>(rect.y + rect.height));
        long hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
                hits += test(Pixel{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}) ? 1 : 0;
            }
        return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.f;
    }
};

struct Size {
    int width, height;
};
const Size kSizes[] = {{1280, 720}, {2400, 1080}};

std::string sizeName(const Size& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

class MenuScreenshot : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run to check what the menus draw";
    }
    void TearDown() override {
        closeWindow();
        MenuFixture::TearDown();
    }

    // A hidden window of this size with the renderer attached to a new engine; false (and the
    // reason in `problem`) when no GL ES 3.0 window can be opened here.
    bool openWindow(const Size& s) {
        closeWindow();
        const WindowOptions options = WindowOptions::offscreen(s.width, s.height);
        if (!window.open(options)) {
            problem = window.error();
            return false;
        }
        closeEngine();
        openEngine(window.drawableSize());
        renderer = &engine->service<Renderer>();
        if (!renderer->attach({[this] { return window.drawableSize(); }, [this] { window.present(); }})) {
            problem = renderer->error();
            return false;
        }
        return true;
    }
    void closeWindow() {
        if (renderer) renderer->detach();
        renderer = nullptr;
        closeEngine();
        window.close();
    }

    Texture2D capture(const std::string& name) {
        Texture2D image = renderer->captureFrame();
        if (const char* keep = std::getenv("HOLDOUT_SCREENSHOT_DIR")) {
            EXPECT_TRUE(writePng(std::string(keep) + "/" + name + ".png", image));
        }
        return image;
    }

    // Game time passes in a few long frames: every frame here is drawn, and drawing is the cost.
    void skip(float seconds) { engine->runFrames(static_cast<int>(std::ceil(seconds / 0.25f)), 0.25f); }

    Region region(const Texture2D& image, std::string_view path) {
        return {image, at(path).getComponent<WidgetRect>()->drawRect()};
    }

    // A button: its own plate colour over most of it, and its light label on part of it.
    void expectButton(const Texture2D& image, std::string_view path, Color plate) {
        const Region r = region(image, path);
        const float text = r.share(isLightText);
        EXPECT_GT(text, 0.01f) << path << ": no label drawn";
        EXPECT_LT(text, 0.5f) << path << ": no plate drawn";
        EXPECT_GT(r.share([&](Pixel p) { return near(p, plate, 14); }), 0.4f) << path << ": not its plate colour";
    }
    void expectLightText(const Texture2D& image, std::string_view path) {
        EXPECT_GT(region(image, path).share(isLightText), 0.01f) << path << ": no light text";
    }

    Window window;
    Renderer* renderer = nullptr;
    std::string problem;
};

// kButton is drawn at 94% over the scene.
Color buttonColor() {
    const Color b = menupieces::kButton;
    return {b.r * b.a, b.g * b.a, b.b * b.a, 1.f};
}

TEST_F(MenuScreenshot, MainMenuAndItsLoadingScreenShowTheirTextsAndButtons) {
    const std::string c = "Menu Rig/Menu Canvas/";
    for (const Size& s : kSizes) {
        SCOPED_TRACE(sizeName(s));
        closeWindow(); // before the engine it draws for goes
        newLaunch();
        if (!openWindow(s)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << problem;
        start(kMainMenuScene);
        frames(1);

        const Texture2D warning = capture("menu_warning_" + sizeName(s));
        expectButton(warning, c + "Warning/Box/Close", buttonColor());
        expectLightText(warning, c + "Warning/Box/Message");
        EXPECT_GT(region(warning, c + "Warning/Box/Heading").share([](Pixel p) { return near(p, menupieces::kAccent, 30); }),
                  0.03f)
            << "the heading is drawn in the accent colour";

        ASSERT_TRUE(tap(c + "Warning/Box/Close"));
        const Texture2D menu = capture("menu_" + sizeName(s));
        for (const char* b : {"New Game", "Credits", "Privacy Policy", "Quit"})
            expectButton(menu, c + "Buttons/" + b, buttonColor());
        expectLightText(menu, c + "Title");
        expectLightText(menu, c + "Buttons/Light Effect/Label");
        // The light-effect box is drawn, empty while the effect is off.
        const Region box = region(menu, c + "Buttons/Light Effect/Background");
        EXPECT_GT(box.share([](Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; }), 0.9f);

        // Escape asks before the game ends: the question and its two buttons over the menu.
        input->keyDown(Key::Escape);
        frames(1);
        input->keyUp(Key::Escape);
        frames(1);
        const Texture2D asking = capture("menu_quit_" + sizeName(s));
        expectLightText(asking, c + "Quit Panel/Box/Question");
        expectButton(asking, c + "Quit Panel/Box/Quit", menupieces::kAccent);
        expectButton(asking, c + "Quit Panel/Box/Stay", buttonColor());
        ASSERT_TRUE(tap(c + "Quit Panel/Box/Stay"));

        // Credits: the camera turns (in a few long frames) and the panel replaces the buttons.
        ASSERT_TRUE(tap(c + "Buttons/Credits"));
        skip(1.f);
        const Texture2D credits = capture("menu_credits_" + sizeName(s));
        expectLightText(credits, c + "Credits/Text");
        expectButton(credits, c + "Credits/Back", menupieces::kAccent);
        ASSERT_TRUE(tap(c + "Credits/Back"));
        skip(1.f);

        // New game: the tip and the bar; the bar fills with the accent colour as the town loads.
        ASSERT_TRUE(tap(c + "Buttons/New Game"));
        skip(1.f);
        Slider* bar = at("Loading Canvas/Progress").getComponent<Slider>();
        for (int i = 0; i < 10 && bar->value() < 0.5f; ++i) frames(1);
        ASSERT_FLOAT_EQ(bar->value(), 0.5f);
        const Texture2D loading = capture("menu_loading_" + sizeName(s));
        expectLightText(loading, "Loading Canvas/Title");
        expectLightText(loading, "Loading Canvas/Tip");
        const Rect r = at("Loading Canvas/Progress").getComponent<WidgetRect>()->drawRect();
        const Region filled{loading, {r.x + 2.f, r.y + 2.f, r.width * 0.5f - 4.f, r.height - 4.f}};
        const Region empty{loading, {r.x + r.width * 0.5f + 2.f, r.y + 2.f, r.width * 0.5f - 4.f, r.height - 4.f}};
        EXPECT_GT(filled.share([](Pixel p) { return near(p, menupieces::kAccent, 12); }), 0.95f);
        EXPECT_LT(empty.share([](Pixel p) { return near(p, menupieces::kAccent, 40); }), 0.01f);
        EXPECT_GT(empty.share([](Pixel p) { return near(p, Color::rgba8(60, 60, 60), 12); }), 0.95f)
            << "the rest of the bar shows its track";
        EXPECT_TRUE(runUntilScene(kTownScene, 10));
    }
}

TEST_F(MenuScreenshot, ShopShowsPricesPointsAndItsButtons) {
    const std::string c = "Shop Canvas/";
    for (const Size& s : kSizes) {
        SCOPED_TRACE(sizeName(s));
        closeWindow(); // before the engine it draws for goes
        writeEarlierSave([](NilaiPlayer& n) {
            n.point = 300;
            n.dapatshotgun = true;
            n.weaponnow = 1;
        });
        if (!openWindow(s)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << problem;
        start(kShopScene);
        frames(1);
        const Texture2D shop = capture("shop_" + sizeName(s));
        expectButton(shop, c + "Buy", buttonColor());
        expectButton(shop, c + "Main Menu", buttonColor());
        expectButton(shop, c + "Start Day", menupieces::kAccent);
        expectLightText(shop, c + "Title");
        expectLightText(shop, c + "Price");
        for (const char* card : {"RIFLE", "SHOTGUN", "SNIPER RIFLE"}) {
            expectLightText(shop, c + card + "/Name");
            expectLightText(shop, c + card + "/Icon");
        }
        EXPECT_GT(region(shop, c + "Points").share([](Pixel p) { return p.r > 200 && p.g > 170 && p.b < 160; }), 0.01f)
            << "the balance is drawn in gold";
        EXPECT_GT(region(shop, c + "SHOTGUN/Equipped").share([](Pixel p) { return near(p, menupieces::kAccent, 30); }),
                  0.02f)
            << "the equipped mark";
        EXPECT_GT(region(shop, c + "SHOTGUN/Owned").share([](Pixel p) { return p.g > 170 && p.r < 180 && p.b < 160; }),
                  0.02f)
            << "the owned mark in green";

        ASSERT_TRUE(tap(c + "Start Day"));
        const Texture2D loading = capture("shop_loading_" + sizeName(s));
        expectLightText(loading, "Loading Canvas/Tip");
        skip(1.f);
        EXPECT_TRUE(runUntilScene(kTownScene, 10));
    }
}

} // namespace
