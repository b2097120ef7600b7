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
    };
    for (const auto& [args, message] : cases) EXPECT_EQ(parseCommandLine(args).error, message);
}
