#include "DataDirFixture.h"
#include "Fields.h"
#include "StderrCapture.h"
#include "StreamCases.h"
#include "platform/core/Log.h"
#include "state/PlayerdataStream.h"
#include "state/SaveSystem.h"
#include "state/SavedFields.h"
#include "state/storagefunction.h"

#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace holdout;
using namespace holdout::test;

namespace {

class SaveFile : public DataDirFixture {
protected:
    // Saves the current global state the way every caller does: through a bridge.
    bool saveState() {
        copySavedFields(nilaiplayer, bridge);
        return SaveSystem::SavePlayer(bridge);
    }

    NilaiPlayer firstStart() const {
        NilaiPlayer s;
        applyFirstStartDefaults(s);
        return s;
    }

    static std::string stateDifferences(const NilaiPlayer& a, const NilaiPlayer& b, bool savedOnly) {
        std::string out;
        for (const StateField& f : kStateFields)
            if ((f.saved || !savedOnly) && bitsOf(a, f.field) != bitsOf(b, f.field)) out += std::string(f.name) + " ";
        return out;
    }

    storagefunction bridge; // used as a plain object: SaveSystem only reads its fields
};

TEST_F(SaveFile, FirstStartFillsTheDefaultsAndWritesNothing) {
    LogCapture log;
    EXPECT_FALSE(SaveSystem::loadplayer());
    EXPECT_EQ(stateDifferences(nilaiplayer, firstStart(), false), "");
    EXPECT_TRUE(loadedThisLaunch());
    EXPECT_TRUE(log.contains(LogLevel::Debug, "tidak ada data"));
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"defend.abin.lock"})) << "only the lock of the folder";
    EXPECT_EQ(SaveSystem::savePath(), dir.string() + "/defend.abin");
}

TEST_F(SaveFile, UnsavedMembersAreAlwaysWrittenAsZero) {
    for (const int salt : {1, 2}) {
        fillState(nilaiplayer, salt);
        // The bridge's own copies of the unsaved names hold something too; none may leak.
        bridge.hari = 9;
        bridge.inputanx = bridge.inputany = 3.5f;
        bridge.dekatloot = bridge.dekatpintumarkas = bridge.coba = bridge.adaambilmakanan = bridge.lose = true;
        bridge.suaratembak = bridge.infiniteammo = bridge.sudahprep = bridge.lagitembak = true;
        ASSERT_TRUE(saveState());
        const auto written = PlayerdataStream::read(readBytes(savePath()));
        ASSERT_TRUE(written);
        for (const RecordMember& m : kRecordMembers) {
            if (!m.fromBridge) {
                EXPECT_EQ(bitsOf(*written, m.field), 0u) << m.name;
                continue;
            }
            const auto state = std::find_if(kStateFields.begin(), kStateFields.end(),
                                            [&](const StateField& f) { return f.name == m.name; });
            ASSERT_NE(state, kStateFields.end()) << m.name;
            EXPECT_EQ(bitsOf(*written, m.field), bitsOf(nilaiplayer, state->field)) << m.name;
        }
    }
}

TEST_F(SaveFile, SavedValuesComeBackBitForBit) {
    for (const int salt : {0, 1, 2, 3}) {
        SCOPED_TRACE(salt);
        if (salt == 0) fillStateExtremes(nilaiplayer);
        else fillState(nilaiplayer, salt);
        const NilaiPlayer saved = nilaiplayer;
        ASSERT_TRUE(saveState());
        resetNilaiPlayer();
        // The reader hands back what the file holds; bringing values into range is the load's
        // business (SavedRangesTest).
        const std::optional<playerdata> record = SaveSystem::loadplayer();
        ASSERT_TRUE(record);
        NilaiPlayer read;
        copySavedFields(*record, read);
        EXPECT_EQ(stateDifferences(read, saved, true), "");

        resetNilaiPlayer();
        bridge.LoadPlayer();
        for (const StateField& f : kStateFields) {
            if (!f.saved) {
                EXPECT_EQ(bitsOf(nilaiplayer, f.field), 0u) << f.name << " must not come from the file";
            }
        }
        EXPECT_TRUE(loadedThisLaunch());
    }
}

TEST_F(SaveFile, UnreadableFileIsKeptAndAFreshLaunchStartsFromDefaults) {
    for (const StreamCase& c : refusedStreams()) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(badPath());
        writeBytes(savePath(), c.bytes);
        resetNilaiPlayer();
        LogCapture log;
        EXPECT_FALSE(SaveSystem::loadplayer());
        EXPECT_EQ(readBytes(badPath()), c.bytes) << "the unreadable file must be kept as it was";
        EXPECT_EQ(stateDifferences(nilaiplayer, firstStart(), false), "") << "zeros are no game to start from";
        EXPECT_TRUE(loadedThisLaunch());
        EXPECT_TRUE(warnedAbout(log, "defend.abin.bad"));
        EXPECT_FALSE(log.contains("tidak ada data"));

        // Later in the launch the state is a real game: it stays as it is.
        fillState(nilaiplayer, 2);
        const NilaiPlayer playing = nilaiplayer;
        EXPECT_FALSE(SaveSystem::loadplayer());
        EXPECT_EQ(stateDifferences(nilaiplayer, playing, false), "");
    }
}

