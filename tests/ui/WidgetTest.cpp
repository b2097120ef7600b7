/*
 * Drives sliders, toggles, buttons and images through touches, setters and animated properties,
 * then checks the widgets' state, the messages their bindings deliver and the quads they draw. A
 * touch helper passes the input on and runs a frame, so the widget has reacted by the next line,
 * while setters take effect without one. Bindings report to a MessageSink, which keeps its calls
 * in order of arrival. Touches count from the bottom left of a 1920 x 1080 screen at canvas scale
 * 1, so layout units equal pixels and a centred 400-unit widget covers x 760 to 1160.
 */
#include "UiFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/WidgetGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <cmath>

using namespace holdout;
using namespace holdout::test;

namespace {

class Widgets : public UiFixture {
protected:
    // The receiver is an object of its own outside the canvas, so cloning or disabling widgets
    // does not touch it. The engine owns it; the pointer is good until that object is destroyed.
    Widgets() { sink = &engine.createObject("receiver").addComponent<MessageSink>(); }
    MessageSink* sink = nullptr;
};

// The fill is placed by anchors, so its right anchor is the filled share of the bar, from 0 to 1,
// when it runs left to right.
float fillEnd(const Slider& s) { return s.fill()->anchorMax.x; }

} // namespace

TEST_F(Widgets, SliderKeepsItsValueInRangeAndTheFillFollowsIt) {
    struct Case {
        float min, max, set;
        bool whole;
        float value, fill;
    };
    // The fill is (value - min) / (max - min): 1.5 in 0 to 6 gives 0.25, and 3 in 2 to 4 gives
    // 0.5. Whole numbers round first, so 2.6 becomes 3 and fills 0.3. An empty range must give 0
    // instead of dividing by zero, and NaN must end up at the minimum.
    const Case cases[] = {
        {0.f, 100.f, 87.f, false, 87.f, 0.87f},
        {0.f, 100.f, 150.f, false, 100.f, 1.f},
        {0.f, 100.f, -5.f, false, 0.f, 0.f},
        {0.f, 6.f, 1.5f, false, 1.5f, 0.25f},
        {2.f, 4.f, 3.f, false, 3.f, 0.5f},
        {0.f, 10.f, 2.6f, true, 3.f, 0.3f},
        {5.f, 5.f, 7.f, false, 5.f, 0.f}, // an empty range
        {0.f, 1.f, NAN, false, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        Slider& s = createSlider(*canvasObject, "bar", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 40.f}), false);
        s.setMinValue(c.min);
        s.setMaxValue(c.max);
        s.setWholeNumbers(c.whole);
        // The range comes before the value because the value is clamped as it is set. Under the
        // starting range of 0 to 1, 87 would be cut to 1.
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.value) << c.set;
        EXPECT_NEAR(fillEnd(s), c.fill, 1e-5f) << c.set;
        EXPECT_FLOAT_EQ(s.fill()->anchorMin.x, 0.f);
        // The fill's rectangle covers that share of the bar.
        EXPECT_NEAR(s.fill()->canvasRect().width, 400.f * c.fill, 1e-3f) << c.set;
    }
}

TEST_F(Widgets, SliderFillIsTheFillAreaChildUnlessSetOtherwise) {
    Slider& s = createSlider(*canvasObject, "bar", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 40.f}), false);
    // With the reference cleared, fill() has to find the rectangle by its place in the hierarchy,
    // and setValue has to move that same one.
    s.fillRect = nullptr;
    EXPECT_EQ(&s.fill()->object(), canvasObject->findChild("bar/Fill Area/Fill"));
    s.setValue(0.4f);
    EXPECT_FLOAT_EQ(canvasObject->findChild("bar/Fill Area/Fill")->getComponent<WidgetRect>()->anchorMax.x, 0.4f);
}

