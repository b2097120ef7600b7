// What the town's HUD, its results panel and its game-over panel draw, read back from a hidden
// window under a (virtual) display at a 16:9 and a 20:9 phone size, filled with sample texts.
// The frames are written as PNG files to HOLDOUT_SCREENSHOT_DIR, or else to a new temporary
// folder whose name the test prints.
#include "HudFixture.h"

#include "content/MenuPieces.h"
#include "platform/input/Window.h"
#include "platform/render/Renderer.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

using namespace holdout;
using namespace holdout::test;

namespace {

// The channels are ints from 0 to 255, so a comparison such as p.g + 40 can go past 255 without
// wrapping.
struct Pixel {
    int r, g, b;
};

// All three channels must be high, which leaves out red and green widgets. Blue has the lower
// bound, so a slightly warm white such as 210, 205, 195 still passes.
bool isLightText(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 190; }
// Compares channel by channel, with the tolerance inclusive and alpha ignored. The 0 to 1 colour
// is scaled by 255 and cut down to a whole number, so even an exact match can be one step off;
// pass a tolerance above zero.
bool near(Pixel p, Color c, int tolerance) {
    return std::abs(p.r - static_cast<int>(c.r * 255.f)) <= tolerance &&
           std::abs(p.g - static_cast<int>(c.g * 255.f)) <= tolerance &&
           std::abs(p.b - static_cast<int>(c.b * 255.f)) <= tolerance;
}

// The share of a screen rectangle's pixels (origin top left) that pass a test.
template <class F>
float share(const Texture2D& image, const Rect& rect, F&& test) {
    // Clamps the rectangle to the image, so a widget partly off screen is judged by its visible
    // part and no index leaves the pixel buffer. The right and bottom edges are exclusive: x 10.7
    // with width 5 covers columns 10 to 14.
    const int x0 = std::max(0, static_cast<int>(rect.x));
    const int y0 = std::max(0, static_cast<int>(rect.y));
    const int x1 = std::min(image.width, static_cast<int>(rect.x + rect.width));
    const int y1 = std::min(image.height, static_cast<int>(rect.y + rect.height));
    long hits = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            // Pixels lie row by row from the top, four bytes each, and the fourth byte is not
            // read. The casts come before the multiplication so that the index is worked out in
            // size_t.
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
            hits += test(Pixel{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]}) ? 1 : 0;
        }
    // An empty or wholly off-screen rectangle gives 0, so the "greater than" checks below fail on
    // it instead of dividing by zero.
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.f;
}

// The name goes into the failure trace and the PNG file names, so two sizes with the same name
// would write over each other's pictures.
const HudScreen kSizes[] = {{1280, 720, "1280x720"}, {2400, 1080, "2400x1080"}};

class HudScreenshot : public HudFixture {
protected:
    // Skipping here keeps the test body from running, but TearDown still runs, which is why
    // closeWindow has to cope with a renderer that was never set.
    void SetUp() override {
        HudFixture::SetUp();
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run to check what the HUD draws";
        if (const char* keep = std::getenv("HOLDOUT_SCREENSHOT_DIR"); keep && *keep) {
            folder = keep;
        } else {
            // The process id keeps the pictures of test runs going on at the same time apart.
            folder = std::filesystem::temp_directory_path() / ("holdout-hud-" + std::to_string(::getpid()));
            std::filesystem::create_directories(folder);
        }
    }
    void TearDown() override {
        closeWindow();
        HudFixture::TearDown();
    }

    // The HUD scene in a hidden window of this size; false (the reason in `problem`) when no
    // GL ES 3.0 window can be opened here.
    bool openWindow(const HudScreen& s) {
        // Drops the window and engine of the previous size first, so that each size starts from a
        // newly built HUD and not from one whose panels were already switched about.
        closeWindow();
        const WindowOptions options = WindowOptions::offscreen(s.width, s.height);
        if (!window.open(options)) {
            problem = window.error();
            return false;
        }
        // The scene is opened with the size the window reports, which need not be the size asked
        // for. The renderer exists only after this, since it is a service of the engine.
        open(window.drawableSize());
        renderer = &engine->service<Renderer>();
        // Both callbacks hold `this` and use the window, so the renderer has to be detached before
        // the window closes; closeWindow sees to that.
        if (!renderer->attach({[this] { return window.drawableSize(); }, [this] { window.present(); }})) {
            problem = renderer->error();
            return false;
        }
        return true;
    }
    // The order matters: the renderer belongs to the engine, so it is detached while the engine
    // lives, then the engine goes, and the window it drew to goes last. Clearing the pointer makes
    // a second call harmless, as happens when TearDown follows the end of the test.
    void closeWindow() {
        if (renderer) renderer->detach();
        renderer = nullptr;
        engine.reset();
        window.close();
    }

    // Runs one frame first, so that what the test has just set is in the picture. A failed write
    // is recorded as a failure, but the image is still returned and the pixel checks go on.
    Texture2D capture(const std::string& name) {
        frames(1);
        Texture2D image = renderer->captureFrame();
        const std::filesystem::path file = folder / (name + ".png");
        EXPECT_TRUE(writePng(file.string(), image));
        std::cout << "screenshot: " << file.string() << "\n";
        return image;
    }
    // The object must have a WidgetRect; the result is not checked for null.
    static Rect drawRect(const SceneObject& o) { return o.getComponent<WidgetRect>()->drawRect(); }
    // One percent is a low bar because letters cover little of their rectangle. It shows that
    // something light is drawn there, not that the wording is right.
    void expectLightText(const Texture2D& image, const SceneObject& o, const char* what) {
        EXPECT_GT(share(image, drawRect(o), isLightText), 0.01f) << what << ": no light text";
    }

