// The save folder as more than one game meets it, and save files the game must leave alone.
#include "DataDirFixture.h"
#include "Fields.h"
#include "StderrCapture.h"
#include "state/PlayerdataStream.h"
#include "state/SaveSystem.h"
#include "state/SavedFields.h"
#include "state/storagefunction.h"

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <map>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace holdout;
using namespace holdout::test;

namespace {

class SaveFolder : public DataDirFixture {
protected:
    bool saveState() {
        copySavedFields(nilaiplayer, bridge);
        return SaveSystem::SavePlayer(bridge);
    }
    static NilaiPlayer firstStart() {
        NilaiPlayer s;
        applyFirstStartDefaults(s);
        return s;
    }
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const std::string& n : filesInDir())
            if (n.find(".bad") != std::string::npos || n.find(".tmp") != std::string::npos) names.push_back(n);
        return names;
    }

    storagefunction bridge; // a plain object: SaveSystem only reads its fields
};

// Another game's hold on the folder, taken the way a game takes it.
class OtherGame {
public:
    explicit OtherGame(const std::filesystem::path& lock)
        : fd_(::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {}
    ~OtherGame() { quit(); }
    OtherGame(const OtherGame&) = delete;
    OtherGame& operator=(const OtherGame&) = delete;

    // Whether it got the folder.
    bool take() const { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }
    void quit() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// A child process's answers, "key=value" lines on a pipe.
using Report = std::map<std::string, std::string>;

// Runs `body` as another program would: in a child process with a launch of its own. Its report
// and exit status come back; the child never returns into the test.
struct ChildRun {
    Report report;
    int status = -1;
};
ChildRun runInChild(const std::function<Report()>& body) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        SaveSystem::closeFolder(); // what the parent held is the parent's
        std::ostringstream text;
        for (const auto& [key, value] : body()) text << key << '=' << value << '\n';
        const std::string s = text.str();
        const bool sent = ::write(out[1], s.data(), s.size()) == static_cast<ssize_t>(s.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(out[1]);
    ChildRun run;
    std::string text;
    char chunk[512];
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (const size_t eq = line.find('='); eq != std::string::npos) run.report[line.substr(0, eq)] = line.substr(eq + 1);
    return run;
}

TEST_F(SaveFolder, TheFirstGameHoldsTheFolderForItsWholeLaunch) {
    EXPECT_FALSE(SaveSystem::loadplayer()); // a first start: the folder is taken here
    OtherGame other(lockPath());
    EXPECT_FALSE(other.take());
    for (const int salt : {1, 2}) {
        fillState(nilaiplayer, salt);
        EXPECT_TRUE(saveState());
        EXPECT_EQ(PlayerdataStream::read(readBytes(savePath()))->point, nilaiplayer.point);
    }
    EXPECT_EQ(SaveSystem::lastProblem(), std::nullopt);
}

TEST_F(SaveFolder, ASecondGameReadsTheSaveButNeverWritesIt) {
    fillState(nilaiplayer, 1);
    ASSERT_TRUE(saveState());
    const auto saved = readBytes(savePath());
    SaveSystem::closeFolder(); // this launch ends; another game starts and holds the folder
    OtherGame other(lockPath());
    ASSERT_TRUE(other.take());

    resetNilaiPlayer();
    StderrCapture err;
    const auto record = SaveSystem::loadplayer();
    ASSERT_TRUE(record) << "reading cannot harm the other game";
    EXPECT_EQ(PlayerdataStream::write(*record), saved);
    EXPECT_EQ(SaveSystem::lastProblem(), "another game is using the save folder");
    fillState(nilaiplayer, 2);
    EXPECT_FALSE(saveState());
    EXPECT_EQ(readBytes(savePath()), saved);
    EXPECT_TRUE(err.contains("in use by another game"));
    EXPECT_TRUE(err.contains("another game is using the save folder; the previous save is kept"));

    // Not even once the other game has quit: what this one holds may be older than its save.
    other.quit();
    EXPECT_FALSE(saveState());
    EXPECT_EQ(readBytes(savePath()), saved);
    EXPECT_EQ(SaveSystem::lastProblem(), "another game is using the save folder");

    // The next launch has the folder to itself.
    SaveSystem::closeFolder();
    EXPECT_TRUE(saveState());
    EXPECT_EQ(SaveSystem::lastProblem(), std::nullopt);
}

TEST_F(SaveFolder, GamesStartedTogetherInSeveralProcessesLeaveOneWholeSave) {
    // Every game takes the folder at its first save, says whether it got it, and keeps it until
    // the test lets it end. The holder goes on saving while the test reads the file.
    int ready[2], start[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(start), 0);
    constexpr int games = 4;
    constexpr int saves = 200;
    std::vector<pid_t> pids;
    for (int g = 0; g < games; ++g) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            ::close(start[1]);
            SaveSystem::closeFolder();
            fillState(nilaiplayer, g + 1);
            const bool holder = saveState();
            const char answer = holder ? 'w' : SaveSystem::lastProblem() == SaveSystem::folderInUse ? 'r' : '?';
            bool allSaved = true;
            if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
            for (int i = 0; holder && i < saves; ++i) {
                nilaiplayer.point = i;
                allSaved = saveState() && allSaved;
            }
            char c;
            while (::read(start[0], &c, 1) > 0) {
            }
            const bool refusedStill = holder || !saveState();
            ::_exit(allSaved && refusedStill ? 0 : 1);
        }
        pids.push_back(pid);
    }
    ::close(ready[1]);
    ::close(start[0]);
    std::string answers;
    for (char c; answers.size() < static_cast<size_t>(games) && ::read(ready[0], &c, 1) == 1;) answers += c;
    ::close(ready[0]);