TEST_F(Widgets, SliderNotifiesOnlyRealChangesIncludingRangeChangesThatMoveIt) {
    Slider& s = createSlider(*canvasObject, "bar", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 40.f}));
    s.setMaxValue(100.f);
    // Bound after the range is set up, so that only the calls below can be recorded.
    s.onValueChanged.add(*sink, "changed");
    s.setValue(80.f);
    s.setValue(80.f);
    s.setValueWithoutNotify(90.f);
    s.setMaxValue(50.f); // pulls the value down to 50
    s.setMaxValue(60.f); // 50 stays inside
    ASSERT_EQ(sink->calls.size(), 2u);
    // std::get throws if the argument holds another type, so this also checks that the slider
    // sends a float.
    EXPECT_EQ(std::get<float>(sink->calls[0].arg), 80.f);
    EXPECT_EQ(std::get<float>(sink->calls[1].arg), 50.f);
    // The last range change sends nothing but still has to move the fill: 50 of 60 is about 0.83.
    EXPECT_NEAR(fillEnd(s), 50.f / 60.f, 1e-5f);
}

TEST_F(Widgets, SliderDirectionsMoveTheFillAndTheHandle) {
    Slider& s = createSlider(*canvasObject, "bar", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 40.f}));
    s.direction = SliderDirection::RightToLeft;
    s.setValue(0.25f);
    // Filling from the right, a value of 0.25 covers 0.75 to 1, and the handle sits at the moving
    // end, 0.75.
    EXPECT_FLOAT_EQ(s.fill()->anchorMin.x, 0.75f);
    EXPECT_FLOAT_EQ(s.fill()->anchorMax.x, 1.f);
    EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 0.75f);
    // The direction is assigned before setValue passes a different value, so the anchors read next
    // come from placing the fill along the new axis.
    s.direction = SliderDirection::BottomToTop;
    s.setValue(0.6f);
    EXPECT_FLOAT_EQ(s.fill()->anchorMax.y, 0.6f);
}

TEST_F(Widgets, DraggingAnInteractiveSliderSetsItsValue) {
    // A 400-unit bar centred on a 1920 x 1080 screen spans x 760 to 1160.
    Slider& s = createSlider(*canvasObject, "bar", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 40.f}));
    s.setMaxValue(10.f);
    // x 860 is 100 units into the 400-unit bar, a quarter of the way, so the value is 0.25 * 10 =
    // 2.5.
    touchDown(0, {860.f, 540.f});
    EXPECT_NEAR(s.value(), 2.5f, 1e-4f);
    touchMove(0, {1300.f, 700.f}); // far off the bar: full
    EXPECT_FLOAT_EQ(s.value(), 10.f);
    touchUp(0, {1300.f, 700.f});
    touchMove(0, {760.f, 540.f}); // not pressed any more
    EXPECT_FLOAT_EQ(s.value(), 10.f);

    Slider& shown = createSlider(*canvasObject, "hp", RectLayout::at({0.5f, 0.f}, {0.f, 100.f}, {400.f, 40.f}), false);
    shown.setMaxValue(100.f);
    shown.setValue(40.f);
    // The tap lies 340 units along the bar, where an interactive slider would jump to 85. This one
    // is display only and keeps its 40.
    tap({1100.f, 120.f});
    EXPECT_FLOAT_EQ(shown.value(), 40.f);
}

TEST_F(Widgets, ToggleClickFlipsItAndTheBindingGetsTheNewState) {
    Toggle& t = createToggle(*canvasObject, "light", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 60.f}), "Light");
    // Bindings run in the order they were added, so each tap records the new state first and the
    // fixed 7 second. Two taps give true, 7, false, 7.
    t.onValueChanged.add(*sink, "changed");
    t.onValueChanged.add(*sink, "pressed", 7); // a fixed argument wins
    // 30 units inside the toggle's left edge, at half its height.
    const vec2 box{760.f + 30.f, 540.f};
    tap(box);
    tap(box);
    ASSERT_EQ(sink->calls.size(), 4u);
    EXPECT_EQ(std::get<bool>(sink->calls[0].arg), true);
    EXPECT_EQ(std::get<int>(sink->calls[1].arg), 7);
    EXPECT_EQ(std::get<bool>(sink->calls[2].arg), false);
    EXPECT_FALSE(t.isOn());
}

