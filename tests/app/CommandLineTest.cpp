/*
 * Checks the command line parser as a plain function: a list of words goes in, and a result with
 * options and an error text comes out. An empty error means the words were accepted, so the tests
 * look at it before they trust the options. Bad input is held to the exact wording, because that
 * text is what the player reads. The last test leaves the parser and compares the usage text with
 * the README and the manual page, which it finds through HOLDOUT_SOURCE_DIR.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

using namespace holdout;

TEST(CommandLineParse, ReadsEveryFlag) {
    const auto r = parseCommandLine({"--headless", "--frames", "5", "--data-dir", "/tmp/d", "--scene", "2", "--seed",
                                     "99", "--size", "2400x1080", "--assets", "/tmp/a", "--save-journal", "/tmp/j"});
    // Stops the test here on a refused line, since the option checks below would only add noise to
    // the real message.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.saveJournal, "/tmp/j");
    EXPECT_EQ(r.options.assetsDir, "/tmp/a");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 5);
    EXPECT_EQ(r.options.dataDir, "/tmp/d");
    EXPECT_EQ(r.options.scene, 2);
    EXPECT_EQ(r.options.seed, 99u);
    // One --size value is split at the x into two numbers, so 2400x1080 must not come out with the
    // sides swapped.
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
    // Each row pairs the words with the whole expected message. The rows cover a missing value, an
    // empty one, a number with trailing letters such as 5x, values out of range, a wrong count of
    // fields, and flags that contradict each other. In the last row the first --set is good, so
    // the message must name the second.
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
        {{"--set"}, "--set needs a value"},
        {{"--set", "hud_scale=200"}, "--set hud_scale=200: hud_scale is 80 to 140"},
        {{"--set", "hud_scale=120", "--set", "invert_look=sometimes"},
         "--set invert_look=sometimes: invert_look is true or false"},
    };
    for (const auto& [args, message] : cases) EXPECT_EQ(parseCommandLine(args).error, message);
}

// The pairs stay a list and are not merged by name: hud_scale appears twice, 120 and then 90, so
// whoever applies them in order ends with 90. A true is stored as 1, as every setting here is a
// float.
TEST(CommandLineParse, SetIsRepeatableAndKeepsTheOrderGiven) {
    const ParseResult r = parseCommandLine({"--set", "hud_scale=120", "--set", "left_handed=true", "--set", "hud_scale=90"});
    ASSERT_EQ(r.error, "");
    const std::vector<std::pair<std::string, float>> expected = {{"hud_scale", 120.f}, {"left_handed", 1.f}, {"hud_scale", 90.f}};
    EXPECT_EQ(r.options.settings, expected);
}

TEST(CommandLineParse, BotTakesADayCountAndPlaysFromTheMenuOnly) {
    const auto r = parseCommandLine({"--bot", "3", "--headless", "--seed", "7"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.botDays, 3);
    // The day count doubles as the switch for the bot, so it must read as false when --bot is
    // absent.
    EXPECT_FALSE(parseCommandLine({"--headless"}).options.botDays) << "no bot unless asked";
    const auto soak = parseCommandLine({"--bot", "100", "--soak", "--frames", "600", "--screenshot", "a.png"});
    EXPECT_EQ(soak.error, "") << "a bot may be stopped after some frames for a picture";
    EXPECT_TRUE(soak.options.botSoak);
    // The allowed range is tested just outside both ends, 0 and 1001. The last two rows are about
    // combinations: a scene with a bot, and --soak on its own.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bot"}, "--bot needs a value"},
        {{"--bot", "0"}, "--bot needs a number of days from 1 to 1000, not '0'"},
        {{"--bot", "-2"}, "--bot needs a number of days from 1 to 1000, not '-2'"},
        {{"--bot", "1001"}, "--bot needs a number of days from 1 to 1000, not '1001'"},
        {{"--bot", "two"}, "--bot needs a number of days from 1 to 1000, not 'two'"},
        {{"--bot", "2", "--scene", "1"}, "--bot plays from the main menu; leave out --scene"},
        {{"--soak"}, "--soak goes with --bot DAYS"},
    };
    // The rows have no trace of their own, so the first word is printed to tell which one failed.
    for (const auto& [args, message] : cases) EXPECT_EQ(parseCommandLine(args).error, message) << args[0];
}

TEST(CommandLineParse, TheSafeAreaIsFourPixelCountsInTheirOrder) {
    const ParseResult r = parseCommandLine({"--safe-area", "120,8,0,30"});
    ASSERT_EQ(r.error, "");
    // The option is empty unless the flag was given, and the line below dereferences it, so the
    // test has to stop here if it is missing.
    ASSERT_TRUE(r.options.safeArea);
    // The order is left, top, right, bottom. Four different numbers are used so that any two that
    // change places are noticed.
    EXPECT_EQ(*r.options.safeArea, (std::vector<int>{120, 8, 0, 30}));
    EXPECT_FALSE(parseCommandLine({}).options.safeArea);
}

TEST(CommandLineParse, HelpAndVersionAreAskedForByName) {
    EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
    EXPECT_TRUE(parseCommandLine({"-h"}).options.help);
    const auto r = parseCommandLine({"--version"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.version);
    // Asking for the version must not also set the help option, as the two are separate requests.
    EXPECT_FALSE(r.options.help);
    EXPECT_FALSE(parseCommandLine({"--headless"}).options.version);
}

// Every flag the program explains in its usage is also in the README's flag table and in the
// manual page, so the three never drift apart.
TEST(CommandLineParse, EveryFlagIsInTheReadmeTableAndTheManualPage) {
    // The variable must be set for the documents to be found, and the test fails rather than skips
    // without it.
    const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // A file that cannot be opened reads as an empty string, which then shows up as flags missing
    // from that document.
    const auto read = [&](const char* relative) {
        std::ifstream in(std::filesystem::path(source) / relative);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string readme = read("README.md");
    // The copy is changed so that the flags can be searched for as typed: the loop below erases
    // each backslash that stands before a dash, turning \-\-bot into --bot.
    std::string manual = read("packaging/holdout.6.in");
    // The manual writes a dash as \-.
    for (size_t at = 0; (at = manual.find("\\-", at)) != std::string::npos;) manual.erase(at, 1);
    const std::string text = usage();
    std::set<std::string> flags;
    // A flag counts as explained where two spaces stand before its dashes, which passes over one
    // named in running text after a single space. The name ends at the next space or line break,
    // so "  --bot DAYS" gives --bot. The search then goes on from that end.
    for (size_t at = 0; (at = text.find("  --", at)) != std::string::npos;) {
        const size_t start = at + 2;
        const size_t end = text.find_first_of(" \n", start);
        flags.insert(text.substr(start, end - start));
        at = end;
    }
    // Guards the scan itself: if the layout of the usage changed and no flags were found, the loop
    // below would have nothing to check and would pass.
    for (const char* known : {"--headless", "--bot", "--help", "--version", "--save-journal"})
        EXPECT_TRUE(flags.count(known)) << known << " is not explained in the usage";
    for (const std::string& flag : flags) {
        // The opening table bar and backquote tie the match to the start of a table row. No
        // closing backquote is asked for, so a row that shows a value after the flag still
        // matches.
        EXPECT_NE(readme.find("| `" + flag), std::string::npos) << flag << " is not in the README's flag table";
        EXPECT_NE(manual.find(flag), std::string::npos) << flag << " is not in the manual page";
    }
}