    // Whenever it is read, the file is one whole save.
    int whole = 0;
    for (int i = 0; i < 2 * saves; ++i) whole += PlayerdataStream::read(readBytes(savePath())).has_value();
    ::close(start[1]);
    for (const pid_t pid : pids) {
        int status = -1;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game saved or was refused wrongly";
    }
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, std::string(games - 1, 'r') + "w") << "one game holds the folder, the others are told";
    EXPECT_EQ(whole, 2 * saves);
    const auto last = PlayerdataStream::read(readBytes(savePath()));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->point, saves - 1);
    EXPECT_EQ(leftovers(), std::vector<std::string>{});

    // They have all quit: the next game has the folder.
    fillState(nilaiplayer, 9);
    EXPECT_TRUE(saveState());
}

// Runs `body` in a child process as a player without special rights: a superuser first gives
// root up for "nobody", for whom the file permissions then hold as they do for anyone. The
// folder is opened to everyone so that only the files made for the case stand in the way.
ChildRun runAsPlayer(const std::filesystem::path& dir, const std::function<Report()>& body) {
    ::chmod(dir.c_str(), 0777);
    ChildRun run = runInChild([&]() -> Report {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return {{"skip", "cannot drop root"}};
        return body();
    });
    ::chmod(dir.c_str(), 0700);
    return run;
}

// Lock files that cannot be taken: whatever stands at the lock's name, the game reads the
// save, writes nothing, and says why, as when another game holds the folder. Two games meeting
// such a folder can therefore never both save over each other.
struct Unlockable {
    const char* name;
    std::function<bool(const std::filesystem::path& lock)> make;
    const char* why;
};

