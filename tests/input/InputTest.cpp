// The Input service fed directly, as the window does, and read through the engine's frames.
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>

namespace holdout {
namespace {

// Feeds raw key, mouse, touch and pad events to an Input service and reads back what the game
// would see. Fed events wait until the next engine frame, so a test feeds, calls frame(), then
// checks. Pressed and released marks last one frame, while held lasts until the release is taken
// in. The engine and its service are new for each test, but the cases looped over inside one test
// share them, so each must let go of what it pressed.
class InputTest : public ::testing::Test {
protected:
    void frame() { engine.frame(1.f / 60.f); }

    Engine engine;
    // Declared after engine because its initialiser registers the service there; swapping the two
    // would use an engine not yet constructed.
    Input& input = engine.registerService<Input>();
};

// The three answers about a key taken together, so one comparison catches a wrong mix, such as
// down without held.
struct KeyStates {
    bool held, down, up;
    friend bool operator==(const KeyStates&, const KeyStates&) = default;
};

KeyStates keyStates(const Input& in, Key k) { return {in.keyHeld(k), in.keyPressed(k), in.keyReleased(k)}; }

// Lets GoogleTest print the three flags by name when a comparison fails; it is found because it
// shares a namespace with KeyStates.
std::ostream& operator<<(std::ostream& os, const KeyStates& s) {
    return os << "held " << s.held << " down " << s.down << " up " << s.up;
}

TEST_F(InputTest, KeyIsDownForOneFrameHeldWhileDownAndUpForOneFrame) {
    input.keyDown(Key::A);
    EXPECT_EQ(keyStates(input, Key::A), (KeyStates{false, false, false})) << "nothing changes before the next frame";
    frame();
    EXPECT_EQ(keyStates(input, Key::A), (KeyStates{true, true, false}));
    frame();
    EXPECT_EQ(keyStates(input, Key::A), (KeyStates{true, false, false}));
    input.keyUp(Key::A);
    frame();
    EXPECT_EQ(keyStates(input, Key::A), (KeyStates{false, false, true}));
    frame();
    EXPECT_EQ(keyStates(input, Key::A), (KeyStates{false, false, false}));
    EXPECT_FALSE(input.keyHeld(Key::B));
}

TEST_F(InputTest, TapShorterThanAFrameIsSeenDownThenUp) {
    input.keyDown(Key::J);
    // Both events fall in one batch. The press shows in the first frame and the release is kept
    // for the second, otherwise a quick tap would be lost to code that polls once a frame.
    input.keyUp(Key::J);
    input.keyDown(Key::K); // a later key in the same batch is not held back by the tap
    frame();
    EXPECT_EQ(keyStates(input, Key::J), (KeyStates{true, true, false}));
    EXPECT_TRUE(input.keyPressed(Key::K));
    frame();
    EXPECT_EQ(keyStates(input, Key::J), (KeyStates{false, false, true}));
    EXPECT_EQ(keyStates(input, Key::K), (KeyStates{true, false, false}));
}

TEST_F(InputTest, TouchesAreListedInIdOrderWithPhasesAndDeltas) {
    // Fed as 2, 0, 1 so that the order of the list can't come from the order of landing; below,
    // index and finger id must agree.
    input.touchDown(2, {300.f, 30.f});
    input.touchDown(0, {100.f, 10.f});
    input.touchDown(1, {200.f, 20.f});
    frame();
    ASSERT_EQ(input.touchCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(input.touches()[static_cast<size_t>(i)].fingerId, i);
        EXPECT_EQ(input.touches()[static_cast<size_t>(i)].phase, TouchStage::Pressed);
        EXPECT_EQ(input.touches()[static_cast<size_t>(i)].deltaPosition, vec2(0.f));
    }

    input.touchMove(1, {210.f, 15.f});
    input.touchUp(0, {100.f, 10.f});
    frame();
    ASSERT_EQ(input.touchCount(), 3) << "a touch that ended this frame is still listed";
    EXPECT_EQ(input.touches()[0].phase, TouchStage::Lifted);
    EXPECT_EQ(input.touches()[1].phase, TouchStage::Moved);
    EXPECT_EQ(input.touches()[1].position, vec2(210.f, 15.f));
    // From (200, 20) to (210, 15) since the last frame gives (10, -5).
    EXPECT_EQ(input.touches()[1].deltaPosition, vec2(10.f, -5.f));
    EXPECT_EQ(input.touches()[2].phase, TouchStage::Still);

    frame();
    ASSERT_EQ(input.touchCount(), 2);
    // Finger 0 was listed as lifted for one frame and is now gone, so finger 1 moves up to index
    // 0. A touch must be followed by its id, not by its place in the list.
    EXPECT_EQ(input.touches()[0].fingerId, 1);
    EXPECT_EQ(input.touches()[0].phase, TouchStage::Still);
    EXPECT_EQ(input.touches()[0].deltaPosition, vec2(0.f));
}

TEST_F(InputTest, TouchLiftedInTheFrameItLandedBeginsThenEnds) {
    input.touchDown(0, {5.f, 5.f});
    input.touchUp(0, {8.f, 5.f});
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchStage::Pressed);
    // The lift held back from the first frame arrives now, with the place where the finger left, x
    // 8 and not the 5 where it landed.
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchStage::Lifted);
    EXPECT_EQ(input.touches()[0].position, vec2(8.f, 5.f));
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, MouseIsPointerMinusOneWhileItsLeftButtonIsDown) {
    input.touchDown(0, {50.f, 50.f});
    input.mouseMove({400.f, 300.f});
    frame();
    ASSERT_EQ(input.pointers().size(), 1u) << "a mouse without a button held is no pointer";
    EXPECT_EQ(input.mouseDelta(), vec2(0.f)) << "the first place reported is where the mouse was, not a move";

    // No move is fed here, so the pointer must take its place from the earlier report at (400,
    // 300).
    input.mouseButtonDown(MouseButton::Left);
    frame();
    auto pointers = input.pointers();
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[0].id, 0);
    EXPECT_FALSE(pointers[0].pressedThisFrame) << "the touch landed a frame earlier";
    EXPECT_EQ(pointers[1].id, -1);
    EXPECT_EQ(pointers[1].position, vec2(400.f, 300.f));
    EXPECT_TRUE(pointers[1].pressedThisFrame);

    input.mouseButtonUp(MouseButton::Left);
    // Fed in the same batch as the release: the pointer is still listed for this frame, marked as
    // released, and the delta is (410 - 400, 290 - 300) = (10, -10).
    input.mouseMove({410.f, 290.f});
    frame();
    pointers = input.pointers();
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_TRUE(pointers[1].releasedThisFrame);
    EXPECT_EQ(input.mouseDelta(), vec2(10.f, -10.f));
    frame();
    EXPECT_EQ(input.pointers().size(), 1u);
    EXPECT_EQ(input.mouseDelta(), vec2(0.f)) << "no movement, no delta";
}

