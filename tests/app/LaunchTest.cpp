// The program started in the environments a player's machine may give it: no display, a GL
// driver that refuses the context, data files it cannot read for different reasons, a data
// folder it cannot use. Each ends with code 2 and a line that says what really failed.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace holdout::test;

namespace {

// The environment of this test with some names removed and some set.
std::vector<std::string> environmentWith(const std::vector<std::string>& unset, const std::vector<std::string>& set) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool dropped = false;
        for (const std::string& name : unset) dropped = dropped || entry.rfind(name + "=", 0) == 0;
        for (const std::string& kv : set) dropped = dropped || entry.rfind(kv.substr(0, kv.find('=') + 1), 0) == 0;
        if (!dropped) out.push_back(entry);
    }
    out.insert(out.end(), set.begin(), set.end());
    return out;
}

// Starts the program with `args` and `env`; as a player without special rights (a superuser
// becomes "nobody" first) when `asPlayer`. Waits for it.
ProgramRun launch(std::vector<std::string> args, std::vector<std::string> env, const std::filesystem::path& scratch,
                  bool asPlayer = false) {
    args.insert(args.begin(), HOLDOUT_PROGRAM);
    const std::vector<std::string> emulator = emulatorWords(); // a cross build's, before the program
    args.insert(args.begin(), emulator.begin(), emulator.end());
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string outFile = (scratch / "stdout.txt").string();
    const std::string errFile = (scratch / "stderr.txt").string();
    ProgramRun r;
    const pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(125);
        if (asPlayer && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) r.code = WEXITSTATUS(status);
    r.out = readWholeFile(outFile);
    r.errors = readWholeFile(errFile);
    return r;
}

class Launch : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / ("holdout-launch-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        ::chmod(dir.c_str(), 0755);
        ::chmod((dir / "data").c_str(), 0777); // a player's folder, whoever plays
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir / "assets" / "scenes", std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir, ec);
    }
    std::vector<std::string> data() const { return {"--data-dir", (dir / "data").string()}; }

    // The real data files, copied so that a case can spoil them.
    void copyAssets() const {
        const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        std::filesystem::create_directories(dir / "assets" / "scenes");
        std::filesystem::copy_file(std::filesystem::path(source) / "assets" / "weapons.json", dir / "assets" / "weapons.json");
        std::filesystem::copy_file(std::filesystem::path(source) / "assets" / "scenes" / "town.json",
                                   dir / "assets" / "scenes" / "town.json");
    }

    std::filesystem::path dir;
};

// No display at all: the video system would fall back to drawing nowhere and the game would run
// unseen until killed. A windowed launch says so instead; --headless is the way to run without.
TEST_F(Launch, AWindowedLaunchWithNoDisplayEndsWithCodeTwoAndSaysSo) {
    std::vector<std::string> args = {"--frames", "600"};
    for (const std::string& a : data()) args.push_back(a);
    const ProgramRun r = launch(args, environmentWith({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {}), dir);
    EXPECT_EQ(r.code, 2) << r.errors;
    EXPECT_NE(r.errors.find("holdout: cannot open a window: no display was found"), std::string::npos) << r.errors;
    EXPECT_NE(r.errors.find("--headless runs the game without one"), std::string::npos);
}

// A GL driver that refuses the context makes the display report an error, which Xlib's own
// handler would answer by ending the program with its own dump. The game's line comes instead.
TEST_F(Launch, ADisplayThatRefusesTheGlContextEndsWithTheGamesOwnLine) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (the tests run under Xvfb)";
    std::vector<std::string> args = {"--frames", "2"};
    for (const std::string& a : data()) args.push_back(a);
    // The X server refuses indirect contexts unless started to allow them.
    const ProgramRun r = launch(args, environmentWith({"SDL_VIDEODRIVER"}, {"LIBGL_ALWAYS_INDIRECT=1"}), dir);
    EXPECT_EQ(r.errors.find("X Error of failed request"), std::string::npos) << r.errors;
    if (r.code == 0) GTEST_SKIP() << "this display accepts indirect GL contexts";
    EXPECT_EQ(r.code, 2) << r.errors;
    EXPECT_NE(r.errors.find("holdout: cannot open a window: "), std::string::npos) << r.errors;
}

