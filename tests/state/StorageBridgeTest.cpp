#include "DataDirFixture.h"
#include "Fields.h"
#include "NrbfBuilder.h"
#include "StreamCases.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "state/DeveloperKeys.h"
#include "state/PlayerdataStream.h"
#include "state/SaveSystem.h"
#include "state/SavedRanges.h"
#include "state/storagefunction.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace holdout;
using namespace holdout::test;

namespace {

class StorageBridge : public DataDirFixture {
protected:
    void SetUp() override {
        DataDirFixture::SetUp();
        storagefunction::sgtstorage = nullptr;
    }
    void TearDown() override {
        storagefunction::sgtstorage = nullptr;
        DataDirFixture::TearDown();
    }
    storagefunction& addBridge(const char* name) { return engine.createObject(name).addComponent<storagefunction>(); }

    std::optional<playerdata> fileRecord() const { return PlayerdataStream::read(readBytes(savePath())); }

    Engine engine;
};

TEST_F(StorageBridge, FirstInstanceRegistersAndASecondOneIsNeverUsed) {
    storagefunction& first = addBridge("storage");
    EXPECT_EQ(storagefunction::sgtstorage.get(), &first);
    LogCapture log;
    addBridge("storage again");
    EXPECT_EQ(log.count("more than one instance found"), 1);
    EXPECT_EQ(storagefunction::sgtstorage.get(), &first);

    // The next scene's bridge registers once the old one is gone with its scene.
    engine.destroy(first.object());
    engine.destroy(*engine.findObject("storage again"));
    EXPECT_FALSE(storagefunction::sgtstorage);
    storagefunction& next = addBridge("next scene");
    EXPECT_EQ(storagefunction::sgtstorage.get(), &next);
}

TEST_F(StorageBridge, FirstLoadKeepsTheDefaultsAndCreatesTheFile) {
    LogCapture log;
    addBridge("storage").LoadPlayer();
    EXPECT_TRUE(log.contains(LogLevel::Debug, "tidak ada data"));
    const auto written = fileRecord();
    ASSERT_TRUE(written);
    playerdata expected;
    NilaiPlayer defaults;
    applyFirstStartDefaults(defaults);
    expected.jam = defaults.jam;
    expected.healAmmount = 13;
    expected.zombieroaming = 10;
    expected.batasmobspawn = 5;
    expected.jumlahpelururifle = expected.maxholdrifle = 300;
    expected.jumlahpelurushotgun = expected.maxholdshotgun = 80;
    expected.health = 100.f;
    expected.maxcastingloottime = 4.f;
    expected.maxhealtime = 6.f;
    expected.areadengarzombie = 20.f;
    expected.jumlahpelurusniper = expected.maxholdsniper = 30;
    EXPECT_EQ(recordDifferences(*written, expected), "");
    EXPECT_EQ(nilaiplayer.health, 100.f);
}

TEST_F(StorageBridge, LoadingAPresentFileLeavesItsValuesInStateAndFile) {
    // A file from another writer: other member order, other library name, odd flag bytes.
    for (const StreamCase& c : acceptedStreams()) {
        SCOPED_TRACE(c.name);
        writeBytes(savePath(), c.bytes);
        resetNilaiPlayer();
        storagefunction bridge;
        bridge.LoadPlayer();
        const auto written = fileRecord();
        ASSERT_TRUE(written);
        // The case's numbers are patterns, partly beyond what a game reaches: they come back at
        // the nearest end of their range (SavedRangesTest has the cases one by one).
        const playerdata loaded = asLoaded(*c.expected);
        for (const RecordMember& m : kRecordMembers) {
            const uint32_t expected = m.fromBridge ? bitsOf(loaded, m.field) : 0u;
            EXPECT_EQ(bitsOf(*written, m.field), expected) << m.name;
        }
        EXPECT_EQ(nilaiplayer.health, SavedRanges::lowestHealth) << "the case's -12.5 is below any game's";
        EXPECT_EQ(nilaiplayer.point, loaded.point);
        EXPECT_FALSE(std::filesystem::exists(badPath()));
    }
    // Our own file comes back byte for byte.
    const auto ours = readBytes(savePath());
    storagefunction().LoadPlayer();
    EXPECT_EQ(readBytes(savePath()), ours);
}

TEST_F(StorageBridge, LoadingAnUnreadableFileKeepsItAndSavesAUsableOne) {
    const auto cases = refusedStreams();
    const auto missingMember = std::find_if(cases.begin(), cases.end(),
                                            [](const StreamCase& c) { return c.name == "bad-missing-member"; });
    ASSERT_NE(missingMember, cases.end());
    const std::vector<uint8_t> damaged = missingMember->bytes;
    writeBytes(savePath(), damaged);
    storagefunction bridge;
    bridge.LoadPlayer(); // fresh launch: the defaults are saved
    EXPECT_EQ(readBytes(badPath()), damaged);
    auto written = fileRecord();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->health, 100.f);
    EXPECT_EQ(written->jumlahpelururifle, 300);

