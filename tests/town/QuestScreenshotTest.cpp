// The street-light quest as the player sees it, read back from a hidden 1280 x 720 window under a
// (virtual) display: the countdown on the HUD while the quest runs, and the night with the street
// lights back beside the plain night. The frames are kept as PNG files in HOLDOUT_SCREENSHOT_DIR,
// or else in a folder of the system's temporary directory named in the test's output.
#include "RealTownPictures.h"

using namespace holdout;
using namespace holdout::test;

namespace {

struct Look {
    float brightness = 0.f; // mean of r + g + b over the region, 0 to 765
    float warmth = 0.f;     // mean of r - b
    long lamps = 0;         // pixels bright and yellow, as a lit lamp head
};

Look lookOf(const Texture2D& image, int x0, int y0, int x1, int y1) {
    Look l;
    long all = 0;
    double sum = 0, warm = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x, ++all) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
            const int r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
            sum += r + g + b;
            warm += r - b;
            l.lamps += r > 200 && g > 160 && b < 170;
        }
    if (all) {
        l.brightness = static_cast<float>(sum / static_cast<double>(all));
        l.warmth = static_cast<float>(warm / static_cast<double>(all));
    }
    return l;
}

class QuestScreenshot : public RealTownPictures {
protected:
    void SetUp() override {
        RealTown::SetUp();
        beginPictures("holdout-quest-shots", "the quest");
        if (IsSkipped()) return;
        if (!openWindow(1280, 720)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
    }

    // A night of a continued game, standing in the street west of the base and looking north
    // along it, past its lamps.
    void nightInTheStreet(bool lit) {
        playFrom([lit](NilaiPlayer& s) {
            continuedGame(s);
            s.jam = 3;
            s.berhasilpln = lit;
        });
        SceneObject* player = named("Player");
        player->transform().setPlacement({-50.f, 0.f, -92.f}, quatFromEuler({0.f, 0.f, 0.f}));
        frames(10);
    }
    Texture2D capture(const std::string& name) {
        frames(2);
        return keepFrame("quest_" + name + "_1280x720.png");
    }
};

TEST_F(QuestScreenshot, TheCountdownOnTheHud) {
    playFrom([](NilaiPlayer& s) {
        continuedGame(s);
        s.ambilkuncipln = true;
    });
    town->infhealth = true;
    walkInto(*item->triggerpln.get());
    ASSERT_TRUE(tap(item->tblinteract));
    log->clear(); // the quest spawners' registration
    seconds(12.0);
    ASSERT_EQ(textOn(item->timerquest), "1:58");
    const Texture2D image = capture("countdown");
    const Rect r = item->timerquest->getComponent<WidgetRect>()->drawRect();
    EXPECT_GT(lightShare(image, r), 0.03f) << "the countdown is written in light figures";
}

TEST_F(QuestScreenshot, TheStreetLightsLightTheNight) {
    nightInTheStreet(false);
    // The view between the HUD's controls (below the compass strip): the street, its lamps and
    // the sky over it.
    const Look dark = lookOf(capture("night_plain"), 160, 110, 920, 440);
    nightInTheStreet(true);
    const Look lit = lookOf(capture("night_lit"), 160, 110, 920, 440);
    std::printf("plain night: brightness %.1f warmth %.1f lamps %ld\n", dark.brightness, dark.warmth, dark.lamps);
    std::printf("lit night:   brightness %.1f warmth %.1f lamps %ld\n", lit.brightness, lit.warmth, lit.lamps);
    EXPECT_EQ(dark.lamps, 0) << "no lamp burns on a plain night";
    EXPECT_GT(lit.lamps, 30) << "lamp heads burn";
    EXPECT_GT(lit.brightness, dark.brightness * 1.3f) << "the street is brighter";
    EXPECT_GT(lit.warmth, dark.warmth + 2.f) << "and warmer";
}

} // namespace
