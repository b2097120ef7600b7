// A save file is outside input: a valid one may hold any number. What a load makes of numbers
// the game's rules never reach, and of those at the very ends of their ranges.
#include "DataDirFixture.h"
#include "Fields.h"
#include "StderrCapture.h"
#include "state/PlayerdataStream.h"
#include "state/SaveSystem.h"
#include "state/SavedFields.h"
#include "state/storagefunction.h"

#include <cmath>
#include <limits>
#include <sys/file.h>

using namespace holdout;
using namespace holdout::test;

namespace {

constexpr double kIntMax = std::numeric_limits<int32_t>::max();
constexpr double kIntMin = std::numeric_limits<int32_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

class SavedValues : public DataDirFixture {
protected:
    // A first start's save with one member changed.
    static playerdata firstStartWith(std::string_view member, double value) {
        NilaiPlayer defaults;
        applyFirstStartDefaults(defaults);
        playerdata r;
        copySavedFields(defaults, r);
        set(r, member, value);
        return r;
    }
    static void set(playerdata& r, std::string_view member, double value) {
        const FieldOf<playerdata>& field = recordMember(member).field;
        if (auto* p = std::get_if<int32_t playerdata::*>(&field)) r.**p = static_cast<int32_t>(value);
        else r.*std::get<float playerdata::*>(field) = static_cast<float>(value);
    }
    static double get(const playerdata& r, std::string_view member) {
        const FieldOf<playerdata>& field = recordMember(member).field;
        if (auto* p = std::get_if<int32_t playerdata::*>(&field)) return r.**p;
        return r.*std::get<float playerdata::*>(field);
    }
    // The member as the global state holds it after the load.
    static double inPlay(std::string_view member) {
        playerdata now;
        copySavedFields(nilaiplayer, now);
        return get(now, member);
    }
    // Lines of the load's warning, "the saved <name> (...", in what was written.
    static int warningsIn(const std::string& told) {
        int n = 0;
        for (size_t at = told.find("the saved "); at != std::string::npos; at = told.find("the saved ", at + 1)) ++n;
        return n;
    }
    // A new launch loads the file through the storage bridge, as every scene does.
    std::string loadLikeAScene() {
        SaveSystem::closeFolder();
        resetNilaiPlayer();
        StderrCapture err;
        storagefunction().LoadPlayer();
        return err.text();
    }
};

struct Beyond {
    const char* member;
    double inFile;
    double played; // what play goes on with, and what the next save holds
};

TEST_F(SavedValues, ANumberNoGameReachesIsTakenAtTheNearestEndAndNamedOnce) {
    const Beyond cases[] = {
        // Days with no phase of the day at all.
        {"jam", 0, 1},
        {"jam", -2, 1},
        {"jam", 4, 3},
        {"jam", kIntMin, 1},
        // A roaming trigger or an ambush that would place zombies for ever, and sums that overflow.
        {"zombieroaming", 200000, 100},
        {"zombieroaming", kIntMax, 100},
        {"zombieroaming", -3, 0},
        {"batasmobspawn", kIntMax, 30},
        {"batasmobspawn", 31, 30},
        {"batasmobspawn", -1, 0},
        {"jumlahmedkit", -1, 0},
        {"jumlahmedkit", 7, 6},
        {"daysurvive", kIntMax, 1e9},
        {"daysurvive", -1, 0},
        {"killcount", kIntMax, 1e9},
        {"point", kIntMin, 0},
        {"point", kIntMax, 1e9},
        {"jumlahpelururifle", -5, 0},
        {"jumlahpelururifle", kIntMax, 10499},
        {"jumlahpelurushotgun", kIntMax, 10499},
        {"jumlahpelurusniper", kIntMin, 0},
        {"health", 250, 100},
        {"health", -1000, -9},
        {"health", kNaN, -9},
        {"health", kInf, 100},
        {"health", -kInf, -9},
        // Values every day start sets: from the tuning's accepted ranges, or its one value.
        {"healAmmount", 0, 13},
        {"healAmmount", kIntMax, 13},
        {"maxcastingloottime", 0, 0.1f},
        {"maxcastingloottime", kNaN, 0.1f},
        {"maxhealtime", 1e30, 60},
        {"areadengarzombie", -20, 0},
        {"areadengarzombie", kInf, 500},
        // Limits nothing changes: only one value is reachable.
        {"maxholdrifle", 0, 300},
        {"maxholdshotgun", -80, 80},
        {"maxholdsniper", 31, 30},
        {"mwammonow", 5, 0},
        {"mwammocarrynow", -5, 0},
    };
    for (const Beyond& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.member << " " << c.inFile);
        writeBytes(savePath(), PlayerdataStream::write(firstStartWith(c.member, c.inFile)));
        const std::string told = loadLikeAScene();
        EXPECT_EQ(inPlay(c.member), c.played);
        const std::optional<playerdata> saved = PlayerdataStream::read(readBytes(savePath()));
        ASSERT_TRUE(saved);
        EXPECT_EQ(get(*saved, c.member), c.played) << "the load's own save writes what is played";
        EXPECT_EQ(warningsIn(told), 1) << told;
        EXPECT_NE(told.find("the saved " + std::string(c.member) + " ("), std::string::npos) << told;
        const playerdata untouched = firstStartWith(c.member, c.played);
        for (const SavedRange& other : kSavedRanges)
            EXPECT_EQ(inPlay(other.name), get(untouched, other.name)) << other.name << ": the file's own value";
    }
}

