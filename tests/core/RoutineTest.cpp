/*
 * Tests how routines wait and what ends them. A component's run() returns a Routine, startRoutine
 * runs it up to its first wait, and later frames resume it. Countdown writes a line with the game
 * time after each wait, so the length of the log tells how far it got.
 */
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

using namespace holdout;

namespace {

struct Countdown : ComponentOf<Countdown> {
    // Must be set before the routine starts, since run() writes to it before its first wait.
    std::vector<std::pair<std::string, double>>* log = nullptr;
    Routine run() {
        log->push_back({"begin", engine().time().time()});
        co_await seconds(1.0);
        log->push_back({"after 1s", engine().time().time()});
        co_await nextFrame();
        log->push_back({"next frame", engine().time().time()});
    }
};

TEST(Routines, WaitInGameTimeAndFrames) {
    Engine engine;
    std::vector<std::pair<std::string, double>> log;
    auto& c = engine.createObject("o").addComponent<Countdown>();
    c.log = &log;
    c.startRoutine(c.run());
    ASSERT_EQ(log.size(), 1u); // runs at once up to its first wait
    // 49 frames of 0.02 make 0.98 s, just short of the wait; the next frame brings it to 1.0.
    engine.runFrames(49, 0.02f);
    EXPECT_EQ(log.size(), 1u);
    engine.frame(0.02f);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NEAR(log[1].second, 1.0, 1e-6);
    engine.frame(0.02f);
    ASSERT_EQ(log.size(), 3u);
}

TEST(Routines, TimeScaleZeroHoldsTimedWaits) {
    Engine engine;
    std::vector<std::pair<std::string, double>> log;
    auto& c = engine.createObject("o").addComponent<Countdown>();
    c.log = &log;
    c.startRoutine(c.run());
    // With scale 0 the 200 frames add no game time, so the whole second is still to wait once the
    // scale is back at 1.
    engine.time().setTimeScale(0.f);
    engine.runFrames(200, 0.02f);
    EXPECT_EQ(log.size(), 1u);
    engine.time().setTimeScale(1.f);
    engine.runFrames(50, 0.02f);
    EXPECT_EQ(log.size(), 2u);
}

TEST(Routines, KeepRunningWhileDisabledAndEndWithDeactivationOrDestroy) {
    for (int endBy = 0; endBy < 3; ++endBy) {
        Engine engine;
        std::vector<std::pair<std::string, double>> log;
        auto& c = engine.createObject("o").addComponent<Countdown>();
        c.log = &log;
        c.startRoutine(c.run());
        if (endBy == 0) c.setEnabled(false);
        if (endBy == 1) c.object().setActive(false);
        if (endBy == 2) engine.destroy(c.object());
        // 60 frames are 1.2 s, enough for the one-second wait and the frame after it, so a routine
        // still alive writes all three lines.
        engine.runFrames(60, 0.02f);
        if (endBy == 1) {
            c.object().setActive(true); // gone for good, not resumed
            engine.runFrames(60, 0.02f);
        }
        EXPECT_EQ(log.size(), endBy == 0 ? 3u : 1u) << "case " << endBy;
    }
}

struct SelfStopper : ComponentOf<SelfStopper> {
    int steps = 0;
    Routine run() {
        ++steps;
        co_await nextFrame();
        ++steps;
        // The call returns into the running body, which goes on to the next wait and is not
        // resumed from there. That leaves steps at 2.
        object().setActive(false); // ends this very routine
        co_await nextFrame();
        ++steps;
    }
};

TEST(Routines, RoutineThatDeactivatesItsObjectEndsSafely) {
    Engine engine;
    auto& s = engine.createObject("o").addComponent<SelfStopper>();
    s.startRoutine(s.run());
    engine.runFrames(5, 0.02f);
    EXPECT_EQ(s.steps, 2);
}

} // namespace