TEST_F(SaveFolder, ALockThatCannotBeTakenForAnyReasonStopsSavingAndSaysWhy) {
    namespace fs = std::filesystem;
    const fs::path elsewhere = dir / "elsewhere";
    const Unlockable cases[] = {
        {"a directory", [](const fs::path& l) { return fs::create_directory(l); },
         "defend.abin.lock is not a regular file"},
        {"a dangling link", [&](const fs::path& l) { return ::symlink(elsewhere.c_str(), l.c_str()) == 0; },
         "defend.abin.lock is a symbolic link"},
        {"a link to a file",
         [&](const fs::path& l) {
             writeBytes(elsewhere, {});
             return ::symlink(elsewhere.c_str(), l.c_str()) == 0;
         },
         "defend.abin.lock is a symbolic link"},
        {"a FIFO", [](const fs::path& l) { return ::mkfifo(l.c_str(), 0600) == 0; },
         "defend.abin.lock is not a regular file"},
    };
    for (const Unlockable& c : cases) {
        SCOPED_TRACE(c.name);
        SaveSystem::closeFolder();
        fs::remove_all(lockPath());
        fs::remove_all(elsewhere);
        fillState(nilaiplayer, 1);
        ASSERT_TRUE(saveState());
        const auto saved = readBytes(savePath());
        SaveSystem::closeFolder(); // that launch ends; something takes the lock's name
        fs::remove(lockPath());
        ASSERT_TRUE(c.make(lockPath()));

        resetNilaiPlayer();
        StderrCapture err;
        const auto record = SaveSystem::loadplayer();
        ASSERT_TRUE(record) << "reading harms nobody";
        EXPECT_EQ(PlayerdataStream::write(*record), saved);
        const std::string reason = std::string("the save folder cannot be locked (") + c.why + ")";
        EXPECT_EQ(SaveSystem::lastProblem(), reason);
        fillState(nilaiplayer, 2);
        EXPECT_FALSE(saveState());
        EXPECT_FALSE(saveState());
        EXPECT_EQ(SaveSystem::lastProblem(), reason);
        EXPECT_EQ(readBytes(savePath()), saved);
        EXPECT_TRUE(err.contains("the save folder " + dir.string() + " cannot be locked: " + c.why + "; this game saves nothing"))
            << err.text();
        EXPECT_TRUE(err.contains("the game could not be saved to " + savePath().string() + ": " + reason)) << err.text();
        EXPECT_FALSE(fs::exists(elsewhere) && fs::file_size(elsewhere) > 0) << "nothing written through a link";
        EXPECT_TRUE(fs::exists(fs::symlink_status(lockPath()))) << "left where it is";

        // Once it is gone, the next launch has the folder.
        fs::remove_all(lockPath());
        SaveSystem::closeFolder();
        EXPECT_TRUE(saveState());
        EXPECT_EQ(SaveSystem::lastProblem(), std::nullopt);
    }
}

// A lock file the player may not even read (left by another user, or with no permissions).
TEST_F(SaveFolder, ALockFileThatCannotBeOpenedStopsSaving) {
    fillState(nilaiplayer, 1);
    ASSERT_TRUE(saveState());
    const auto saved = readBytes(savePath());
    SaveSystem::closeFolder();
    ::chmod(savePath().c_str(), 0644); // the save itself is readable to the player
    ::chmod(lockPath().c_str(), 0);
    const ChildRun child = runAsPlayer(dir, [&]() -> Report {
        if (::access(lockPath().c_str(), R_OK) == 0) return {{"skip", "the lock file is still readable"}};
        StderrCapture err;
        Report r;
        r["loaded"] = SaveSystem::loadplayer() ? "yes" : "no";
        fillState(nilaiplayer, 2);
        r["saved"] = saveState() ? "yes" : "no";
        r["problem"] = SaveSystem::lastProblem().value_or("none");
        r["told"] = err.contains("cannot be locked: defend.abin.lock cannot be opened: Permission denied") ? "yes" : "no";
        return r;
    });
    ::chmod(lockPath().c_str(), 0644);
    if (child.report.count("skip")) GTEST_SKIP() << child.report.at("skip");
    ASSERT_EQ(child.status, 0);
    EXPECT_EQ(child.report.at("loaded"), "yes");
    EXPECT_EQ(child.report.at("saved"), "no");
    EXPECT_EQ(child.report.at("problem"), "the save folder cannot be locked (defend.abin.lock cannot be opened: Permission denied)");
    EXPECT_EQ(child.report.at("told"), "yes");
    EXPECT_EQ(readBytes(savePath()), saved);
}

