// The built program played by its scripted player, headless, from the main menu: a day is played
// to its end with code 0 and its line, and a second run with the same seed plays it line for line
// the same; a longer game buys and fires every gun and finishes the street-light quest. Started
// without a shell; each run has a data folder of its own.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace holdout::test;

namespace {

ProgramRun playBot(const std::filesystem::path& dir, const std::string& days, const std::string& seed,
                   bool soak = false) {
    const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::vector<std::string> args = {"--bot", days, "--headless", "--seed", seed, "--data-dir", (dir / "data").string()};
    if (soak) args.emplace_back("--soak");
    if (source) {
        args.emplace_back("--assets");
        args.push_back((std::filesystem::path(source) / "assets").string());
    }
    return runProgram(std::move(args), dir);
}

class BotRun : public ::testing::Test {
protected:
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(base(), ec);
    }
    static std::filesystem::path base() {
        return std::filesystem::temp_directory_path() / ("holdout-botrun-" + std::to_string(::getpid()));
    }
};

TEST_F(BotRun, ADayFromTheMenuEndsWithItsLineAndTheSameSeedPlaysItTheSame) {
    const ProgramRun first = playBot(base() / "first", "1", "3");
    ASSERT_EQ(first.code, 0) << first.errors;
    const std::regex line(R"(day 1: phase [123], health \d+, kills \d+, points \d+, boxes [0-5], rounds \d+, )"
                          R"(fired (none|(rifle|shotgun|sniper|pistol)(\+(rifle|shotgun|sniper|pistol))*)\n)");
    EXPECT_TRUE(std::regex_match(first.out, line)) << first.out;
    EXPECT_NE(first.errors.find("bot: day 1 took "), std::string::npos) << first.errors;
    EXPECT_TRUE(std::filesystem::exists(base() / "first" / "data" / "defend.abin")) << "the day was saved";

    const ProgramRun second = playBot(base() / "second", "1", "3");
    EXPECT_EQ(second.code, 0) << second.errors;
    EXPECT_EQ(second.out, first.out);

    // The README shows this very run, command and line, as an x86-64 build plays it: another
    // CPU's floating point (the libraries' and libm's) may play the same seed otherwise.
#if defined(__x86_64__)
    const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream readme(std::filesystem::path(source) / "README.md");
    const std::string text{std::istreambuf_iterator<char>(readme), {}};
    const std::string command = "    $ build-play/holdout --headless --bot 1 --seed 3\n";
    const size_t at = text.find(command);
    ASSERT_NE(at, std::string::npos) << "the README does not show the command";
    const size_t start = at + command.size();
    EXPECT_EQ(text.substr(start, text.find('\n', start) + 1 - start), "    " + first.out)
        << "the README's sample line is not what the command prints";
#endif
}

TEST_F(BotRun, TwoDaysGoThroughTheShopAndBackToTheMenu) {
    const ProgramRun r = playBot(base() / "two", "2", "21");
    ASSERT_EQ(r.code, 0) << r.errors;
    std::istringstream in(r.out);
    std::string day1, day2, more;
    std::getline(in, day1);
    std::getline(in, day2);
    EXPECT_EQ(day1.rfind("day 1: ", 0), 0u) << r.out;
    EXPECT_EQ(day2.rfind("day 2: ", 0), 0u) << r.out;
    EXPECT_FALSE(std::getline(in, more)) << r.out;
}

// Twelve days of one game: enough points for the rifle, the shotgun and the sniper rifle, and
// kills for the access card. Every gun fires on some day (the sniper rifle only through its
// scope), and the street-light quest is started and held out to its end.
TEST_F(BotRun, ALongerGameFiresEveryGunAndFinishesTheStreetLightQuest) {
    // Twenty days, playing on in a new game after a death, so the run does not hang on one
    // fight going the zombies' way: the three guns cost 850 points in one game.
    const ProgramRun r = playBot(base() / "long", "20", "1", true);
    ASSERT_EQ(r.code, 0) << r.out << r.errors;
    std::set<std::string> fired;
    std::istringstream days(r.out);
    int lines = 0;
    for (std::string day; std::getline(days, day); ++lines) {
        const size_t at = day.rfind(", fired ");
        ASSERT_NE(at, std::string::npos) << day;
        std::istringstream guns(day.substr(at + 8));
        for (std::string gun; std::getline(guns, gun, '+');) fired.insert(gun);
    }
    EXPECT_EQ(lines, 20) << r.out;
    EXPECT_EQ(fired, (std::set<std::string>{"pistol", "rifle", "shotgun", "sniper"})) << r.out;

    // The day lines on standard error: every sniper shot went through the scope.
    const std::regex played(R"(bot: day \d+ played: shots rifle \d+, shotgun \d+, sniper (\d+) \((\d+) through the scope\))");
    bool sniped = false;
    for (auto m = std::sregex_iterator(r.errors.begin(), r.errors.end(), played); m != std::sregex_iterator(); ++m) {
        EXPECT_EQ((*m)[1], (*m)[2]) << m->str();
        sniped = sniped || (*m)[1] != "0";
    }
    EXPECT_TRUE(sniped) << r.errors;
    const size_t started = r.errors.find(": started the street-light quest");
    const size_t done = r.errors.find(": the street-light quest is done");
    ASSERT_NE(started, std::string::npos) << r.errors;
    ASSERT_NE(done, std::string::npos) << r.errors;
    EXPECT_LT(started, done);
}

} // namespace