struct Unreadable {
    const char* name;
    bool asPlayer; // the permission bits must hold, so not as root
    void (*spoil)(const std::filesystem::path& scenes);
    const char* said; // after "town.json: "
};

// Each reason a data file cannot be read is named as itself.
TEST_F(Launch, ADataFileThatCannotBeReadIsBlamedForWhatReallyFailed) {
    const Unreadable cases[] = {
        {"no file", false, [](const std::filesystem::path& s) { std::filesystem::remove(s / "town.json"); },
         "no such file"},
        {"a loop of links", false,
         [](const std::filesystem::path& s) {
             std::filesystem::remove(s / "town.json");
             std::filesystem::create_symlink("loop", s / "town.json");
             std::filesystem::create_symlink("town.json", s / "loop");
         },
         "a loop of symbolic links"},
        {"a folder that cannot be read", true, [](const std::filesystem::path& s) { ::chmod(s.c_str(), 0); },
         "its folder cannot be read (Permission denied)"},
        {"a file that cannot be read", true, [](const std::filesystem::path& s) { ::chmod((s / "town.json").c_str(), 0); },
         "cannot be read (Permission denied)"},
        {"a folder in its place", false,
         [](const std::filesystem::path& s) {
             std::filesystem::remove(s / "town.json");
             std::filesystem::create_directory(s / "town.json");
         },
         "not a file"},
    };
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        std::filesystem::permissions(dir / "assets" / "scenes", std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir / "assets", ec);
        copyAssets();
        ::chmod((dir / "assets").c_str(), 0755);
        ::chmod((dir / "assets" / "scenes").c_str(), 0755);
        ::chmod((dir / "assets" / "scenes" / "town.json").c_str(), 0644);
        ::chmod((dir / "assets" / "weapons.json").c_str(), 0644);
        c.spoil(dir / "assets" / "scenes");
        std::vector<std::string> args = {"--headless", "--frames", "5", "--scene", "1", "--assets", (dir / "assets").string()};
        for (const std::string& a : data()) args.push_back(a);
        const ProgramRun r = launch(args, environmentWith({}, {}), dir, c.asPlayer);
        EXPECT_EQ(r.code, 2) << r.errors;
        const std::string said = (dir / "assets" / "scenes" / "town.json").string() + ": " + c.said;
        EXPECT_NE(r.errors.find(said), std::string::npos) << r.errors;
        if (std::string(c.said) != "no such file") {
            EXPECT_EQ(r.errors.find("no such file"), std::string::npos) << r.errors;
        }
    }
}

// A data folder that cannot hold the save is named at the start, not found out as failed saves.
TEST_F(Launch, ADataFolderThatCannotBeUsedIsNamedAtTheStart) {
    std::ofstream(dir / "a file") << "x";
    std::string longPath = (dir / "data").string();
    while (longPath.size() < 5000) longPath += "/" + std::string(200, 'd');
    struct Case {
        const char* name;
        std::string folder;
        const char* why;
    };
    const Case cases[] = {
        {"5,000 characters", longPath, "cannot be used: its path is too long"},
        {"a path through a file", (dir / "a file" / "saves").string(), "cannot be used: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun r = launch({"--headless", "--frames", "5", "--data-dir", c.folder}, environmentWith({}, {}), dir);
        EXPECT_EQ(r.code, 2) << r.errors;
        EXPECT_EQ(r.errors.rfind("holdout: the data folder ", 0), 0u) << r.errors;
        EXPECT_NE(r.errors.find(c.why), std::string::npos) << r.errors;
        EXPECT_EQ(r.errors.find("defend.abin"), std::string::npos) << "the save file is not blamed: " << r.errors;
        EXPECT_LT(r.errors.size(), 400u) << "the path is shortened";
    }
}

} // namespace
