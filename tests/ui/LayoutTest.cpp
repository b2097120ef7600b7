/*
 * Checks where widgets end up: the canvas scale for a given screen, the rectangles that anchors,
 * pivots and offsets give, and the conversions between canvas units, screen pixels and local
 * points. Expected values are worked out by hand from a 1920 x 1080 reference. The tests change
 * the screen size, a canvas setting or a layout property and read the result straight away without
 * running a frame, so layout must follow the current values when it is asked for. Canvas and
 * screen rectangles count up from the bottom-left, draw rectangles down from the top.
 */
#include "UiFixture.h"

#include <cmath>

using namespace holdout;
using namespace holdout::test;

namespace {

// Compares within a thousandth, since scaling and dividing floats leaves small rounding errors;
// the text names the failing case.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// One screen size with the width-to-height blend to use, 0 for width and 1 for height, and the
// canvas scale that must come out.
struct ScaleCase {
    vec2 screen;
    float match;
    float scale;
};

} // namespace

using Layout = UiFixture;

// A blend multiplies powers of the two ratios instead of averaging them. On 2400 x 1080 the ratios
// are 2400 / 1920 = 1.25 and 1080 / 1080 = 1, so a match of 0.5 gives sqrt(1.25), about 1.118,
// where a plain mean would give 1.125.
TEST_F(Layout, ScaleFollowsTheScreenByWidthHeightOrBlend) {
    // Reference 1920 x 1080; 16:9, 20:9 and 4:3 screens.
    const ScaleCase cases[] = {
        {{1920.f, 1080.f}, 0.f, 1.f},         {{3840.f, 2160.f}, 0.5f, 2.f},
        {{2400.f, 1080.f}, 0.f, 1.25f},       {{2400.f, 1080.f}, 1.f, 1.f},
        {{2400.f, 1080.f}, 0.5f, std::sqrt(1.25f)},
        {{1440.f, 1080.f}, 0.f, 0.75f},       {{1440.f, 1080.f}, 1.f, 1.f},
        {{1440.f, 1080.f}, 0.5f, std::sqrt(0.75f)},
        {{1024.f, 768.f}, 1.f, 768.f / 1080.f},
    };
    for (const ScaleCase& c : cases) {
        input.setScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " match " +
                                 std::to_string(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << what;
        // Canvas size times scale must give back the screen. The tolerance is wider here because
        // the values run into the thousands of pixels.
        EXPECT_NEAR(canvas->size().x * c.scale, c.screen.x, 1e-2f) << what;
        EXPECT_NEAR(canvas->size().y * c.scale, c.screen.y, 1e-2f) << what;
    }
    // In this mode the screen no longer matters: it is still 1024 x 768 from the last case, yet
    // the scale is exactly the constant.
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 2.f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.f);
}

TEST_F(Layout, AnchorsPivotAndSizePlaceWidgetsOnEveryScreen) {
    // Height-matched canvas: 1080 units high, as wide as the screen's shape makes it.
    SceneObject& corner = createUiObject(*canvasObject, "corner", RectLayout::at({0.f, 0.f}, {20.f, 30.f}, {200.f, 100.f}));
    // RectLayout::at uses the anchor as the pivot too, so the offset moves the box's own top-right
    // corner: left edge w - 20 - 200 = w - 220, bottom edge 1080 - 30 - 100 = 950.
    SceneObject& topRight = createUiObject(*canvasObject, "topRight", RectLayout::at({1.f, 1.f}, {-20.f, -30.f}, {200.f, 100.f}));
    SceneObject& centre = createUiObject(*canvasObject, "centre", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {300.f, 200.f}));
    // Where the anchors are apart, the size is added to the span between them. Here -40 and -60
    // leave w - 40 by 1020, and the centred pivot splits the gaps evenly into 20 and 30 a side.
    SceneObject& inset = createUiObject(*canvasObject, "inset", {{0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {-40.f, -60.f}, {0.5f, 0.5f}});
    // Stretched across but not up: the width is w - 100 with 50 free on either side, while the
    // height is the plain 80 because both anchors sit at the bottom.
    SceneObject& bar = createUiObject(*canvasObject, "bar", {{0.f, 0.f}, {1.f, 0.f}, {0.f, 10.f}, {-100.f, 80.f}, {0.5f, 0.f}});
    // Hangs below the centre box's bottom-right corner.
    SceneObject& tag = createUiObject(centre, "tag", {{1.f, 0.f}, {1.f, 0.f}, {5.f, -5.f}, {50.f, 50.f}, {0.f, 1.f}});

    struct Screen {
        vec2 pixels;
        float scale;
    };
    // 16:9 at twice the reference, 20:9 at the reference height, 4:3 smaller than the reference.
    for (const Screen s : {Screen{{3840.f, 2160.f}, 2.f}, Screen{{2400.f, 1080.f}, 1.f}, Screen{{1024.f, 768.f}, 768.f / 1080.f}}) {
        input.setScreenSize(s.pixels);
        // Comes to 1920, 2400 and 1440 for the three screens; the height is 1080 on each.
        const float w = s.pixels.x / s.scale; // canvas width in units
        const std::string what = "screen " + std::to_string(s.pixels.x);
        // The tag needs two steps. Its anchor is the centre box's bottom-right corner, (w / 2 +
        // 150, 440), and the offset moves that to (w / 2 + 155, 435). With its pivot at the
        // top-left it hangs 50 down from there, to 385.
        const std::pair<SceneObject*, Rect> expected[] = {
            {&corner, {20.f, 30.f, 200.f, 100.f}},
            {&topRight, {w - 220.f, 950.f, 200.f, 100.f}},
            {&centre, {w / 2.f - 150.f, 440.f, 300.f, 200.f}},
            {&inset, {20.f, 30.f, w - 40.f, 1020.f}},
            {&bar, {50.f, 10.f, w - 100.f, 80.f}},
            {&tag, {w / 2.f + 155.f, 385.f, 50.f, 50.f}},
        };
        for (const auto& [object, rect] : expected) {
            const WidgetRect& rt = *object->getComponent<WidgetRect>();
            expectRect(rt.canvasRect(), rect, what + " " + object->name());
            expectRect(rt.screenRect(), WidgetRect::toScreen(rect, s.scale), what + " " + object->name());
        }
    }
}

