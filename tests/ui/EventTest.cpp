/*
 * Feeds touches and mouse input to the UI and checks which widgets receive the press, drag and
 * release. target() makes a widget whose PointerRecorder appends entries such as "front.down#0"
 * (object, event, pointer id) to the shared log, which the tests compare as a whole or by its
 * first entry. The fixture's touch helpers and tap() leave their events in the log on return,
 * whereas calls made directly on input need a frame() to be delivered. A press picks the topmost
 * target, climbs to a parent if nothing there handles it, and then holds that pointer until
 * release.
 */
#include "UiFixture.h"

#include "platform/ui/WidgetGroup.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/Text.h"

#include <functional>

using namespace holdout;
using namespace holdout::test;

using Events = UiFixture;

namespace {

// The middle of the 1920 x 1080 screen, and a point near its bottom-left corner that the centred
// boxes below do not reach. Pointer positions count up from the bottom.
const vec2 kCentre{960.f, 540.f};
const vec2 kCorner{100.f, 100.f};

} // namespace

TEST_F(Events, PressGoesToTheTopmostTargetUnderIt) {
    target(*canvasObject, "back", RectLayout::stretch());
    SceneObject& front = target(*canvasObject, "front", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f}));
    // Centred on the front's top-right corner; a child draws over its parent.
    target(front, "badge", {{1.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {40.f, 40.f}, {0.5f, 0.5f}});

    // The front covers 860 to 1060 across and 440 to 640 up. The badge is 40 units wide around
    // (1060, 640), so it covers 1040 to 1080 and 620 to 660, and (1075, 655) lies on it but
    // outside its parent.
    const std::pair<vec2, std::string> cases[] = {
        {kCentre, "front.down#0"},
        {kCorner, "back.down#0"},
        {{1060.f, 640.f}, "badge.down#0"}, // the front's top-right corner, under the badge
        {{1075.f, 655.f}, "badge.down#0"}, // the badge alone
    };
    for (const auto& [point, expected] : cases) {
        log.clear();
        touchDown(0, point);
        // Stops the test here if nothing was hit, since front() on an empty vector is undefined.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), expected) << point.x << "," << point.y;
        // Lifts the finger so that pointer 0 is free for the next case.
        touchUp(0, point);
    }
}

TEST_F(Events, HiddenDisabledAndPassThroughWidgetsDoNotCatchPresses) {
    target(*canvasObject, "back", RectLayout::stretch());
    SceneObject& front = target(*canvasObject, "front", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {200.f, 200.f}));

    // Each entry switches the front widget off in one way and back on again, so the cases can
    // share one scene and run in sequence.
    const std::pair<std::string, std::function<void(bool)>> cases[] = {
        {"inactive object", [&](bool off) { front.setActive(!off); }},
        {"disabled image", [&](bool off) { front.getComponent<Image>()->setEnabled(!off); }},
        {"not a raycast target", [&](bool off) { front.getComponent<Image>()->catchesPointer = !off; }},
        {"group lets presses through",
         [&](bool off) {
             if (off) front.addComponent<WidgetGroup>().catchesPointers = false;
             else engine.destroy(*front.getComponent<WidgetGroup>());
         }},
    };
    for (const auto& [what, switchOff] : cases) {
        switchOff(true);
        log.clear();
        tap(kCentre);
        // The press has to arrive at the widget behind, not just miss the front one.
        EXPECT_EQ(log, (std::vector<std::string>{"back.down#0", "back.up#0"})) << what;
        switchOff(false);
        // The frame runs before the log is cleared, so what is compared next comes from the tap
        // alone.
        frame();
        log.clear();
        tap(kCentre);
        EXPECT_EQ(log, (std::vector<std::string>{"front.down#0", "front.up#0"})) << what << " restored";
    }
}

TEST_F(Events, HiddenOrDisabledCanvasCatchesNothing) {
    target(*canvasObject, "only", RectLayout::stretch());
    canvas->setEnabled(false);
    tap(kCentre);
    canvas->setEnabled(true);
    canvasObject->setActive(false);
    tap(kCentre);
    EXPECT_TRUE(log.empty());
    canvasObject->setActive(true);
    // The same tap works once both switches are back on, which shows that the empty log above was
    // due to the canvas and not to a misplaced widget.
    tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"only.down#0", "only.up#0"}));
}

TEST_F(Events, HigherSortingOrderCanvasIsOnTopWhateverItsCreationOrder) {
    SceneObject& popup = createCanvas(engine, "Popup", {1920.f, 1080.f}, 1.f);
    target(*canvasObject, "hud", RectLayout::stretch());
    target(popup, "dialog", RectLayout::stretch());
    tap(kCentre);
    EXPECT_EQ(log.front(), "dialog.down#0"); // equal orders: the later canvas
    log.clear();
    // Raises the older canvas above the popup, whose order is left as created, so the order now
    // outweighs the later creation.
    canvas->sortingOrder = 5;
    tap(kCentre);
    EXPECT_EQ(log.front(), "hud.down#0");
}

