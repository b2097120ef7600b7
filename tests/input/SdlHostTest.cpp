// The host system SDL offers, on this Linux machine: the program's folder is the test program's,
// no app data folder of its own (the XDG folders serve), files read whole, and a page handed to
// the system's opener with nothing left behind.
#include "platform/input/SdlHostSystem.h"
#include "platform/input/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace holdout;

namespace {

namespace fs = std::filesystem;

class SdlHost : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("holdout-sdlhost-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::unique_ptr<HostSystem> host = makeSdlHostSystem();
    fs::path dir;
};

TEST_F(SdlHost, NamesTheProgramsFolderAndLeavesTheDataFolderToXdgOnLinux) {
    EXPECT_EQ(host->programFolder(), fs::read_symlink("/proc/self/exe").parent_path());
    EXPECT_EQ(host->appDataFolder(), fs::path());
    EXPECT_FALSE(host->packagedAssets());
}

TEST_F(SdlHost, ReadsAFileWholeOrItsFirstBytesAndNothingForAMissingOne) {
    struct Case {
        const char* name;
        std::string content;
    };
    std::string large(100000, '\0');
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
    const Case cases[] = {{"empty", ""}, {"text", "{\"a\": 1}\n"}, {"binary, larger than a chunk", large}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "file";
        std::ofstream(file, std::ios::binary) << c.content;
        const std::optional<std::string> read = host->readFile(file);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, c.content);
        // No more than asked for: the first bytes, however large the file.
        const std::optional<std::string> start = host->readFileUpTo(file, 20000);
        ASSERT_TRUE(start);
        EXPECT_EQ(*start, c.content.substr(0, 20000));
    }
    EXPECT_FALSE(host->readFile(dir / "missing"));
}

// SDL hands the address to the system's opener (xdg-open on Linux, found on PATH); a stand-in
// notes what it was given. Every opener is collected: no zombie is left.
TEST_F(SdlHost, OpensAPageThroughTheSystemsOpenerAndLeavesNoChildBehind) {
    const fs::path seen = dir / "seen";
    {
        std::ofstream script(dir / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#:$1\" >> '" << seen.string() << "'\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    EXPECT_TRUE(host->openAddress("https://example.org/privacy?a=1&b=2"));
    std::vector<std::string> lines;
    for (int wait = 0; wait < 3000 && lines.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(seen);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    EXPECT_EQ(lines, std::vector<std::string>{"1:https://example.org/privacy?a=1&b=2"});
    // WNOWAIT only looks; the wait is for SDL to collect its opener, not a measure of speed.
    siginfo_t info{};
    int rc = 0;
    for (int wait = 0; wait < 3000; ++wait) {
        info = {};
        rc = ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT);
        if (rc != 0 && errno == ECHILD) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(rc, -1) << "a child is left: pid " << info.si_pid;
}

// Opening the window tells SDL the game turns only to landscape, before the window exists (a
// phone reads it then); it holds whether or not a display is there to open on.
TEST(WindowHints, OpeningTheWindowAsksForLandscapeOnly) {
    SDL_ResetHints();
    Window window;
    window.open(WindowOptions::offscreen(64, 64));
    const char* hint = SDL_GetHint(SDL_HINT_ORIENTATIONS);
    ASSERT_NE(hint, nullptr);
    EXPECT_STREQ(hint, "LandscapeLeft LandscapeRight");
    window.close();
}

} // namespace
