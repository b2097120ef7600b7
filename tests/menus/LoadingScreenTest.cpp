// The loading screen's tips: five texts, the fifth drawn three times as often as each other.
#include "MenuFixture.h"

#include <array>

using namespace holdout;
using namespace holdout::test;

namespace {

TEST(LoadingScreen, TipFiveComesUpThreeTimesInSeven) {
    constexpr int kDraws = 7000;
    for (const uint64_t seed : {1u, 77u, 4096u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        Random::seed(seed);
        std::array<int, 5> counts{};
        for (int i = 0; i < kDraws; ++i) {
            const std::string tip = loadingscreen::pickTip();
            int which = 0;
            for (int t = 1; t <= 5; ++t)
                if (tip == loadingscreen::tip(t)) which = t;
            ASSERT_NE(which, 0) << "not one of the five tips: " << tip;
            ++counts[static_cast<size_t>(which - 1)];
        }
        // Expected 1000 each for tips 1 to 4 and 3000 for tip 5; the margins are about five
        // standard deviations of a fair draw.
        for (int t = 0; t < 4; ++t) EXPECT_NEAR(counts[static_cast<size_t>(t)], 1000, 150) << "tip " << t + 1;
        EXPECT_NEAR(counts[4], 3000, 210) << "tip 5";
    }
}

TEST(LoadingScreen, TipsReadAsThePlayerSeesThem) {
    EXPECT_EQ(loadingscreen::tip(1), "There're 6 different supply boxes deployed everyday.");
    EXPECT_EQ(loadingscreen::tip(2), "The sound of firearms will attract enemies.");
    EXPECT_EQ(loadingscreen::tip(3), "The number of roaming enemies keep growing each day.");
    EXPECT_EQ(loadingscreen::tip(4), "The less health you have, the later you wake up in the next day.");
    EXPECT_EQ(loadingscreen::tip(5), "Try to keep the distance as far as possible before engaging attacks.");
}

} // namespace