TEST_F(Widgets, ToggleMarkShowsTheStateAndQuietSetsDoNotNotify) {
    Toggle& t = createToggle(*canvasObject, "light", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 60.f}), "Light");
    t.onValueChanged.add(*sink, "changed");
    t.setIsOnWithoutNotify(true);
    EXPECT_TRUE(t.isOn());
    // No frame has run since the quiet set, so the mark must follow the state at once.
    EXPECT_TRUE(t.graphic->enabled());
    t.setIsOn(true); // no change
    EXPECT_TRUE(sink->calls.empty());
    t.setIsOn(false);
    EXPECT_FALSE(t.graphic->enabled());
    EXPECT_EQ(sink->calls.size(), 1u);
}

TEST_F(Widgets, ButtonClicksOnlyWhenReleasedOverItself) {
    Button& b = createButton(*canvasObject, "ok", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f}), "OK");
    b.onClick.add(*sink, "pressed");
    // Covers the bottom left corner, so the release at (100, 100) lands on a widget other than the
    // button, unlike the one at (1500, 900).
    createImage(*canvasObject, "beside", RectLayout::at({0.f, 0.f}, {0.f, 0.f}, {300.f, 300.f}));
    // Makes the label the topmost thing under the pointer. A release on it must still count as one
    // on the button that contains it.
    canvasObject->findChild("ok/Text")->getComponent<Text>()->catchesPointer = true;

    struct Case {
        const char* what;
        vec2 release;
        size_t clicks;
    };
    const Case cases[] = {
        {"released on it", {1000.f, 560.f}, 1},
        {"released on its label", {960.f, 540.f}, 1},
        {"released off it", {1500.f, 900.f}, 0},
        {"released over another widget", {100.f, 100.f}, 0},
    };
    for (const Case& c : cases) {
        // The cases share one sink, so each starts from an empty record.
        sink->calls.clear();
        touchDown(0, {900.f, 500.f});
        EXPECT_TRUE(b.isPressed()) << c.what;
        touchMove(0, c.release);
        touchUp(0, c.release);
        EXPECT_EQ(sink->calls.size(), c.clicks) << c.what;
        EXPECT_FALSE(b.isPressed()) << c.what;
    }
    // Pressed elsewhere and slid onto the button: no click either.
    sink->calls.clear();
    touchDown(0, {1500.f, 900.f});
    touchMove(0, {960.f, 540.f});
    touchUp(0, {960.f, 540.f});
    EXPECT_TRUE(sink->calls.empty());
}

TEST_F(Widgets, ButtonThatCannotBeUsedDoesNotClick) {
    Button& b = createButton(*canvasObject, "ok", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f}), "OK");
    b.onClick.add(*sink, "pressed");
    b.setInteractable(false);
    tap({960.f, 540.f});
    b.setInteractable(true);
    // A group on the canvas governs the widgets below it. The button is usable again by itself
    // here, so only the group can stop the second tap.
    WidgetGroup& group = canvasObject->addComponent<WidgetGroup>();
    group.interactable = false;
    tap({960.f, 540.f});
    EXPECT_TRUE(sink->calls.empty());
    group.interactable = true;
    tap({960.f, 540.f});
    EXPECT_EQ(sink->calls.size(), 1u);
    b.setInteractable(false);
    // A click made from code obeys the same switch as a touch.
    b.click();
    EXPECT_EQ(sink->calls.size(), 1u);
}