TEST_F(InputTest, RelativeMouseMotionAddsUpWithinAFrame) {
    input.mouseRelativeMove({3.f, 1.f});
    input.mouseRelativeMove({2.f, -4.f});
    input.mouseWheelMove(1.f);
    frame();
    // The sum of both moves, 3 + 2 and 1 - 4. Movement and wheel belong to a single frame, so they
    // read zero after the next one.
    EXPECT_EQ(input.mouseDelta(), vec2(5.f, -3.f));
    EXPECT_EQ(input.mouseWheel(), 1.f);
    frame();
    EXPECT_EQ(input.mouseDelta(), vec2(0.f));
    EXPECT_EQ(input.mouseWheel(), 0.f);
}

TEST_F(InputTest, AxesComeFromKeysAndTheLeftStick) {
    struct Case {
        std::initializer_list<Key> keys;
        vec2 stick;
        float horizontal, vertical;
    };
    // Opposite keys cancel out, and a key with the stick is held to 1. A stick at 0.6 reads (0.6 -
    // 0.2) / (1 - 0.2) = 0.5, so the value starts from zero at the edge of the dead zone instead
    // of jumping.
    const Case cases[] = {
        {{Key::D}, {0.f, 0.f}, 1.f, 0.f},
        {{Key::A}, {0.f, 0.f}, -1.f, 0.f},
        {{Key::Right}, {0.f, 0.f}, 1.f, 0.f},
        {{Key::A, Key::D}, {0.f, 0.f}, 0.f, 0.f},
        {{Key::W}, {0.f, 0.f}, 0.f, 1.f},
        {{Key::Down}, {0.f, 0.f}, 0.f, -1.f},
        {{Key::W, Key::Left}, {0.f, 0.f}, -1.f, 1.f},
        {{}, {0.6f, 0.f}, 0.5f, 0.f},     // past the 0.2 dead zone, stretched back to 0..1
        {{}, {0.f, -1.f}, 0.f, -1.f},
        {{}, {0.1f, 0.1f}, 0.f, 0.f},     // stick noise at rest
        {{Key::D}, {1.f, 0.f}, 1.f, 0.f}, // never past full deflection
    };
    for (const Case& c : cases) {
        for (Key k : c.keys) input.keyDown(k);
        input.padStick(c.stick);
        frame();
        EXPECT_NEAR(input.axis("Horizontal"), c.horizontal, 1e-5f) << "case " << (&c - cases);
        EXPECT_NEAR(input.axis("Vertical"), c.vertical, 1e-5f) << "case " << (&c - cases);
        for (Key k : c.keys) input.keyUp(k);
        // The stick goes back to rest along with the keys, so nothing of this case is added to the
        // next one's axes.
        input.padStick({0.f, 0.f});
        frame();
        EXPECT_EQ(input.axis("Horizontal"), 0.f);
    }
}