TEST_F(SavedValues, EveryEndOfEveryRangeLoadsAsItIsAndSilently) {
    for (const bool high : {false, true}) {
        SCOPED_TRACE(high ? "high ends" : "low ends");
        playerdata r = firstStartWith("jam", 1);
        for (const SavedRange& range : kSavedRanges) set(r, range.name, high ? range.high : range.low);
        const std::vector<uint8_t> bytes = PlayerdataStream::write(r);
        writeBytes(savePath(), bytes);
        const std::string told = loadLikeAScene();
        EXPECT_EQ(warningsIn(told), 0) << told;
        for (const SavedRange& range : kSavedRanges) EXPECT_EQ(inPlay(range.name), high ? range.high : range.low) << range.name;
        EXPECT_EQ(readBytes(savePath()), bytes) << "written back byte for byte";
    }
    // A game under way, and negative zero health: nothing to say either. A main weapon index
    // beyond the list is the town's and the shop's to check against their lists.
    playerdata midGame = firstStartWith("health", -0.0);
    midGame.jam = 2;
    midGame.daysurvive = 12;
    midGame.zombieroaming = 46;
    midGame.batasmobspawn = 17;
    midGame.killcount = 230;
    midGame.point = 1200;
    midGame.jumlahpelururifle = 57;
    midGame.weaponnow = 7;
    writeBytes(savePath(), PlayerdataStream::write(midGame));
    EXPECT_EQ(warningsIn(loadLikeAScene()), 0);
    EXPECT_EQ(nilaiplayer.zombieroaming, 46);
    EXPECT_EQ(nilaiplayer.killcount, 230);
    EXPECT_EQ(nilaiplayer.weaponnow, 7);
}

// Just beyond each end: one line for each number, naming it, and the end played with.
TEST_F(SavedValues, OneStepBeyondEitherEndOfAnyRangeIsCaught) {
    for (const SavedRange& range : kSavedRanges) {
        const bool isFloat = std::holds_alternative<float playerdata::*>(recordMember(range.name).field);
        const double step = isFloat ? 0.5 : 1;
        for (const bool high : {false, true}) {
            SCOPED_TRACE(::testing::Message() << range.name << (high ? " above" : " below"));
            const double end = high ? range.high : range.low;
            writeBytes(savePath(), PlayerdataStream::write(firstStartWith(range.name, high ? end + step : end - step)));
            const std::string told = loadLikeAScene();
            EXPECT_EQ(inPlay(range.name), end);
            EXPECT_EQ(warningsIn(told), 1) << told;
            EXPECT_NE(told.find("the saved " + std::string(range.name) + " ("), std::string::npos) << told;
        }
    }
}

// A game that may not write (another holds the folder) plays the safe values and leaves the
// file exactly as it found it: the next launch that may save is the one to replace it.
TEST_F(SavedValues, TheFileKeepsItsBytesUntilAGameSavesOverIt) {
    playerdata wild = firstStartWith("zombieroaming", kIntMax);
    wild.jam = -2;
    wild.jumlahmedkit = -4;
    const std::vector<uint8_t> bytes = PlayerdataStream::write(wild);
    writeBytes(savePath(), bytes);
    const int other = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    const std::string told = loadLikeAScene();
    EXPECT_EQ(nilaiplayer.zombieroaming, 100);
    EXPECT_EQ(nilaiplayer.jam, 1);
    EXPECT_EQ(nilaiplayer.jumlahmedkit, 0);
    EXPECT_EQ(warningsIn(told), 3) << told;
    EXPECT_EQ(readBytes(savePath()), bytes);
    // The reader itself hands back the file's own values.
    const std::optional<playerdata> record = SaveSystem::loadplayer();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->zombieroaming, std::numeric_limits<int32_t>::max());

    ::close(other);
    loadLikeAScene();
    EXPECT_EQ(PlayerdataStream::read(readBytes(savePath()))->zombieroaming, 100);
}

} // namespace