// A lock file the player may read but not write (left by a run as another user, with sudo):
// reading is enough to hold it, so this game saves and a second one is kept out as always.
TEST_F(SaveFolder, ALockFileThatCanOnlyBeReadStillKeepsOneGamePerFolder) {
    fillState(nilaiplayer, 1);
    ASSERT_TRUE(saveState());
    SaveSystem::closeFolder();
    ::chmod(lockPath().c_str(), 0444);
    const ChildRun child = runAsPlayer(dir, [&]() -> Report {
        if (::access(lockPath().c_str(), W_OK) == 0) return {{"skip", "the lock file is still writable"}};
        if (::access(lockPath().c_str(), R_OK) != 0) return {{"skip", "the lock file is not readable"}};
        Report r;
        fillState(nilaiplayer, 2);
        r["first saved"] = saveState() ? "yes" : "no";
        r["first problem"] = SaveSystem::lastProblem().value_or("none");
        const ChildRun second = runInChild([&]() -> Report {
            fillState(nilaiplayer, 3);
            return {{"saved", saveState() ? "yes" : "no"}, {"problem", SaveSystem::lastProblem().value_or("none")}};
        });
        r["second saved"] = second.report.count("saved") ? second.report.at("saved") : "?";
        r["second problem"] = second.report.count("problem") ? second.report.at("problem") : "?";
        r["point"] = std::to_string(PlayerdataStream::read(readBytes(savePath()))->point);
        return r;
    });
    ::chmod(lockPath().c_str(), 0644);
    if (child.report.count("skip")) GTEST_SKIP() << child.report.at("skip");
    ASSERT_EQ(child.status, 0);
    EXPECT_EQ(child.report.at("first saved"), "yes");
    EXPECT_EQ(child.report.at("first problem"), "none");
    EXPECT_EQ(child.report.at("second saved"), "no");
    EXPECT_EQ(child.report.at("second problem"), "another game is using the save folder");
    fillState(nilaiplayer, 2);
    EXPECT_EQ(child.report.at("point"), std::to_string(nilaiplayer.point)) << "the first game's save stands";
}

// Files named defend.abin that are no save to read: opening never waits on them, nothing is
// written over them, and the player is told.
struct Untouchable {
    const char* name;
    std::function<bool(const std::filesystem::path& save)> make;
    std::function<bool(const std::filesystem::path& save)> stillThere;
};

TEST_F(SaveFolder, AFileThatIsNoRegularFileIsLeftAloneAndNothingIsSaved) {
    namespace fs = std::filesystem;
    const Untouchable cases[] = {
        // Opening a FIFO with no writer for reading would wait for ever.
        {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
         [](const fs::path& p) { return fs::is_fifo(p); }},
        {"a directory", [](const fs::path& p) { return fs::create_directory(p); },
         [](const fs::path& p) { return fs::is_directory(p) && fs::is_empty(p); }},
        {"a link to a device", [](const fs::path& p) { return ::symlink("/dev/zero", p.c_str()) == 0; },
         [](const fs::path& p) { return fs::is_symlink(p) && fs::read_symlink(p) == "/dev/zero"; }},
    };
    for (const Untouchable& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(savePath());
        SaveSystem::closeFolder();
        resetNilaiPlayer();
        ASSERT_TRUE(c.make(savePath()));
        StderrCapture err;
        const auto record = SaveSystem::loadplayer();
        EXPECT_FALSE(record);
        const std::string reason = "defend.abin is not a regular file; it is left as it is";
        EXPECT_EQ(SaveSystem::lastProblem(), reason);
        for (const StateField& f : kStateFields)
            EXPECT_EQ(bitsOf(nilaiplayer, f.field), bitsOf(firstStart(), f.field)) << f.name << ": play goes on";
        EXPECT_TRUE(loadedThisLaunch());

        fillState(nilaiplayer, 2);
        EXPECT_FALSE(saveState());
        EXPECT_EQ(SaveSystem::lastProblem(), reason);
        EXPECT_TRUE(c.stillThere(savePath()));
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
        EXPECT_TRUE(err.contains("is left as it is and nothing is saved: defend.abin is not a regular file"));
        EXPECT_TRUE(err.contains("the game could not be saved to " + savePath().string() + ": " + reason));

        // A launch that saves before it loads does not write over it either.
        SaveSystem::closeFolder();
        EXPECT_FALSE(saveState());
        EXPECT_EQ(SaveSystem::lastProblem(), reason);
        EXPECT_TRUE(c.stillThere(savePath()));

        // Gone or not, nothing is written in this launch; the next launch saves again.
        fs::remove_all(savePath());
        EXPECT_FALSE(saveState());
        SaveSystem::closeFolder();
        EXPECT_TRUE(saveState());
    }
}