    // Later in the launch the game in memory is what gets saved over a damaged file.
    nilaiplayer.point = 77;
    nilaiplayer.health = -4.f;
    writeBytes(savePath(), {0, 1, 2});
    bridge.LoadPlayer();
    written = fileRecord();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->point, 77);
    EXPECT_EQ(written->health, -4.f);
    // The second damaged file gets a name of its own; the first copy stays as it was.
    EXPECT_EQ(readBytes(badPath()), damaged);
    EXPECT_EQ(readBytes(badPath(2)), (std::vector<uint8_t>{0, 1, 2}));
}

TEST_F(StorageBridge, SaveStagesTheGlobalStateInTheBridge) {
    fillState(nilaiplayer, 1);
    storagefunction bridge;
    bridge.SavePlayer();
    EXPECT_EQ(bridge.point, nilaiplayer.point);
    EXPECT_EQ(bridge.weaponnow, nilaiplayer.weaponnow);
    EXPECT_EQ(bridge.lanjutan, nilaiplayer.lanjutan);
    EXPECT_EQ(bridge.lighteffect, nilaiplayer.lighteffect);
    EXPECT_EQ(bridge.hari, 0) << "unsaved names are never copied";
    EXPECT_FALSE(bridge.lose);
    EXPECT_EQ(fileRecord()->point, nilaiplayer.point);
}

TEST_F(StorageBridge, HoldingTSavesEveryFrameUntilReleased) {
    Input& input = engine.registerService<Input>();
    engine.registerService<DeveloperKeys>(true);
    addBridge("storage");
    nilaiplayer.health = 50.f;
    engine.frame(0.02f);
    EXPECT_FALSE(std::filesystem::exists(savePath())) << "no key, no save";

    input.keyDown(Key::T);
    for (const int point : {1, 2, 3}) {
        nilaiplayer.point = point;
        engine.frame(0.02f);
        ASSERT_TRUE(fileRecord());
        EXPECT_EQ(fileRecord()->point, point) << "held, so saved again this frame";
    }
    input.keyUp(Key::T);
    nilaiplayer.point = 4;
    engine.frame(0.02f);
    EXPECT_EQ(fileRecord()->point, 3);
    EXPECT_EQ(fileRecord()->health, 50.f);
}

// A player's keyboard must not write the save in the middle of a day: T acts only in a run
// started with the developer keys on (the program registers them off without --developer).
TEST_F(StorageBridge, TSavesNothingWithTheDeveloperKeysOff) {
    Input& input = engine.registerService<Input>();
    engine.registerService<DeveloperKeys>(false);
    addBridge("storage");
    input.keyDown(Key::T);
    engine.frame(0.02f);
    engine.frame(0.02f);
    EXPECT_FALSE(std::filesystem::exists(savePath()));
}

TEST_F(StorageBridge, PrivacyPageAddressIsASettingWithADefault) {
    ::unsetenv(privacypage::kAddressVariable);
    storagefunction plain;
    EXPECT_EQ(plain.privacyPolicyUrl, privacypage::kDefaultAddress);
    EXPECT_TRUE(Files::isOpenableUrl(plain.privacyPolicyUrl));

    ::setenv(privacypage::kAddressVariable, "https://example.org/holdout/privacy", 1);
    storagefunction configured;
    ::unsetenv(privacypage::kAddressVariable);
    EXPECT_EQ(configured.privacyPolicyUrl, "https://example.org/holdout/privacy");

    // klikterm hands the configured address to the browser opener, which refuses this one
    // without starting anything.
    configured.privacyPolicyUrl = "file:///etc/passwd";
    LogCapture log;
    configured.klikterm();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "refusing to open address: file:///etc/passwd"));
}

TEST_F(StorageBridge, OpeningThePrivacyPageLeavesNoProcessBehind) {
    // A stand-in for the browser opener: it notes the address it was given and quits.
    const std::filesystem::path opener = dir / "opener";
    const std::filesystem::path seen = dir / "seen";
    {
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s\\n' \"$#:$1\" >> '" << seen.string() << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    ::setenv(Files::urlOpenerVariable, opener.c_str(), 1);
    storagefunction bridge;
    bridge.privacyPolicyUrl = "https://example.org/privacy?a=1&b=2";
    constexpr int taps = 3;
    for (int i = 0; i < taps; ++i) bridge.klikterm();
    ::unsetenv(Files::urlOpenerVariable);

    // Every opener ran, with the address as its one argument...
    std::vector<std::string> lines;
    for (int wait = 0; wait < 2000 && lines.size() < taps; ++wait) {
        ::usleep(10000);
        std::ifstream in(seen);
        lines.clear();
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    EXPECT_EQ(lines, std::vector<std::string>(taps, "1:https://example.org/privacy?a=1&b=2"));
    // ...and each was collected once it quit: no zombie is left. WNOWAIT only looks, so the
    // test collects nothing itself. The wait is for the openers to end, not a measure of speed.
    siginfo_t info{};
    int rc = 0;
    for (int wait = 0; wait < 2000; ++wait) {
        info = {};
        rc = ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT);
        if (rc != 0 && errno == ECHILD) break;
        ::usleep(10000);
    }
    EXPECT_EQ(rc, -1) << "a child is left: pid " << info.si_pid;
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