TEST_F(SaveFile, LeftoversOfEarlierSavesBlockNothing) {
    fillState(nilaiplayer, 1);
    ASSERT_TRUE(saveState());
    const auto saved = readBytes(savePath());
    SaveSystem::closeFolder(); // the launch that left them behind ends
    // Left by saves cut short, by older versions of the game, or made by hand.
    writeBytes(dir / "defend.abin.tmp", {1, 2, 3});
    writeBytes(dir / "defend.abin.tmp.Xy12Zq", {4, 5});
    std::filesystem::create_directory(dir / "defend.abin.tmp.dir");
    std::filesystem::create_directories(dir / "defend.abin.tmp.AbCdEf/inside");
    resetNilaiPlayer();
    const auto record = SaveSystem::loadplayer();
    ASSERT_TRUE(record);
    EXPECT_EQ(PlayerdataStream::write(*record), saved);
    fillState(nilaiplayer, 2);
    ASSERT_TRUE(saveState());
    EXPECT_EQ(SaveSystem::lastProblem(), std::nullopt);
    // Stale temporary files go; directories are nobody's to remove.
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"defend.abin", "defend.abin.lock", "defend.abin.tmp.AbCdEf",
                                                      "defend.abin.tmp.dir"}));
}

TEST_F(SaveFile, ADirectoryWhereTheOldTemporaryFileWasDoesNotStopSaving) {
    std::filesystem::create_directory(dir / "defend.abin.tmp");
    for (const int salt : {1, 2, 3}) {
        fillState(nilaiplayer, salt);
        EXPECT_TRUE(saveState()) << SaveSystem::lastProblem().value_or("");
        const auto written = PlayerdataStream::read(readBytes(savePath()));
        ASSERT_TRUE(written);
        EXPECT_EQ(written->point, nilaiplayer.point);
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "defend.abin.tmp"));
}

// Ways a save can fail. `apply` returns false when the obstacle cannot be built here.
struct Obstacle {
    const char* name;
    std::function<bool(const std::filesystem::path& dir)> apply;
    std::function<void(const std::filesystem::path& dir)> remove;
    const char* reason; // what the player is told, in part
};

TEST_F(SaveFile, AFailedSaveKeepsThePreviousFileAndTellsThePlayerUntilASaveSucceeds) {
    const Obstacle obstacles[] = {
        {"the disk fills up during the write",
         [](const auto&) {
             // A file size limit fails the write part-way, as a full disk does.
             std::signal(SIGXFSZ, SIG_IGN);
             const rlimit small{100, RLIM_INFINITY};
             return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
         },
         [](const auto&) {
             const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
             ::setrlimit(RLIMIT_FSIZE, &none);
             std::signal(SIGXFSZ, SIG_DFL);
         },
         "cannot write the save (File too large)"},
        {"the directory is read-only",
         [](const auto& d) {
             std::filesystem::permissions(d, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
             return ::access(d.c_str(), W_OK) != 0; // a superuser writes anyway
         },
         [](const auto& d) { std::filesystem::permissions(d, std::filesystem::perms::owner_all); },
         "cannot create a file in the save folder (Permission denied)"},
    };
    int built = 0;
    for (const Obstacle& o : obstacles) {
        SCOPED_TRACE(o.name);
        fillState(nilaiplayer, 1);
        ASSERT_TRUE(saveState());
        const auto previous = readBytes(savePath());

        fillState(nilaiplayer, 2);
        const bool applied = o.apply(dir);
        // The main menu switches the logger off; the player must hear of it all the same.
        Log::setEnabled(false);
        StderrCapture err;
        const bool saved = applied && saveState();
        const bool savedAgain = applied && saveState();
        const std::string told = err.text();
        Log::setEnabled(true);
        o.remove(dir);
        if (!applied) continue;
        ++built;
        EXPECT_FALSE(saved);
        EXPECT_FALSE(savedAgain);
        EXPECT_NE(told.find("the game could not be saved to " + savePath().string() + ": " + o.reason), std::string::npos)
            << told;
        EXPECT_NE(told.find(o.reason, told.find('\n')), std::string::npos) << "every failure is told: " << told;
        EXPECT_EQ(SaveSystem::lastProblem(), o.reason);
        EXPECT_EQ(readBytes(savePath()), previous);
        EXPECT_EQ(filesInDir(), (std::vector<std::string>{"defend.abin", "defend.abin.lock"})) << "no half-written file";

        // Once the obstacle is gone saving works again, and the problem is over.
        EXPECT_TRUE(saveState());
        EXPECT_NE(readBytes(savePath()), previous);
        EXPECT_EQ(SaveSystem::lastProblem(), std::nullopt);
    }
    EXPECT_GE(built, 1);
}

TEST_F(SaveFile, EveryUnreadableSaveIsKeptUnderANameOfItsOwn) {
    // The player's own file with a kept copy's name, and a link that must not be followed.
    writeBytes(badPath(3), {9, 9, 9});
    std::filesystem::create_symlink(dir / "elsewhere", badPath(4));
    const std::vector<std::vector<uint8_t>> damaged = {{1}, {2, 2}, {3, 3, 3}, {4, 4, 4, 4}};
    for (const auto& bytes : damaged) {
        writeBytes(savePath(), bytes);
        LogCapture log;
        EXPECT_FALSE(SaveSystem::loadplayer());
        fillState(nilaiplayer, 1);
        ASSERT_TRUE(saveState()) << "a kept file is no reason to stop saving";
    }
    EXPECT_EQ(readBytes(badPath(1)), damaged[0]);
    EXPECT_EQ(readBytes(badPath(2)), damaged[1]);
    EXPECT_EQ(readBytes(badPath(3)), (std::vector<uint8_t>{9, 9, 9}));
    EXPECT_TRUE(std::filesystem::is_symlink(badPath(4)));
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
    EXPECT_EQ(readBytes(badPath(5)), damaged[2]);
    EXPECT_EQ(readBytes(badPath(6)), damaged[3]);
}

} // namespace