TEST_F(SaveFolder, ASaveThatCannotBeOpenedIsNotTakenForDamagedAndIsLeftWhereItIs) {
    fillState(nilaiplayer, 1);
    ASSERT_TRUE(saveState());
    const auto saved = readBytes(savePath());
    SaveSystem::closeFolder();
    std::filesystem::remove(lockPath());
    ::chmod(savePath().c_str(), 0);
    // Root opens a file whatever its mode bits say. So the game runs in a child process that,
    // when the tests run as root, first gives root up for the unprivileged user "nobody": the
    // open then fails for lack of permission exactly as it would for a player. The folder is
    // open to everyone, so only the game's own rule keeps it from writing there.
    ::chmod(dir.c_str(), 0777);
    const ChildRun child = runInChild([&]() -> Report {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return {{"skip", "cannot drop root"}};
        if (::access(savePath().c_str(), R_OK) == 0) return {{"skip", "the file is still readable"}};
        resetNilaiPlayer();
        StderrCapture err;
        Report r;
        r["loaded"] = SaveSystem::loadplayer() ? "yes" : "no";
        r["defaults"] = nilaiplayer.health == 100.f && nilaiplayer.jumlahpelururifle == 300 ? "yes" : "no";
        r["problem after load"] = SaveSystem::lastProblem().value_or("none");
        fillState(nilaiplayer, 2);
        r["saved"] = saveState() ? "yes" : "no";
        r["problem after save"] = SaveSystem::lastProblem().value_or("none");
        r["told"] = err.contains("could not be saved") ? "yes" : "no";
        return r;
    });
    ::chmod(savePath().c_str(), 0600);
    if (child.report.count("skip")) GTEST_SKIP() << child.report.at("skip");
    ASSERT_EQ(child.status, 0);
    const std::string reason = "defend.abin cannot be opened (Permission denied); it is left as it is";
    EXPECT_EQ(child.report.at("loaded"), "no");
    EXPECT_EQ(child.report.at("defaults"), "yes") << "play goes on";
    EXPECT_EQ(child.report.at("problem after load"), reason);
    EXPECT_EQ(child.report.at("saved"), "no");
    EXPECT_EQ(child.report.at("problem after save"), reason);
    EXPECT_EQ(child.report.at("told"), "yes");
    EXPECT_EQ(readBytes(savePath()), saved) << "the player's game is where it was";
    EXPECT_EQ(leftovers(), std::vector<std::string>{}) << "no copy kept: it is no damaged file";
}