TEST_F(Widgets, ButtonTintsItsFaceWhilePressedAndWhenDisabled) {
    Button& b = createButton(*canvasObject, "ok", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f}), "OK");
    const Visual& face = *b.targetVisual;
    touchDown(0, {960.f, 540.f});
    EXPECT_EQ(face.stateTint(), b.colors.pressed);
    touchUp(0, {960.f, 540.f});
    EXPECT_EQ(face.stateTint(), b.colors.normal);
    b.setInteractable(false);
    // Read without a frame: the tint changes inside setInteractable. The frame below is needed
    // only for the drawn quad.
    EXPECT_EQ(face.stateTint(), b.colors.disabled);
    frame();
    EXPECT_FLOAT_EQ(quads().front().color.a, b.colors.disabled.a);
}

TEST_F(Widgets, BindingToAnObjectReachesEveryComponentThatAnswers) {
    Button& b = createButton(*canvasObject, "ok", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f}), "OK");
    // A second sink on the same object. Binding to the object instead of one component must reach
    // both, once each.
    MessageSink& second = sink->object().addComponent<MessageSink>();
    b.onClick.add(sink->object(), "pressed", std::string("menu"));
    b.onClick.add(sink->object(), "unknown"); // silently unanswered, like any named message
    tap({960.f, 540.f});
    ASSERT_EQ(sink->calls.size(), 1u);
    ASSERT_EQ(second.calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(second.calls[0].arg), "menu");
}

TEST_F(Widgets, BindingToAGoneComponentIsSkipped) {
    Button& b = createButton(*canvasObject, "ok", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f}), "OK");
    b.onClick.add(*sink, "pressed");
    engine.destroy(sink->object());
    // Captured only from here, so that nothing logged by the destruction counts. The sink went
    // with its object and may not be read any more, which is why the log is checked instead of its
    // calls.
    LogCapture logs;
    b.click();
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(Widgets, BindingThatIsNotAnsweredIsLogged) {
    Button& b = createButton(*canvasObject, "ok", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f}), "OK");
    // The sink answers only "pressed" and "changed". A binding to one component warns when it is
    // refused, whereas one to a whole object stays silent.
    b.onClick.add(*sink, "misspelt");
    LogCapture logs;
    b.click();
    EXPECT_TRUE(logs.contains(LogLevel::Warning, "widget binding: receiver does not answer \"misspelt\""));
}

TEST_F(Widgets, ClonedWidgetCallsTheClonesComponents) {
    SceneObject& panel = createUiObject(*canvasObject, "panel", RectLayout::stretch());
    MessageSink& inner = panel.addComponent<MessageSink>();
    Toggle& t = createToggle(panel, "switch", RectLayout::at({0.f, 0.f}, {0.f, 0.f}, {400.f, 60.f}), "On");
    t.onValueChanged.add(inner, "changed");
    t.onValueChanged.add(*sink, "changed"); // outside the clone: stays the same receiver

    // Cloning redirects references that point inside the copied tree to their counterparts in the
    // copy and leaves those pointing outside alone. The copied toggle must therefore call the
    // copy's sink and the shared receiver, but not the original panel's sink.
    SceneObject& copy = engine.cloneObject(panel, canvasObject);
    Toggle& copied = *copy.findChild("switch")->getComponent<Toggle>();
    EXPECT_EQ(copied.graphic.get(), copy.findChild("switch/Background/Checkmark")->getComponent<Image>());
    copied.setIsOn(true);
    EXPECT_TRUE(inner.calls.empty());
    EXPECT_EQ(copy.getComponent<MessageSink>()->calls.size(), 1u);
    EXPECT_EQ(sink->calls.size(), 1u);
    EXPECT_FALSE(t.isOn());
}