TEST_F(Layout, DrawRectanglesCountFromTheTopOfTheScreen) {
    input.setScreenSize({3840.f, 2160.f});
    const WidgetRect& top = *createUiObject(*canvasObject, "top", RectLayout::at({1.f, 1.f}, {-20.f, -30.f}, {200.f, 100.f}))
                                    .getComponent<WidgetRect>();
    const WidgetRect& bottom = *createUiObject(*canvasObject, "bottom", RectLayout::at({0.f, 0.f}, {20.f, 30.f}, {200.f, 100.f}))
                                       .getComponent<WidgetRect>();
    // 30 units below the top edge at scale 2: 60 pixels down from the top.
    expectRect(top.drawRect(), {3400.f, 60.f, 400.f, 200.f}, "top");
    // The box's lower edge is 30 * 2 = 60 pixels above the bottom and it is 200 pixels high, so
    // its top edge lies 2160 - 260 = 1900 pixels down.
    expectRect(bottom.drawRect(), {40.f, 2160.f - 60.f - 200.f, 400.f, 200.f}, "bottom");
}

TEST_F(Layout, ScreenPointToLocalPointFailsOutsideTheRectangle) {
    input.setScreenSize({3840.f, 2160.f}); // scale 2
    const WidgetRect& centred =
        *createUiObject(*canvasObject, "centred", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {300.f, 200.f}))
             .getComponent<WidgetRect>();
    const WidgetRect& corner =
        *createUiObject(*canvasObject, "corner", RectLayout::at({0.f, 0.f}, {20.f, 30.f}, {200.f, 100.f}))
             .getComponent<WidgetRect>();

    struct Case {
        const WidgetRect* rect;
        vec2 screen;
        bool inside;
        vec2 local; // origin at the pivot, canvas units
    };
    // At scale 2 the pixel (2020, 1030) is (1010, 515) in canvas units, and less the pivot at
    // (960, 540) that is (50, -25). The centred box ends at 1110 units, or pixel 2220, which still
    // counts as inside, while 2222 does not.
    const Case cases[] = {
        {&centred, {1920.f, 1080.f}, true, {0.f, 0.f}},
        {&centred, {2020.f, 1030.f}, true, {50.f, -25.f}},
        {&centred, {2220.f, 1080.f}, true, {150.f, 0.f}},    // on the right edge
        {&centred, {2222.f, 1080.f}, false, {151.f, 0.f}},   // just beyond it
        {&centred, {1920.f, 1290.f}, false, {0.f, 105.f}},   // above
        {&corner, {50.f, 70.f}, true, {5.f, 5.f}},           // pivot at the bottom-left corner
        {&corner, {39.f, 60.f}, false, {-0.5f, 0.f}},
        {&corner, {440.f, 260.f}, true, {200.f, 100.f}},     // the far corner
    };
    for (const Case& c : cases) {
        const std::string what = c.rect->object().name() + " at " + std::to_string(c.screen.x) + "," + std::to_string(c.screen.y);
        // Starts from a value that no case expects, so a failed call that wrote its output would
        // be noticed.
        vec2 local{-999.f, -999.f};
        EXPECT_EQ(c.rect->screenPointToLocalPoint(c.screen, local), c.inside) << what;
        if (c.inside) {
            EXPECT_NEAR(local.x, c.local.x, 1e-3f) << what;
            EXPECT_NEAR(local.y, c.local.y, 1e-3f) << what;
        } else {
            EXPECT_EQ(local, vec2(-999.f, -999.f)) << what << ": left untouched on failure";
        }
        // The unbounded form does the same conversion without the inside test, which is why cases
        // outside the box also list a local point.
        const vec2 any = c.rect->screenPointToLocalPointUnbounded(c.screen);
        EXPECT_NEAR(any.x, c.local.x, 1e-3f) << what;
        EXPECT_NEAR(any.y, c.local.y, 1e-3f) << what;
        // The hit test must agree with the conversion on what is inside, edges included.
        EXPECT_EQ(c.rect->containsScreenPoint(c.screen), c.inside) << what;
    }
}