// A save that is a symbolic link (to a synced folder, say) is read through it, never written:
// neither over the link, which would leave its target stale, nor through it, into a folder no
// lock of this game covers. The player is told on every scene.
TEST_F(SaveFolder, ASaveThatIsALinkIsReadThroughItButNeverWritten) {
    namespace fs = std::filesystem;
    const fs::path target = dir / "synced" / "defend.abin";
    fs::create_directories(target.parent_path());
    fillState(nilaiplayer, 1);
    ASSERT_TRUE(saveState());
    fs::rename(savePath(), target);
    const auto saved = readBytes(target);
    fs::create_symlink(target, savePath());
    const std::string reason = "defend.abin is a symbolic link; it is left as it is";
    const auto linkIntact = [&] {
        return fs::is_symlink(savePath()) && fs::read_symlink(savePath()) == target && readBytes(target) == saved;
    };

    for (const bool loadFirst : {true, false}) {
        SCOPED_TRACE(loadFirst ? "loaded, then saved" : "saved before any load");
        SaveSystem::closeFolder();
        resetNilaiPlayer();
        StderrCapture err;
        if (loadFirst) {
            const auto record = SaveSystem::loadplayer();
            ASSERT_TRUE(record) << "the game behind the link is played";
            EXPECT_EQ(PlayerdataStream::write(*record), saved);
            EXPECT_EQ(SaveSystem::lastProblem(), reason);
        }
        fillState(nilaiplayer, 2);
        EXPECT_FALSE(saveState());
        EXPECT_EQ(SaveSystem::lastProblem(), reason);
        EXPECT_TRUE(linkIntact());
        EXPECT_TRUE(err.contains("is left as it is and nothing is saved: defend.abin is a symbolic link")) << err.text();
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }

    // A link to nowhere: a first start's defaults are played, and nothing appears at either end.
    fs::remove(target);
    SaveSystem::closeFolder();
    resetNilaiPlayer();
    EXPECT_FALSE(SaveSystem::loadplayer());
    EXPECT_EQ(nilaiplayer.health, 100.f);
    EXPECT_EQ(SaveSystem::lastProblem(), reason);
    EXPECT_FALSE(saveState());
    EXPECT_TRUE(fs::is_symlink(savePath()));
    EXPECT_FALSE(fs::exists(target));
}

// A data folder the game cannot use is blamed, not the save file in it.
TEST_F(SaveFolder, AFolderThatCannotBeUsedIsNamedAsTheProblem) {
    namespace fs = std::filesystem;
    writeBytes(dir / "a file", {1});
    std::string longPath = dir.string();
    while (longPath.size() < 5000) longPath += "/" + std::string(200, 'd');
    struct Case {
        const char* name;
        fs::path folder;
        const char* why;
    };
    const Case cases[] = {
        {"a path of 5,000 characters", longPath, "File name too long"},
        {"a path through a file", dir / "a file" / "saves", "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Files::setDataDirectory(c.folder);
        SaveSystem::closeFolder();
        resetNilaiPlayer();
        StderrCapture err;
        EXPECT_FALSE(SaveSystem::loadplayer());
        EXPECT_EQ(nilaiplayer.health, 100.f) << "play goes on";
        const std::string reason = std::string("the save folder cannot be used (") + c.why + ")";
        EXPECT_EQ(SaveSystem::lastProblem(), reason);
        fillState(nilaiplayer, 2);
        EXPECT_FALSE(saveState());
        EXPECT_EQ(SaveSystem::lastProblem(), reason);
        const std::string told = err.text();
        EXPECT_NE(told.find(std::string(" cannot be used: ") + c.why + "; this game saves nothing"), std::string::npos) << told;
        EXPECT_EQ(told.find("defend.abin cannot"), std::string::npos) << "the save file is not blamed: " << told;
        EXPECT_EQ(told.find("defend.abin.lock"), std::string::npos) << told;
    }
    Files::setDataDirectory(dir);
}

// The journal keeps every save in order, each a copy of the file the save put in place; a
// journal folder that is gone costs the journal, never the save.
TEST_F(SaveFolder, TheJournalHoldsEverySaveInOrder) {
    const std::filesystem::path journal = dir / "journal";
    std::filesystem::create_directory(journal);
    SaveSystem::keepJournal(journal.string());
    std::vector<std::vector<uint8_t>> written;
    for (int i = 1; i <= 3; ++i) {
        fillState(nilaiplayer, i);
        ASSERT_TRUE(saveState());
        written.push_back(readBytes(savePath()));
    }
    std::vector<std::vector<uint8_t>> kept;
    for (int i = 1; i <= 3; ++i) kept.push_back(readBytes(journal / ("save-00000" + std::to_string(i) + ".abin")));
    EXPECT_EQ(kept, written);
    EXPECT_NE(written[0], written[2]);

    std::filesystem::remove_all(journal);
    StderrCapture err;
    fillState(nilaiplayer, 4);
    EXPECT_TRUE(saveState());
    EXPECT_TRUE(err.contains("save journal copy"));
    SaveSystem::keepJournal(std::nullopt);
}

} // namespace