TEST_F(Events, ObjectWithoutHandlerPassesThePressToItsParent) {
    SceneObject& button = target(*canvasObject, "button", RectLayout::at({0.5f, 0.5f}, {0.f, 0.f}, {400.f, 200.f}));
    Text& label = createText(button, "label", RectLayout::stretch(), "OK");
    // Makes the label the thing that the press meets. Without a catching label the tap could reach
    // the button directly, and the climb to the parent would go untested.
    label.catchesPointer = true;
    Image& icon = createImage(button, "icon", RectLayout::at({0.f, 0.5f}, {0.f, 0.f}, {50.f, 50.f}));

    tap(kCentre); // on the label, which handles nothing
    EXPECT_EQ(log, (std::vector<std::string>{"button.down#0", "button.up#0"}));

    log.clear();
    // The button covers 760 to 1160 across, and the icon its leftmost 50 units around y = 540, so
    // (770, 540) hits the icon. Its new recorder ends the climb before the button.
    icon.object().addComponent<PointerRecorder>().log = &log;
    tap({770.f, 540.f}); // on the icon, which now handles the press itself
    EXPECT_EQ(log, (std::vector<std::string>{"icon.down#0", "icon.up#0"}));
}

TEST_F(Events, PressedWidgetKeepsDragsAndReleaseWhenThePointerLeavesIt) {
    std::vector<PointerEvent> events;
    SceneObject& knob = target(*canvasObject, "knob", RectLayout::at({0.f, 0.f}, {100.f, 100.f}, {100.f, 100.f}));
    // Besides the names in the log, the knob's recorder keeps the full events, so positions,
    // deltas and targets can be checked.
    knob.getComponent<PointerRecorder>()->events = &events;
    target(*canvasObject, "other", RectLayout::at({1.f, 1.f}, {0.f, 0.f}, {600.f, 600.f}));

    touchDown(3, {150.f, 150.f});
    touchMove(3, {400.f, 180.f});   // off the knob, over nothing
    frame();                        // no movement: no drag
    touchMove(3, {1500.f, 900.f});  // over the other widget
    touchUp(3, {1500.f, 900.f});

    EXPECT_EQ(log, (std::vector<std::string>{"knob.down#3", "knob.drag#3", "knob.drag#3", "knob.up#3"}));
    ASSERT_EQ(events.size(), 4u);
    // A delta is measured from the previous position, not from the press: 400 - 150 = 250 and 180
    // - 150 = 30, then 1500 - 400 = 1100 and 900 - 180 = 720. The idle frame in between adds
    // nothing.
    EXPECT_EQ(events[1].delta, vec2(250.f, 30.f));
    EXPECT_EQ(events[2].delta, vec2(1100.f, 720.f));
    for (const PointerEvent& e : events) EXPECT_EQ(e.pressPosition, vec2(150.f, 150.f));
    EXPECT_EQ(events[0].pressTarget.get(), &knob);
    EXPECT_EQ(events[3].position, vec2(1500.f, 900.f));
    // The release is delivered to the knob, but hoverTarget names the widget under the pointer at
    // that moment, so a handler can tell where a drag ended.
    EXPECT_EQ(events[3].hoverTarget.get()->name(), "other");
    EXPECT_FALSE(engine.service<PointerRouter>().isHeld(3));
}

TEST_F(Events, TwoFingersDriveTwoWidgetsAtOnce) {
    target(*canvasObject, "stick", RectLayout::at({0.f, 0.f}, {0.f, 0.f}, {600.f, 600.f}));
    target(*canvasObject, "fire", RectLayout::at({1.f, 0.f}, {0.f, 0.f}, {600.f, 600.f}));

    // Goes to input directly so that both fingers change within the same frame; within a frame the
    // log then lists finger 0 before finger 1.
    input.touchDown(0, {200.f, 200.f});
    input.touchDown(1, {1700.f, 200.f});
    frame();
    input.touchMove(0, {250.f, 220.f});
    input.touchMove(1, {1650.f, 260.f});
    frame();
    touchUp(1, {1650.f, 260.f});
    touchMove(0, {260.f, 230.f}); // the stick goes on after the other finger lifted
    touchUp(0, {260.f, 230.f});

    EXPECT_EQ(log, (std::vector<std::string>{"stick.down#0", "fire.down#1", "stick.drag#0", "fire.drag#1", "fire.up#1",
                                             "stick.drag#0", "stick.up#0"}));
}

TEST_F(Events, SecondFingerOnTheSameWidgetIsItsOwnPointer) {
    target(*canvasObject, "panel", RectLayout::stretch());
    touchDown(0, {100.f, 100.f});
    touchDown(1, {900.f, 500.f});
    // Lifting the first finger must not end the second one's hold, although both rest on the same
    // widget. A hold belongs to the pointer, not to the widget.
    touchUp(0, {100.f, 100.f});
    EXPECT_TRUE(engine.service<PointerRouter>().isHeld(1));
    EXPECT_EQ(engine.service<PointerRouter>().pressTarget(1)->name(), "panel");
    touchUp(1, {900.f, 500.f});
    EXPECT_EQ(log, (std::vector<std::string>{"panel.down#0", "panel.down#1", "panel.up#0", "panel.up#1"}));
}

