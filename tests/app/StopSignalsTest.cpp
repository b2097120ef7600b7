// SIGINT and SIGTERM end the program: through the frame loop when it looks in time, and by the
// signal's own action when the main thread is held (a long load), so a stop is never ignored.
#include "app/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

using namespace holdout;

namespace {

// Stands for a frame that does not end: a load that keeps the main thread.
[[noreturn]] void holdTheMainThread() {
    for (;;) ::pause();
}

// A death test starts this program again by its own path; under a cross build's emulator the
// host cannot run that file itself, so there the child is forked without starting anew.
#ifdef HOLDOUT_PROGRAM_EMULATOR
constexpr const char* kDeathStyle = "fast";
#else
constexpr const char* kDeathStyle = "threadsafe";
#endif

struct Case {
    const char* what;
    int signal;
};

const Case kSignals[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}};

TEST(StopSignals, ASignalDuringALongLoadEndsTheProgramByItsOwnAction) {
    GTEST_FLAG_SET(death_test_style, kDeathStyle);
    for (const Case& c : kSignals) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                const StopSignals signals;
                std::raise(c.signal);
                holdTheMainThread();
            },
            ::testing::KilledBySignal(c.signal), "");
    }
}

TEST(StopSignals, ALoopThatLooksEndsTheRunItself) {
    GTEST_FLAG_SET(death_test_style, kDeathStyle);
    for (const Case& c : kSignals) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                const StopSignals signals;
                if (StopSignals::stopRequested()) std::_Exit(3); // nothing asked yet
                std::raise(c.signal);
                while (!StopSignals::stopRequested()) {
                }
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(StopSignals, ASecondSignalEndsTheProgramAtOnce) {
    GTEST_FLAG_SET(death_test_style, kDeathStyle);
    EXPECT_EXIT(
        {
            const StopSignals signals;
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            std::_Exit(0); // not reached: the second one ends it before the grace period runs out
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

} // namespace
