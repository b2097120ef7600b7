// The built program played by its scripted player, headless, from the main menu: a day is played
// to its end with code 0 and its line, and a second run with the same seed plays it line for line
// the same. Started without a shell; each run has a data folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct BotOutcome {
    int code = -1;
    std::string lines;  // stdout
    std::string errors; // stderr
};

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

BotOutcome playBot(const std::filesystem::path& dir, const std::string& days, const std::string& seed) {
    const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::vector<std::string> args = {HOLDOUT_PROGRAM, "--bot", days, "--headless", "--seed", seed,
                                     "--data-dir", (dir / "data").string()};
    if (source) {
        args.emplace_back("--assets");
        args.push_back((std::filesystem::path(source) / "assets").string());
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string outFile = (dir / "stdout.txt").string();
    const std::string errFile = (dir / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    BotOutcome r;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
    r.lines = readFile(outFile);
    r.errors = readFile(errFile);
    return r;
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
    const BotOutcome first = playBot(base() / "first", "1", "3");
    ASSERT_EQ(first.code, 0) << first.errors;
    const std::regex line(R"(day 1: phase [123], health \d+, kills \d+, points \d+, boxes [0-5], rounds \d+\n)");
    EXPECT_TRUE(std::regex_match(first.lines, line)) << first.lines;
    EXPECT_NE(first.errors.find("bot: day 1 took "), std::string::npos) << first.errors;
    EXPECT_TRUE(std::filesystem::exists(base() / "first" / "data" / "defend.abin")) << "the day was saved";

    const BotOutcome second = playBot(base() / "second", "1", "3");
    EXPECT_EQ(second.code, 0) << second.errors;
    EXPECT_EQ(second.lines, first.lines);
}

TEST_F(BotRun, TwoDaysGoThroughTheShopAndBackToTheMenu) {
    const BotOutcome r = playBot(base() / "two", "2", "21");
    ASSERT_EQ(r.code, 0) << r.errors;
    std::istringstream in(r.lines);
    std::string day1, day2, more;
    std::getline(in, day1);
    std::getline(in, day2);
    EXPECT_EQ(day1.rfind("day 1: ", 0), 0u) << r.lines;
    EXPECT_EQ(day2.rfind("day 2: ", 0), 0u) << r.lines;
    EXPECT_FALSE(std::getline(in, more)) << r.lines;
}

} // namespace