    Window window;
    Renderer* renderer = nullptr;
    std::string problem;
    std::filesystem::path folder;
};

TEST_F(HudScreenshot, HudResultsAndGameOverDrawTheirTexts) {
    for (const HudScreen& s : kSizes) {
        SCOPED_TRACE(s.name);
        // The skip leaves the whole test, so when the first size cannot open a window the second
        // is not tried.
        if (!openWindow(s)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << problem;

        // A day in progress: the sniper rifle chosen, the quest running, at a box being opened,
        // health down to 87.
        fillSampleHud(hud);
        // These come after the sample fill so that they replace what it set.
        hud.darahplayer->setText("87");
        hud.hp->setValueWithoutNotify(87.f);
        hud.iconsniper->setActive(true);
        hud.tombolsnipe->setActive(true);
        hud.timerquest->setActive(true);
        hud.chomain->setActive(true);
        hud.tblsupply->setActive(true);
        hud.castloot->setActive(true);
        // The maximum is raised before the value so that 2.5 is within range when it is set; the
        // bar then stands at 2.5 / 4, or 62.5 percent.
        hud.castloot->getComponent<Slider>()->setMaxValue(4.f);
        hud.castloot->getComponent<Slider>()->setValueWithoutNotify(2.5f);
        hud.notifikasi->getComponent<Text>()->setText("Obtained access card.");
        hud.notifikasi->setActive(true);
        const Texture2D play = capture(std::string("hud_") + s.name);
        expectLightText(play, hud.darahplayer->object(), "health number");
        expectLightText(play, hud.daysurvive->object(), "day");
        expectLightText(play, hud.mainweapon->object(), "magazine");
        expectLightText(play, *hud.notifikasi, "notice");
        expectLightText(play, *hud.tblsupply, "take button");
        expectLightText(play, *hud.timerquest, "quest timer");
        const Rect health = drawRect(hud.hp->object());
        // The two pixel inset leaves out the bar's edges, and 80 percent of the width stays short
        // of the 87 percent fill. On a bar 200 wide the check ends at 162 and the fill at about
        // 174.
        EXPECT_GT(share(play, {health.x + 2.f, health.y + 2.f, health.width * 0.8f, health.height - 4.f},
                        [](Pixel p) { return near(p, Color::rgba8(121, 182, 87), 16); }),
                  0.9f)
            << "87 of 100 health: the bar is green over most of its length";
        const Rect fire = drawRect(*hud.fire);
        // Looks at the middle 60 percent each way, away from the corners. Under a third has to be
        // red, which leaves room for an icon in another colour.
        EXPECT_GT(share(play, {fire.x + fire.width * 0.2f, fire.y + fire.height * 0.2f, fire.width * 0.6f, fire.height * 0.6f},
                        [](Pixel p) { return p.r > p.g + 40 && p.r > p.b + 40; }),
                  0.3f)
            << "the fire control stands out in red";
        // The crosshair's place stays clear: the backdrop shows there.
        const float cx = static_cast<float>(s.width) * 0.5f, cy = static_cast<float>(s.height) * 0.5f;
        // The square holds 6400 pixels, so fewer than 64 may differ from the backdrop. A widget or
        // overlay that strays over the centre fails this.
        EXPECT_GT(share(play, {cx - 40.f, cy - 40.f, 80.f, 80.f}, [](Pixel p) { return near(p, Color::rgba8(118, 124, 112), 8); }),
                  0.99f);

        // The results panel after a day with no food.
        hud.canvasgame->setActive(false);
        hud.canvaspause->setActive(true);
        fillSampleResults(hud);
        const Texture2D results = capture(std::string("results_") + s.name);
        expectLightText(results, hud.daysurvive->object(), "days survived");
        expectLightText(results, hud.point->object(), "points");
        expectLightText(results, hud.boxlooted->object(), "boxes");
        expectLightText(results, hud.pointkillzombie->object(), "kills");
        // Blue is not tested: strong red with weak green is enough to tell this text from the
        // light ones.
        EXPECT_GT(share(results, drawRect(hud.statusmakanan->object()), [](Pixel p) { return p.r > 150 && p.g < 110; }),
                  0.01f)
            << "no food is told in red";
        expectLightText(results, hud.resultsContinue->object(), "continue");

        // The game over, after the HUD has faded.
        hud.canvaspause->setActive(false);
        hud.canvasgame->setActive(true);
        fillSampleHud(hud);
        fillSampleGameOver(hud);
        hud.mainui->getComponent<AnimationPlayer>()->setBool("Die", true);
        // Eight steps of a quarter second pass two seconds of game time without waiting for them,
        // which lets the fade finish before the panel is shown.
        engine->runFrames(8, 0.25f);
        hud.uilose->setActive(true);
        const Texture2D over = capture(std::string("gameover_") + s.name);
        expectLightText(over, hud.result->object(), "summary");
        expectLightText(over, hud.restart->object(), "restart");
        expectLightText(over, hud.backToMenu->object(), "main menu");
        // The wide tolerance takes in letter edges that are blended with what lies behind them.
        EXPECT_GT(share(over, drawRect(*hud.uilose->findChild("Box/Heading")),
                        [](Pixel p) { return near(p, menupieces::kAccent, 30); }),
                  0.03f)
            << "the heading in the accent colour";
        closeWindow();
    }
}

} // namespace
