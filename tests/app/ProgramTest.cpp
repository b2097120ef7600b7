// The built program, started headless without a shell: a town that cannot be loaded ends the
// run with code 2 and a message that says why; a good one runs to the end.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace holdout::test;

namespace {

// Each test gets a scratch folder of its own, holding `assets/scenes` and `data`, both empty. A
// test puts its input files there, starts the program through `run`, then checks the exit code,
// the captured stderr and which files have appeared under `data`. The captured output lands in the
// same folder, beside `assets` and `data`.
class Program : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two test processes running side by side apart, and the test name
        // keeps tests within one process apart.
        dir = std::filesystem::temp_directory_path() / ("holdout-program-" + std::to_string(::getpid()) + "-" + info->name());
        // A process id can come round again, so a folder left by a killed run is cleared first.
        // Several tests check that a file does not exist, and a leftover would fail them.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "assets" / "scenes");
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up does not fail a
        // test whose checks have passed.
        std::filesystem::remove_all(dir, ec);
    }
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before the program starts.
    void writeTown(const std::string& text) const { std::ofstream(dir / "assets" / "scenes" / "town.json") << text; }

    // Starts the program headless for a few frames with these arguments and waits for it.
    ProgramRun run(std::vector<std::string> args) const {
        // `--data-dir` has to stay last in this list, because its value is the next word pushed.
        // `run({"--scene", "3"})` thus becomes `--scene 3 --headless --frames 5 --data-dir
        // <dir>/data`.
        for (const char* extra : {"--headless", "--frames", "5", "--data-dir"}) args.emplace_back(extra);
        args.push_back((dir / "data").string());
        return runProgram(std::move(args), dir);
    }

    std::filesystem::path dir;
};

TEST_F(Program, ABadTownEndsAHeadlessRunWithCodeTwoAndSaysWhy) {
    writeTown("{\"objects\": [\n  {\"template\": \"hause\", \"size\": [8, 5, 7]}\n]}");
    const ProgramRun r = run({"--scene", "1", "--assets", (dir / "assets").string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.errors.find((dir / "assets" / "scenes" / "town.json").string() +
                            ":2: /objects/0/template: unknown template \"hause\" (did you mean \"house\"?)"),
              std::string::npos)
        << r.errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "defend.abin")) << "nothing was saved";
}

TEST_F(Program, AGoodTownFromTheGivenFolderRunsToTheEnd) {
    const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
    // Stops the test here when the variable is unset, since a path must not be built from a null
    // pointer.
    ASSERT_NE(source, nullptr);
    std::filesystem::copy_file(std::filesystem::path(source) / "assets" / "scenes" / "town.json",
                               dir / "assets" / "scenes" / "town.json");
    // With the town, these make three files in the folder given as `--assets`, so code 0 also
    // shows that five frames of scene 1 need no others from there.
    std::filesystem::copy_file(std::filesystem::path(source) / "assets" / "weapons.json", dir / "assets" / "weapons.json");
    std::filesystem::copy_file(std::filesystem::path(source) / "assets" / "tuning.json", dir / "assets" / "tuning.json");
    const ProgramRun r = run({"--scene", "1", "--assets", (dir / "assets").string()});
    EXPECT_EQ(r.code, 0) << r.errors;
}

TEST_F(Program, ABadWeaponsFileStopsTheTownAndSaysWhy) {
    const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // The town is the good one, so the failure can only be put down to the weapons file.
    std::filesystem::copy_file(std::filesystem::path(source) / "assets" / "scenes" / "town.json",
                               dir / "assets" / "scenes" / "town.json");
    std::ofstream(dir / "assets" / "weapons.json")
        << "{\"objects\": [\n  {\"template\": \"pistol\", \"damage\": 15, \"rateOfFire\": 5, \"magazine\": 0, "
           "\"carry\": 96}\n]}";
    const ProgramRun r = run({"--scene", "1", "--assets", (dir / "assets").string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.errors.find((dir / "assets" / "weapons.json").string() +
                            ":2: /objects/0/magazine: expected a whole number from 1 to 500, got 0"),
              std::string::npos)
        << r.errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "defend.abin")) << "nothing was saved";
}

TEST_F(Program, AMissingAssetsFolderIsNamed) {
    const ProgramRun r = run({"--scene", "1", "--assets", (dir / "nowhere").string()});
    EXPECT_EQ(r.code, 2);
    // Compared whole rather than searched, so any further line on stderr fails the test too.
    EXPECT_EQ(r.errors, "holdout: the assets folder " + (dir / "nowhere").string() +
                            " (given with --assets) does not exist\n");
}