TEST_F(InputTest, NamedButtonsFollowEachOfTheirSources) {
    struct Source {
        const char* button;
        std::function<void(Input&, bool)> press;
    };
    // Several sources share a button, so each is tried alone and let go before the next; one left
    // down would hide a source that does nothing.
    const Source sources[] = {
        {"Fire", [](Input& in, bool down) { down ? in.mouseButtonDown(MouseButton::Left) : in.mouseButtonUp(MouseButton::Left); }},
        {"Fire", [](Input& in, bool down) { down ? in.keyDown(Key::LeftCtrl) : in.keyUp(Key::LeftCtrl); }},
        {"Fire", [](Input& in, bool down) { in.padButton(0, down); }},
        {"Cancel", [](Input& in, bool down) { down ? in.keyDown(Key::Escape) : in.keyUp(Key::Escape); }},
        {"Cancel", [](Input& in, bool down) { in.padButton(1, down); }},
    };
    for (const Source& s : sources) {
        SCOPED_TRACE(::testing::Message() << s.button << " source " << (&s - sources));
        // The button this source must not touch. The string_view makes this a comparison of the
        // text, not of two pointers.
        const char* other = std::string_view(s.button) == "Fire" ? "Cancel" : "Fire";
        s.press(input, true);
        frame();
        EXPECT_TRUE(input.buttonHeld(s.button));
        EXPECT_TRUE(input.buttonPressed(s.button));
        EXPECT_FALSE(input.buttonHeld(other));
        frame();
        EXPECT_TRUE(input.buttonHeld(s.button));
        EXPECT_FALSE(input.buttonPressed(s.button));
        s.press(input, false);
        frame();
        EXPECT_FALSE(input.buttonHeld(s.button));
        EXPECT_TRUE(input.buttonReleased(s.button));
    }
}

TEST_F(InputTest, ButtonHeldByTwoSourcesStaysHeldUntilBothLetGo) {
    input.keyDown(Key::LeftCtrl);
    input.padButton(0, true);
    frame();
    // The pad still holds the button, so this is no release: that is reported once, when the last
    // source lets go.
    input.keyUp(Key::LeftCtrl);
    frame();
    EXPECT_TRUE(input.buttonHeld("Fire"));
    EXPECT_FALSE(input.buttonReleased("Fire"));
    input.padButton(0, false);
    frame();
    EXPECT_TRUE(input.buttonReleased("Fire"));
}

TEST_F(InputTest, LosingFocusReleasesEverythingAtTheNextFrame) {
    input.keyDown(Key::W);
    input.mouseButtonDown(MouseButton::Left);
    input.touchDown(0, {10.f, 10.f});
    input.padStick({0.f, 1.f});
    frame();
    // Waits for the next frame like any fed event, so the game still gets its release marks for
    // the key and the button.
    input.releaseAll();
    frame();
    EXPECT_TRUE(input.keyReleased(Key::W));
    EXPECT_TRUE(input.buttonReleased("Fire"));
    EXPECT_EQ(input.axis("Vertical"), 0.f);
    ASSERT_EQ(input.touchCount(), 1);
    // A touch cut off by the loss of focus is told apart from a lifted finger, yet as a pointer it
    // counts as released, so a drag can end. Like a lifted touch it is listed for one frame.
    EXPECT_EQ(input.touches()[0].phase, TouchStage::Cancelled);
    EXPECT_TRUE(input.pointers()[0].releasedThisFrame);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.keyHeld(Key::W));
}

TEST_F(InputTest, UnknownNamesReadAsNothingAndAreReportedOnce) {
    // Has to exist before the first read, since the warning comes with the read itself; the second
    // read of the same axis adds none, so the count stays 1.
    LogCapture log;
    EXPECT_EQ(input.axis("Mouse X"), 0.f);
    EXPECT_EQ(input.axis("Mouse X"), 0.f);
    EXPECT_FALSE(input.buttonPressed("Jump"));
    EXPECT_EQ(log.count("no input axis named Mouse X"), 1);
    EXPECT_EQ(log.count("no input button named Jump"), 1);
}

TEST_F(InputTest, OutOfRangeFeedIsIgnored) {
    // Values outside the known keys, buttons and finger ids are dropped without a trace. Pad
    // buttons 0 and 1 are the ones behind Fire and Cancel, so neither may react to 7 or -1.
    input.keyDown(Key::Count);
    input.padButton(7, true);
    input.padButton(-1, true);
    input.touchDown(-3, {1.f, 1.f});
    input.mouseButtonDown(MouseButton::Count);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.buttonHeld("Fire"));
    EXPECT_FALSE(input.buttonHeld("Cancel"));
}

} // namespace
} // namespace holdout
