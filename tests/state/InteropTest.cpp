// Save files exchanged with .NET's own BinaryFormatter (Mono): the game's file must read there
// with every value intact, and a file BinaryFormatter writes must read here.
#include "DataDirFixture.h"
#include "Fields.h"
#include "state/PlayerdataStream.h"
#include "state/SaveSystem.h"

#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this; run() hands it on so that the child gets the
// test's environment.
extern char** environ;

using namespace holdout;
using namespace holdout::test;

namespace {

namespace fs = std::filesystem;

// posix_spawn does not search PATH, so run() needs the full path found here. Empty PATH entries
// are skipped, and an empty result means not found.
std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string d; std::getline(dirs, d, ':');)
        if (!d.empty() && ::access((fs::path(d) / name).c_str(), X_OK) == 0) return (fs::path(d) / name).string();
    return {};
}

struct ProgramRun {
    // Stays -1 if the program does not start, and is -1 too if a signal ends it, so neither passes
    // for success.
    int exitCode = -1;
    std::string out, err;
};

// Runs a program directly, no shell; its output goes through files in `dir`.
ProgramRun run(const std::vector<std::string>& argv, const fs::path& dir) {
    // With files instead of pipes, a child that prints a lot cannot block on a full pipe while the
    // parent sits in waitpid. Each run truncates the output of the one before.
    const fs::path outPath = dir / "peer.out", errPath = dir / "peer.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The pointers borrow from argv, which outlives the call, and the list must end in a null
    // pointer.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ProgramRun r;
    pid_t pid = 0;
    // The error number is the return value, not errno. On failure there is no child to wait for.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return r;
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream o(outPath), e(errPath);
    r.out.assign(std::istreambuf_iterator<char>(o), {});
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    return r;
}

// Compiles the C# peer into the test's own directory before each test and runs it under mono.
// Missing tools skip the test; an unset HOLDOUT_SOURCE_DIR or a failed compile fails it.
class DotNetPeer : public DataDirFixture {
protected:
    void SetUp() override {
        DataDirFixture::SetUp();
        mcs = findProgram("mcs");
        mono = findProgram("mono");
        if (mcs.empty() || mono.empty())
            GTEST_SKIP() << "mcs or mono not found: install the Debian packages mono-mcs and mono-runtime";
        const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        peer = dir / "Peer.exe";
        const ProgramRun built =
            run({mcs, "-nologo", "-out:" + peer.string(), (fs::path(source) / "tests/state/peer/Peer.cs").string()}, dir);
        ASSERT_EQ(built.exitCode, 0) << built.out << built.err;
    }

    // What BinaryFormatter read from `file`, by member name.
    std::map<std::string, uint32_t> peerRead(const fs::path& file) {
        // Each line is a name and the value's 32 bits as a decimal number, so floats cross without
        // rounding: 100.0f arrives as 1120403456. Lines without "=" are ignored.
        const ProgramRun r = run({mono, peer.string(), "read", file.string()}, dir);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::map<std::string, uint32_t> members;
        std::stringstream lines(r.out);
        for (std::string line; std::getline(lines, line);)
            if (const auto eq = line.find('='); eq != std::string::npos)
                members[line.substr(0, eq)] = static_cast<uint32_t>(std::stoul(line.substr(eq + 1)));
        return members;
    }

    // Values travel as unsigned bits, so an int of -1 is passed as 4294967295. A failed ASSERT
    // leaves only this helper; the test body carries on.
    void peerWrite(const fs::path& file, const playerdata& r) {
        std::vector<std::string> argv{mono, peer.string(), "write", file.string()};
        for (const RecordMember& m : kRecordMembers)
            argv.push_back(std::string(m.name) + "=" + std::to_string(bitsOf(r, m.field)));
        const ProgramRun w = run(argv, dir);
        ASSERT_EQ(w.exitCode, 0) << w.err;
    }

    // Salts 1 and 2 differ in parity, so each flag is tried both true and false.
    static std::vector<playerdata> records() {
        playerdata a, b;
        fillRecord(a, 1);
        fillRecord(b, 2);
        return {extremeRecord(), a, b};
    }

    std::string mcs, mono;
    fs::path peer;
};

TEST_F(DotNetPeer, BinaryFormatterReadsWhatTheGameWrites) {
    for (const playerdata& r : records()) {
        writeBytes(dir / "game.abin", PlayerdataStream::write(r));
        const auto seen = peerRead(dir / "game.abin");
        // The lookups below catch a missing member; the count catches an extra one.
        ASSERT_EQ(seen.size(), kRecordMembers.size());
        for (const RecordMember& m : kRecordMembers) {
            ASSERT_TRUE(seen.count(std::string(m.name))) << m.name;
            EXPECT_EQ(seen.at(std::string(m.name)), bitsOf(r, m.field)) << m.name;
        }
    }
}

TEST_F(DotNetPeer, TheGameReadsWhatBinaryFormatterWrites) {
    for (const playerdata& r : records()) {
        peerWrite(savePath(), r);
        const auto bytes = readBytes(savePath());
        // Reading the bytes directly first tells a fault in the stream reader from one in the save
        // handling.
        const auto direct = PlayerdataStream::read(bytes);
        ASSERT_TRUE(direct) << bytes.size() << " bytes from BinaryFormatter not read";
        EXPECT_EQ(recordDifferences(r, *direct), "");
        // And as the save file itself.
        const auto loaded = SaveSystem::loadplayer();
        ASSERT_TRUE(loaded);
        // Compared with r itself, not asLoaded(r): the returned record must hold the stored
        // values, even those outside their ranges.
        EXPECT_EQ(recordDifferences(r, *loaded), "");
    }
    // A copy here would mean that a file from BinaryFormatter had been set aside as damaged.
    EXPECT_FALSE(fs::exists(badPath()));
}

} // namespace