TEST_F(Layout, LocalRectangleIsCentredOnThePivot) {
    WidgetRect& rt = *createUiObject(*canvasObject, "r", {{0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {-920.f, -80.f}, {0.25f, 1.f}})
                             .getComponent<WidgetRect>();
    // The stretched size is 1920 - 920 = 1000 by 1080 - 80 = 1000. A pivot a quarter across and at
    // the top puts the left edge at -250 and the bottom at -1000.
    expectRect(rt.rect(), {-250.f, -1000.f, 1000.f, 1000.f}, "local");
    EXPECT_EQ(rt.size(), vec2(1000.f, 1000.f));
}

TEST_F(Layout, ObjectsWithoutRectTransformPassTheirParentsRectangleOn) {
    SceneObject& box = createUiObject(*canvasObject, "box", RectLayout::at({0.f, 0.f}, {100.f, 100.f}, {400.f, 200.f}));
    SceneObject& group = engine.createObject("group", &box); // no WidgetRect of its own
    // The inset of 10 is taken from the box, two levels up: 100 + 10 = 110 for the corner, 400 -
    // 20 = 380 and 200 - 20 = 180 for the size.
    SceneObject& child = createUiObject(group, "child", RectLayout::stretch(10.f));
    expectRect(child.getComponent<WidgetRect>()->canvasRect(), {110.f, 110.f, 380.f, 180.f}, "child");
}

TEST_F(Layout, AnimatedLayoutPropertiesMoveTheRectangle) {
    WidgetRect& rt = *createUiObject(*canvasObject, "r", RectLayout::at({0.f, 0.f}, {0.f, 0.f}, {10.f, 10.f}))
                             .getComponent<WidgetRect>();
    EXPECT_TRUE(rt.setAnimatedProperty("anchorOffset.x", 40.f));
    // An animated value replaces the old one rather than adding to it: the height goes from 10 to
    // 30, not to 40.
    EXPECT_TRUE(rt.setAnimatedProperty("sizeOffset.y", 30.f));
    // Unknown names are refused with false, be it a missing component or a name without the dot,
    // and the rectangle checked below shows no trace of them.
    EXPECT_FALSE(rt.setAnimatedProperty("anchorOffset.z", 1.f));
    EXPECT_FALSE(rt.setAnimatedProperty("anchoredPositionx", 1.f));
    expectRect(rt.canvasRect(), {40.f, 0.f, 10.f, 30.f}, "animated");
}

TEST_F(Layout, AShadeReachesTheScreensEdgesPastTheSafeAreaWhereThePanelItDarkensKeepsInside) {
    input.setSafeArea({120.f, 0.f, 0.f, 30.f}); // a notch on the left, a bar below; the canvas is 1:1 here
    SceneObject& panel = createUiObject(*canvasObject, "panel", RectLayout::stretch());
    Image& shade = createShade(panel, "shade", Color{0.f, 0.f, 0.f, 0.6f});
    // The plate is inset from the panel, which has already been cut to the safe area: 120 + 100 =
    // 220 and 30 + 100 = 130, leaving 1600 x 850. The shade has the same parent but must still
    // fill the screen.
    SceneObject& plate = createUiObject(panel, "plate", RectLayout::stretch(100.f));
    expectRect(panel.getComponent<WidgetRect>()->canvasRect(), {120.f, 30.f, 1800.f, 1050.f}, "panel");
    expectRect(plate.getComponent<WidgetRect>()->canvasRect(), {220.f, 130.f, 1600.f, 850.f}, "plate");
    expectRect(shade.object().getComponent<WidgetRect>()->canvasRect(), {0.f, 0.f, 1920.f, 1080.f}, "shade");
    // Under the notch the shade is what a press meets, as it is what the player sees there.
    EXPECT_EQ(engine.service<UiSystem>().raycast({60.f, 500.f}), &shade);
    // This point is in the 30-unit strip below the panel, so hit testing must not clip a child to
    // its parent's rectangle.
    EXPECT_EQ(engine.service<UiSystem>().raycast({500.f, 10.f}), &shade);
}