TEST_F(Widgets, AnimatedColourAndFillChangeWhatIsDrawn) {
    Image& image = createImage(*canvasObject, "flash", RectLayout::stretch(), Color::rgba8(255, 0, 0));
    // The fill amount counts only for a filled image: at 0.5 the 1920-unit stretch is drawn 960
    // wide.
    image.type = ImageType::Filled;
    Text& text = createText(*canvasObject, "caption", RectLayout::stretch(), "Hi");
    EXPECT_TRUE(image.setAnimatedProperty("alpha", 0.5f));
    EXPECT_TRUE(image.setAnimatedProperty("color.g", 0.25f));
    EXPECT_TRUE(image.setAnimatedProperty("fillAmount", 0.5f));
    // An unknown property name is refused with false, so a misspelt clip track can be noticed.
    EXPECT_FALSE(image.setAnimatedProperty("colour.g", 1.f));
    EXPECT_TRUE(text.setAnimatedProperty("color.a", 0.f));
    EXPECT_TRUE(text.setAnimatedProperty("fontSize", 40.f));
    EXPECT_EQ(text.fontSize, 40.f);
    frame();
    ASSERT_EQ(quads().size(), 1u); // the faded-out text draws nothing
    EXPECT_EQ(quads()[0].color, (Color{1.f, 0.25f, 0.f, 0.5f}));
    EXPECT_FLOAT_EQ(quads()[0].screen.width, 960.f);
}

TEST_F(Widgets, ClipsFadeTogglesAndSlidersThroughTheirGraphics) {
    Toggle& t = createToggle(*canvasObject, "light", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 60.f}), "Light");
    EXPECT_TRUE(t.setAnimatedProperty("alpha", 0.3f));
    // A toggle or interactive slider passes colour properties on to its target visual;
    // "normalizedValue" is the slider's own and moves the fill.
    EXPECT_FLOAT_EQ(t.targetVisual->color.a, 0.3f);
    Slider& s = createSlider(*canvasObject, "bar", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 40.f}));
    EXPECT_TRUE(s.setAnimatedProperty("color.r", 0.5f));
    EXPECT_FLOAT_EQ(s.targetVisual->color.r, 0.5f);
    EXPECT_TRUE(s.setAnimatedProperty("normalizedValue", 0.75f));
    EXPECT_FLOAT_EQ(fillEnd(s), 0.75f);
    Slider& shown = createSlider(*canvasObject, "hp", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 40.f}), false);
    EXPECT_FALSE(shown.setAnimatedProperty("alpha", 0.f)); // no graphic of its own to fade
}

TEST_F(Widgets, FilledImagesCropFromTheChosenEnd) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        Rect screen; // of a 100 x 100 image at draw position (10, 20), filled 0.25
        Rect uv;
    };
    // Screen and texture rectangles are cropped together, so the picture is cut and not squeezed.
    // Draw y grows downwards and a vertical fill starts at the bottom: a quarter of 100 leaves y =
    // 20 + 75 = 95, with uv.y 0.75. A horizontal fill from the end likewise starts at x = 10 + 75
    // = 85.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Start, {10.f, 20.f, 25.f, 100.f}, {0.f, 0.f, 0.25f, 1.f}},
        {FillMethod::Horizontal, FillOrigin::End, {85.f, 20.f, 25.f, 100.f}, {0.75f, 0.f, 0.25f, 1.f}},
        {FillMethod::Vertical, FillOrigin::Start, {10.f, 95.f, 100.f, 25.f}, {0.f, 0.75f, 1.f, 0.25f}},
        {FillMethod::Vertical, FillOrigin::End, {10.f, 20.f, 100.f, 25.f}, {0.f, 0.f, 1.f, 0.25f}},
    };
    Image& image = createImage(*canvasObject, "bar", RectLayout::stretch());
    image.type = ImageType::Filled;
    image.fillAmount = 0.25f;
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        Quad2D q;
        ASSERT_TRUE(image.quadFor({10.f, 20.f, 100.f, 100.f}, 1.f, q));
        EXPECT_EQ(q.screen, c.screen);
        EXPECT_EQ(q.uv, c.uv);
    }
    image.fillAmount = 0.f;
    Quad2D q;
    // At zero fill the image reports that it has nothing to draw, instead of handing out a quad
    // without area.
    EXPECT_FALSE(image.quadFor({10.f, 20.f, 100.f, 100.f}, 1.f, q));
}
