// The frame rate line a scripted day prints: the mean is frames over their time, the median the
// middle frame's rate, so one long stall moves the first and not the second.
#include "app/FrameRateLog.h"

#include <gtest/gtest.h>

#include <vector>

using namespace holdout;

TEST(FrameRateLog, MeanIsFramesOverTimeAndTheMedianIgnoresAStall) {
    struct Case {
        std::vector<float> seconds;
        double mean, median;
    };
    for (const Case& c : {Case{{}, 0.0, 0.0},
                          Case{{0.02f, 0.02f, 0.02f}, 50.0, 50.0},
                          Case{{0.02f, 0.02f, 0.02f, 0.5f}, 4.0 / 0.56, 50.0},
                          Case{{0.01f, 0.02f, 0.04f}, 3.0 / 0.07, 50.0},
                          Case{{0.02f, 0.f, -1.f}, 50.0, 50.0}}) { // no time is no frame
        FrameRateLog log;
        for (float s : c.seconds) log.add(s);
        EXPECT_NEAR(log.meanFps(), c.mean, 1e-3);
        EXPECT_NEAR(log.medianFps(), c.median, 1e-3);
    }
    FrameRateLog log;
    for (int i = 0; i < 4; ++i) log.add(0.025f);
    EXPECT_EQ(log.summary(), "frames drawn: 4, mean 40.0 fps, median 40.0 fps");
}
