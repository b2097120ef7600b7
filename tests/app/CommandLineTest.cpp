#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace holdout;

TEST(CommandLineParse, ReadsEveryFlag) {
    const auto r = parseCommandLine({"--headless", "--frames", "5", "--data-dir", "/tmp/d", "--scene", "2", "--seed",
                                     "99", "--size", "2400x1080", "--assets", "/tmp/a", "--save-journal", "/tmp/j"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.saveJournal, "/tmp/j");
    EXPECT_EQ(r.options.assetsDir, "/tmp/a");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 5);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.scene, 2);
    EXPECT_EQ(r.options.seed, 99u);
    EXPECT_EQ(r.options.width, 2400);
    EXPECT_EQ(r.options.height, 1080);
}

TEST(CommandLineParse, TheDeveloperKeysAreOffUnlessAskedFor) {
    EXPECT_FALSE(parseCommandLine({"--headless"}).options.developer);
    const auto r = parseCommandLine({"--developer", "--scene", "1"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.developer);
}

TEST(CommandLineParse, RejectsBadInputWithAClearMessage) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number of at least 1, not '0'"},
        {{"--frames", "5x"}, "--frames needs a whole number of at least 1, not '5x'"},
        {{"--scene", "-1"}, "--scene needs a scene number, not '-1'"},
        {{"--size", "800"}, "--size needs WIDTHxHEIGHT between 64 and 16384, not '800'"},
        {{"--seed", "abc"}, "--seed needs a non-negative whole number, not 'abc'"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--assets"}, "--assets needs a value"},
        {{"--assets", ""}, "--assets needs a directory"},
        {{"--save-journal", ""}, "--save-journal needs a directory"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window; leave out --headless"},
        {{"--safe-area", "120,0,0"}, "--safe-area needs L,T,R,B: four pixel counts from 0 to 16384, not '120,0,0'"},
        {{"--safe-area", "120,0,0,0,5"},
         "--safe-area needs L,T,R,B: four pixel counts from 0 to 16384, not '120,0,0,0,5'"},
        {{"--safe-area", "-1,0,0,0"}, "--safe-area needs L,T,R,B: four pixel counts from 0 to 16384, not '-1,0,0,0'"},
        {{"--safe-area", "1,2,,4"}, "--safe-area needs L,T,R,B: four pixel counts from 0 to 16384, not '1,2,,4'"},
    };
    for (const auto& [args, message] : cases) EXPECT_EQ(parseCommandLine(args).error, message);
}

TEST(CommandLineParse, BotTakesADayCountAndPlaysFromTheMenuOnly) {
    const auto r = parseCommandLine({"--bot", "3", "--headless", "--seed", "7"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.botDays, 3);
    EXPECT_FALSE(parseCommandLine({"--headless"}).options.botDays) << "no bot unless asked";
    const auto soak = parseCommandLine({"--bot", "100", "--soak", "--frames", "600", "--screenshot", "a.png"});
    EXPECT_EQ(soak.error, "") << "a bot may be stopped after some frames for a picture";
    EXPECT_TRUE(soak.options.botSoak);
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bot"}, "--bot needs a value"},
        {{"--bot", "0"}, "--bot needs a number of days from 1 to 1000, not '0'"},
        {{"--bot", "-2"}, "--bot needs a number of days from 1 to 1000, not '-2'"},
        {{"--bot", "1001"}, "--bot needs a number of days from 1 to 1000, not '1001'"},
        {{"--bot", "two"}, "--bot needs a number of days from 1 to 1000, not 'two'"},
        {{"--bot", "2", "--scene", "1"}, "--bot plays from the main menu; leave out --scene"},
        {{"--soak"}, "--soak goes with --bot DAYS"},
    };
    for (const auto& [args, message] : cases) EXPECT_EQ(parseCommandLine(args).error, message) << args[0];
}

TEST(CommandLineParse, TheSafeAreaIsFourPixelCountsInTheirOrder) {
    const ParseResult r = parseCommandLine({"--safe-area", "120,8,0,30"});
    ASSERT_EQ(r.error, "");
    ASSERT_TRUE(r.options.safeArea);
    EXPECT_EQ(*r.options.safeArea, (std::vector<int>{120, 8, 0, 30}));
    EXPECT_FALSE(parseCommandLine({}).options.safeArea);
}