TEST_F(Events, MouseIsPointerMinusOne) {
    target(*canvasObject, "panel", RectLayout::stretch());
    // Moving into place before the button goes down gives no drag, because nothing is held yet.
    // The id -1 keeps the mouse apart from the touches, which are numbered from 0 here.
    input.mouseMove({300.f, 300.f});
    input.mouseButtonDown(MouseButton::Left);
    frame();
    input.mouseMove({320.f, 310.f});
    frame();
    input.mouseButtonUp(MouseButton::Left);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"panel.down#-1", "panel.drag#-1", "panel.up#-1"}));
}

TEST_F(Events, LostFocusReleasesHeldWidgets) {
    target(*canvasObject, "panel", RectLayout::stretch());
    touchDown(0, {100.f, 100.f});
    input.releaseAll();
    frame();
    // A second frame shows that the release is sent once and not repeated.
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"panel.down#0", "panel.up#0"}));
    EXPECT_FALSE(engine.service<PointerRouter>().isHeld(0));
}

TEST_F(Events, PressOnNothingStartsNothingLater) {
    target(*canvasObject, "small", RectLayout::at({0.f, 0.f}, {0.f, 0.f}, {100.f, 100.f}));
    touchDown(0, kCentre);
    // The target is chosen at the press. One that met nothing stays without a target until the
    // finger lifts, wherever it slides.
    touchMove(0, {50.f, 50.f}); // sliding onto a widget does not press it
    touchUp(0, {50.f, 50.f});
    EXPECT_TRUE(log.empty());
    // isOverWidget() takes a point rather than a pointer, so it answers with no finger down.
    EXPECT_FALSE(engine.service<PointerRouter>().isOverWidget(kCentre));
    EXPECT_TRUE(engine.service<PointerRouter>().isOverWidget({50.f, 50.f}));
}

TEST_F(Events, DisabledHandlerIsSkippedAndTheParentGetsThePress) {
    SceneObject& parent = target(*canvasObject, "parent", RectLayout::stretch());
    SceneObject& child = target(parent, "child", RectLayout::stretch());
    // Turns off the handler but not the image, so the child still catches the press, and the
    // search for a handler then moves on to the parent.
    child.getComponent<PointerRecorder>()->setEnabled(false);
    tap(kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"parent.down#0", "parent.up#0"}));
}

namespace {

// A service registered inside a handler grows the engine's list of services while the engine
// is walking it.
template <int N>
struct LateService : Service {
    explicit LateService(Engine&) {}
    // Every N makes a separate type and so a separate service; the count tells in how many frames
    // its endFrame() ran.
    int frames = 0;
    void endFrame() override { ++frames; }
};

struct MakesServicesWhenPressed : ComponentOf<MakesServicesWhenPressed> {
    // Five at once rather than one, so that the list is likely to outgrow any spare room while it
    // is being walked.
    void onPointerPressed(const PointerEvent&) override {
        engine().registerService<LateService<1>>();
        engine().registerService<LateService<2>>();
        engine().registerService<LateService<3>>();
        engine().registerService<LateService<4>>();
        engine().registerService<LateService<5>>();
    }
};

} // namespace

TEST_F(Events, HandlerMayRegisterAServiceWhileTheFrameRuns) {
    createImage(*canvasObject, "panel", RectLayout::stretch()).object().addComponent<MakesServicesWhenPressed>();
    engine.registerService<LateService<0>>(); // comes after the event system in the list, so the walk goes on
    tap(kCentre);
    ASSERT_NE(engine.findService<LateService<5>>(), nullptr);
    // tap() takes two frames, one for the press and one for the release. A service added during
    // the first is already reached by that frame's endFrame() walk, which makes two.
    EXPECT_EQ(engine.findService<LateService<5>>()->frames, 2); // ran from the frame of the press on
}

TEST_F(Events, PressesDoNotCarryIntoTheNextScene) {
    engine.scenes().registerScene(0, {"a", [this](Engine& e) {
                                          SceneObject& c = createCanvas(e, "c", {1920.f, 1080.f}, 1.f);
                                          target(c, "panel", RectLayout::stretch());
                                      }});
    engine.scenes().loadScene(0);
    touchDown(0, kCentre);
    // Loads the same scene again while the finger is down. The new panel has the same name, lies
    // under the same point and writes to the same log, so a drag or release sent to either panel
    // would show up below.
    engine.scenes().loadScene(0);
    frame();
    touchMove(0, {10.f, 10.f});
    touchUp(0, {10.f, 10.f});
    EXPECT_EQ(log, (std::vector<std::string>{"panel.down#0"}));
}
