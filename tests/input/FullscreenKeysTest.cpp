// F11 and Alt+Enter switch the full screen: SystemEvents counts each press, through SDL's own
// event queue under its dummy video driver, and keeps those keys from the game.
#include "input/SdlEvents.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SystemEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace holdout;
using namespace holdout::test;

namespace {

TEST(FullscreenKeys, F11AndAltEnterAskForTheSwitchAndStayAwayFromTheGame) {
    SdlEvents sdl;
    if (!sdl.start()) GTEST_SKIP() << "SDL cannot start its events here: " << sdl.error();
    struct Case {
        const char* keys;
        std::function<void()> press; // pushes the system's events
        int asks;
        Key seen;      // a key the game should see held after the events
        bool seenHeld;
    };
    const std::vector<Case> cases = {
        {"F11", [&] { sdl.key(Key::F11, true); }, 1, Key::F11, false},
        {"F11 held: its repeats are one press", [&] {
             sdl.key(Key::F11, true);
             sdl.key(Key::F11, true, false, true);
             sdl.key(Key::F11, true, false, true);
         }, 1, Key::F11, false},
        {"F11 twice", [&] {
             sdl.key(Key::F11, true);
             sdl.key(Key::F11, false);
             sdl.key(Key::F11, true);
         }, 2, Key::F11, false},
        {"Alt+Enter", [&] {
             sdl.key(Key::LeftAlt, true, true);
             sdl.key(Key::Return, true, true);
         }, 1, Key::Return, false},
        {"Alt stays the game's", [&] {
             sdl.key(Key::LeftAlt, true, true);
             sdl.key(Key::Return, true, true);
         }, 1, Key::LeftAlt, true},
        {"Enter alone is the game's", [&] { sdl.key(Key::Return, true); }, 0, Key::Return, true},
        {"Escape is the game's", [&] { sdl.key(Key::Escape, true); }, 0, Key::Escape, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Engine engine;
        Input& input = engine.registerService<Input>();
        SystemEvents events;
        c.press();
        events.pump(input);
        engine.frame(1.f / 60.f);
        EXPECT_EQ(events.takeFullscreenAsks(), c.asks);
        EXPECT_EQ(events.takeFullscreenAsks(), 0) << "each press is counted once";
        EXPECT_EQ(input.keyHeld(c.seen), c.seenHeld);
        // Let go of everything, so the next case starts with no key down.
        for (Key k : {Key::F11, Key::Return, Key::LeftAlt, Key::Escape}) sdl.key(k, false);
        events.pump(input);
    }
}

TEST(FullscreenKeys, TheReleaseOfASwitchKeyIsNotTheGamesEither) {
    SdlEvents sdl;
    if (!sdl.start()) GTEST_SKIP() << "SDL cannot start its events here: " << sdl.error();
    Engine engine;
    Input& input = engine.registerService<Input>();
    SystemEvents events;
    sdl.key(Key::LeftAlt, true, true);
    sdl.key(Key::Return, true, true);
    events.pump(input);
    engine.frame(1.f / 60.f);
    sdl.key(Key::LeftAlt, false);
    sdl.key(Key::Return, false); // Alt let go first: the release of Enter still belongs to the switch
    events.pump(input);
    engine.frame(1.f / 60.f);
    EXPECT_FALSE(input.keyReleased(Key::Return));
    EXPECT_TRUE(input.keyReleased(Key::LeftAlt));
    EXPECT_EQ(events.takeFullscreenAsks(), 1);
}

} // namespace
