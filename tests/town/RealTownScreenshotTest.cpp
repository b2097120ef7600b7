// The real town as the player sees it, read back from a hidden window under a (virtual) display:
// each phase of the day with the HUD, the results panel and the game-over panel, at a 16:9 and a
// 20:9 phone size; and at 16:9 two thumbs on the stick and the look area, and the keys beside
// the controls after a key press. The frames are kept as PNG files in HOLDOUT_SCREENSHOT_DIR, or else in a
// folder of the system's temporary directory named in the test's output.
#include "RealTownPictures.h"

#include "platform/input/Window.h"
#include "platform/render/Renderer.h"

#include <cstdio>
#include <cstdlib>

using namespace holdout;
using namespace holdout::test;

namespace {

struct Size {
    int width, height;
};
const Size kSizes[] = {{1280, 720}, {2400, 1080}};

class RealTownScreenshot : public RealTownPictures {
protected:
    void SetUp() override {
        RealTown::SetUp();
        beginPictures("holdout-real-town-shots", "the town");
    }

    // A hidden window of this size, and the next launch's engine drawing into it.
    bool openWindow(const Size& s) {
        size = std::to_string(s.width) + "x" + std::to_string(s.height);
        return RealTownPictures::openWindow(s.width, s.height);
    }

    Texture2D capture(const std::string& name) {
        frames(2);
        return keepFrame("town_" + name + "_" + size + ".png");
    }
    float lightIn(const Texture2D& image, const Component* widget) const {
        return lightShare(image, widget->object().getComponent<WidgetRect>()->drawRect());
    }

    std::string size;
};

TEST_F(RealTownScreenshot, EachPhaseOfTheDayWithTheHud) {
    struct Phase {
        const char* name;
        int jam;
        bool lit;
    };
    for (const Size& s : kSizes) {
        for (const Phase& p : {Phase{"morning", 1, false}, Phase{"afternoon", 2, false}, Phase{"night", 3, false},
                               Phase{"lit_night", 3, true}}) {
            SCOPED_TRACE(std::string(p.name) + " " + std::to_string(s.width));
            if (!openWindow(s)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
            playFrom([&](NilaiPlayer& save) {
                continuedGame(save);
                save.jam = p.jam;
                save.berhasilpln = p.lit;
            });
            const Texture2D image = capture(p.name);
            EXPECT_GT(lightIn(image, item->daysurvive.get()), 0.02f) << "the day is written at the top";
            EXPECT_GT(lightIn(image, item->darahplayer.get()), 0.02f) << "the health number";
            EXPECT_GT(lightIn(image, item->medkit.get()), 0.02f) << "the medkits on the heal button";
        }
    }
}

TEST_F(RealTownScreenshot, TheResultsPanelAtTheDaysEnd) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.width);
        if (!openWindow(s)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
        playFrom(continuedGame);
        walkInto(*named("Door Zone"));
        ASSERT_TRUE(tap(item->tblinteract));
        const Texture2D image = capture("results");
        for (const Text* line : {item->daysurvive.get(), item->point.get(), item->boxlooted.get(),
                                 item->pointkillzombie.get()})
            EXPECT_GT(lightIn(image, line), 0.02f) << line->text();
    }
}

TEST_F(RealTownScreenshot, TheGameOverPanel) {
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.width);
        if (!openWindow(s)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
        playFrom([](NilaiPlayer& save) {
            continuedGame(save);
            save.health = 0.f;
        });
        engine->runFrames(65, 0.1f); // past the six seconds, drawn in few frames
        ASSERT_TRUE(shown(item->uilose));
        const Texture2D image = capture("game_over");
        EXPECT_GT(lightIn(image, item->result.get()), 0.02f) << "the summary";
    }
}

// The centre of a widget's drawn rectangle.
vec2 centreOf(const SceneObject* o) {
    const Rect r = o->getComponent<WidgetRect>()->drawRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

TEST_F(RealTownScreenshot, TwoThumbsOnTheStickAndTheLookArea) {
    if (!openWindow(kSizes[0])) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
    playFrom(continuedGame);
    SceneObject* knob = named("Knob");
    SceneObject* plate = named("bganalog");
    vec2 stick;
    ASSERT_TRUE(spotOf(knob, stick));
    input->touchDown(0, stick);
    frames(1);
    input->touchMove(0, stick + vec2(0.f, 120.f)); // pushed forwards to the full
    vec2 look{screen.x * 0.6f, screen.y * 0.55f};
    input->touchDown(1, look);
    for (int i = 0; i < 10; ++i) {
        look.x += 4.f;
        input->touchMove(1, look);
        frames(1);
    }
    const Texture2D image = capture("two_thumbs");
    // The knob is drawn up on its plate, most of its travel from the plate's middle.
    const vec2 moved = centreOf(knob) - centreOf(plate); // the image's rows run down the screen
    const float travel = 85.f * plate->getComponent<WidgetRect>()->scaleFactor();
    EXPECT_NEAR(moved.x, 0.f, 1.f);
    EXPECT_GT(-moved.y, 0.9f * travel) << "the knob is drawn pushed forwards";
    EXPECT_GT(lightIn(image, knob->getComponent<WidgetRect>()), 0.2f) << "the knob is drawn light where it moved";
    input->touchUp(0, stick);
    input->touchUp(1, look);
    frames(1);
}

TEST_F(RealTownScreenshot, TheKeysBesideTheControlsAfterAKeyPress) {
    if (!openWindow(kSizes[0])) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
    playFrom(continuedGame);
    input->keyDown(Key::W);
    frames(1);
    input->keyUp(Key::W);
    const Texture2D image = capture("keyboard_keys");
    for (const SceneObject* control : {item->fire.get(), named("Reload"), named("Switch Weapon"), named("Heal"),
                                       named("Main Weapon Button"), named("Pistol Button")}) {
        ASSERT_NE(control, nullptr);
        SCOPED_TRACE(control->name());
        const SceneObject* badge = control->findChild("Key");
        ASSERT_NE(badge, nullptr);
        ASSERT_TRUE(badge->activeInTree());
        EXPECT_GT(lightIn(image, badge->getComponent<Text>()), 0.02f) << "its key is written on it";
    }
}

} // namespace