TEST_F(Program, ABadSetEndsWithCodeTwoAndAGoodOneRunsWithoutWritingTheSettings) {
    ProgramRun r = run({"--set", "zoom=2"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.errors.find("--set zoom=2: there is no setting \"zoom\""), std::string::npos) << r.errors;
    // Both runs write to the same output files, but these are truncated at each start, so
    // `r.errors` holds nothing from the first run.
    r = run({"--set", "hud_scale=130", "--set", "show_fps=true"});
    EXPECT_EQ(r.code, 0) << r.errors;
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "settings.json")) << "a run's overrides are not the player's";
}

TEST_F(Program, ADamagedSettingsFileIsOneNoticeAndTheGameRunsOn) {
    // The closing brace is missing, so the notice expected is about the file as a whole and not
    // about the value 300.
    std::ofstream(dir / "data" / "settings.json") << "{\"hud_scale\": 300";
    const ProgramRun r = run({"--scene", "1"});
    EXPECT_EQ(r.code, 0) << r.errors;
    EXPECT_NE(r.errors.find("settings.json: not a JSON object of settings"), std::string::npos) << r.errors;
    // Reads the file back to show that the run neither repaired nor replaced it, even though it
    // went on to a normal end.
    std::ifstream in(dir / "data" / "settings.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"hud_scale\": 300") << "left as it was";
}

TEST_F(Program, TheSampleRangeRunsToTheEnd) {
    const ProgramRun r = run({"--scene", "3"});
    EXPECT_EQ(r.code, 0) << r.errors;
}

TEST_F(Program, TheMenuRunsOnWhileTheTownFileIsBad) {
    // Only loading the town reads its file; a run that stays in the menu is not stopped by it.
    writeTown("{");
    // The same kind of broken town ends a run of scene 1 with code 2; here scene 0 has to reach
    // code 0.
    const ProgramRun r = run({"--scene", "0", "--assets", (dir / "assets").string()});
    EXPECT_EQ(r.code, 0) << r.errors;
}

TEST_F(Program, VersionAndHelpPrintAndEndAtOnce) {
    // Calls `runProgram` directly because `run` would add the headless and frame arguments, and
    // these options must work alone.
    const ProgramRun version = runProgram({"--version"}, dir);
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("holdout ") + HOLDOUT_PROJECT_VERSION + "\n");
    EXPECT_EQ(version.errors, "");
    const ProgramRun help = runProgram({"--help"}, dir);
    EXPECT_EQ(help.code, 0);
    // `rfind` with position 0 can only match at the very start, so this checks how the text
    // begins.
    EXPECT_EQ(help.out.rfind("usage: holdout ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos);
}

// Installed, the program sits in <prefix>/games and finds its data in <prefix>/share/games/holdout,
// with no --assets; a town file broken there is the one it names, so that folder is what it read.
TEST_F(Program, InstalledItFindsItsDataFromItsOwnFolder) {
    const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path prefix = dir / "usr";
    const std::filesystem::path data = prefix / "share" / "games" / "holdout";
    std::filesystem::create_directories(prefix / "games");
    // Only the parent is made here; the recursive copy below creates the `holdout` folder itself.
    std::filesystem::create_directories(data.parent_path());
    std::filesystem::copy_file(HOLDOUT_PROGRAM, prefix / "games" / "holdout");
    std::filesystem::copy(std::filesystem::path(source) / "assets", data, std::filesystem::copy_options::recursive);
    // Written out in full because `run` starts the built program and not the copy. `--data-dir`
    // points at the fixture's `data` folder, which is not the local `data` holding the installed
    // assets.
    const std::vector<std::string> args = {"--headless", "--scene", "1", "--frames", "5", "--data-dir",
                                           (dir / "data").string()};
    ProgramRun r = runProgramAt(prefix / "games" / "holdout", args, dir);
    // The untouched installation has to run first; otherwise code 2 below could come from a wrong
    // layout instead of the broken town.
    EXPECT_EQ(r.code, 0) << r.errors;

    // Opening the stream truncates the installed copy; the source folder keeps its good town.
    std::ofstream(data / "scenes" / "town.json") << "{";
    r = runProgramAt(prefix / "games" / "holdout", args, dir);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.errors.find((data / "scenes" / "town.json").string()), std::string::npos) << r.errors;
}

} // namespace
