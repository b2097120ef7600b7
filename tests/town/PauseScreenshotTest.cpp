// The pause screen, the Settings panel from the pause screen and from the main menu, and a
// left-handed HUD at 140 %, drawn at a 16:9 and a 20:9 phone size. The frames are kept as PNG
// files in HOLDOUT_SCREENSHOT_DIR, or else in a folder of the system's temporary directory.
#include "PauseFixture.h"
#include "RealTownPictures.h"

#include "state/SceneIndex.h"

#include <cmath>
#include <utility>
#include <vector>

using namespace holdout;
using namespace holdout::test;

namespace {

// Takes pictures of the pause screen, both routes to the Settings panel and a mirrored, enlarged
// HUD, and checks that they are readable and laid out apart. Each test loops over the window
// sizes: open sets the window and the size tag, playFrom starts a town in it, and capture draws
// and stores a frame. Text counts as visible when more than 2 % of its rectangle is light. The
// window must be open before playFrom, and overrides must be filled before it too, because they
// are applied while the engine is being set up.
struct Size {
    int width, height;
};
const Size kSizes[] = {{1280, 720}, {2400, 1080}};

class PauseScreenshot : public WithSettings<RealTownPictures> {
protected:
    void SetUp() override {
        WithSettings<RealTownPictures>::SetUp();
        beginPictures("holdout-pause-shots", "the pause screen");
    }
    bool open(const Size& s) {
        // Goes into each file name, as in pause_1280x720.png, so the second size does not replace
        // the pictures of the first.
        size = std::to_string(s.width) + "x" + std::to_string(s.height);
        return openWindow(s.width, s.height);
    }
    Texture2D capture(const std::string& name) {
        // Lets the effect of the last press or tap reach the screen before the frame is read back.
        frames(2);
        return keepFrame(name + "_" + size + ".png");
    }
    float lightOn(const Texture2D& image, const SceneObject* o) const {
        // The object must exist and carry a WidgetRect. The rectangle is the one it was last laid
        // out with, so call this after capture.
        return lightShare(image, o->getComponent<WidgetRect>()->drawRect());
    }
    std::string size;
};

TEST_F(PauseScreenshot, ThePausePanelAndItsSettings) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.width);
        // GTEST_SKIP returns from the whole test, so a size that cannot be opened also ends the
        // loop.
        if (!open(s)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
        playFrom(continuedGame);
        press(Key::Escape);
        ASSERT_TRUE(panelShown());
        Texture2D image = capture("pause");
        // Looks at each button's Text child and not at the button, so a light background cannot
        // stand in for a missing label.
        for (const char* b : {"Resume", "Settings", "Main Menu"})
            EXPECT_GT(lightOn(image, pausePart(std::string("Pause/Choices/") + b + "/Text")), 0.02f) << b;

        ASSERT_TRUE(tap(pausePart("Pause/Choices/Settings")));
        image = capture("settings_from_pause");
        EXPECT_GT(lightOn(image, pausePart("Pause/Settings/Box/Left/Master volume/Value")), 0.02f) << "a value is shown";

        // Back returns to the choices, where the Main Menu button has to be showing before it can
        // be tapped.
        ASSERT_TRUE(tap(pausePart("Pause/Settings/Box/Back")));
        ASSERT_TRUE(tap(pausePart("Pause/Choices/Main Menu")));
        image = capture("leave_question");
        EXPECT_GT(lightOn(image, pausePart("Pause/Leave/Question")), 0.02f);
    }
}

TEST_F(PauseScreenshot, TheSettingsPanelFromTheMainMenu) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.width);
        if (!open(s)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
        playFrom(continuedGame);
        nilaiplayer.sudahperingatan = true; // the warning was read earlier in this launch
        engine->scenes().loadScene(kMainMenuScene);
        frames(2);
        ASSERT_TRUE(tap(named("Menu Canvas/Buttons/Settings")));
        const Texture2D image = capture("settings_from_menu");
        EXPECT_GT(lightOn(image, named("Menu Canvas/Settings/Box/Heading")), 0.02f);
        EXPECT_GT(lightOn(image, named("Menu Canvas/Settings/Box/Reset/Text")), 0.02f);
    }
}

TEST_F(PauseScreenshot, ALeftHandedHudAt140Percent) {
    // Set once for both sizes, since playFrom applies the overrides again at each launch.
    overrides = {{"left_handed", 1.f}, {"hud_scale", 140.f}};
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.width);
        if (!open(s)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
        playFrom(continuedGame);
        const Texture2D image = capture("left_handed_140");
        const Rect fire = item->fire->getComponent<WidgetRect>()->drawRect();
        const Rect stick = named("bganalog")->getComponent<WidgetRect>()->drawRect();
        // Compares the right edge of fire and the left edge of the stick with the middle, 640 of
        // 1280 or 1200 of 2400, so neither may even straddle it.
        EXPECT_LT(fire.x + fire.width, static_cast<float>(s.width) * 0.5f) << "fire on the left";
        EXPECT_GT(stick.x, static_cast<float>(s.width) * 0.5f) << "the stick on the right";
        EXPECT_GT(lightOn(image, &item->darahplayer->object()), 0.02f);
        // Larger than at 100 % (the canvas's own scale for this screen), as far as the screen holds.
        const float atFullSize = 250.f * std::sqrt(s.width / 1920.f * (s.height / 1080.f));
        // At 1280 x 720 the scale is the root of 0.667 x 0.667, so the button is about 167 wide at
        // 100 % and must exceed 183 here. At 2400 x 1080 it is about 280 and must exceed 307. The
        // full 140 % is not demanded, because the layout may hold it back to fit.
        EXPECT_GT(fire.width, 1.1f * atFullSize);
        // No control runs into another.
        std::vector<std::pair<std::string, Rect>> placed;
        const std::string aim = "Game Display/Hidden While Aiming/";
        for (const std::string& name :
             {std::string("Game Display/Pause Button"), std::string("Game Display/Fire"), std::string("Game Display/Reload"),
              aim + "Switch Weapon", aim + "Heal", std::string("Game Display/Joystick/bganalog"), aim + "Health",
              aim + "Main Weapon/Main Weapon Button", aim + "Pistol Button", aim + "Medkit Button", std::string("Day")}) {
            const SceneObject* o = named(name);
            ASSERT_TRUE(o && o->getComponent<WidgetRect>()) << name;
            placed.emplace_back(name, o->getComponent<WidgetRect>()->drawRect());
        }
        // Starting j after i compares each pair once, 55 pairs for the eleven controls, and never
        // a control with itself.
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const Rect& a = placed[i].second;
                const Rect& b = placed[j].second;
                // One clear side is enough. Touching edges count as apart: a control from 0 to 100
                // and one starting at 100 pass, but one starting at 99 fails if they also share
                // height.
                const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                                   b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << placed[i].first << " and " << placed[j].first << " overlap";
            }
    }
}

} // namespace
