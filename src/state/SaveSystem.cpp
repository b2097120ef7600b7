#include "state/SaveSystem.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "state/PlayerdataStream.h"
#include "state/nilaiplayer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <span>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace holdout {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closing can report a failed write-back; the caller must hear of it.
    bool close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }
    // Hands the descriptor over; this one no longer closes it.
    int release() { return std::exchange(fd_, -1); }
    // Only closes: a lock taken through this descriptor is never unlocked explicitly, since a
    // forked child shares it and an unlock there would free the parent's lock too.
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

std::string lastError() { return std::strerror(errno); }

// What this launch knows about one data directory.
struct Folder {
    std::string dir;
    FileDescriptor lock;            // held until the process ends once taken
    std::optional<std::string> unlocked; // the lock could not be taken: never write, for this reason
    std::optional<std::string> refusal; // the save is left alone: never write, for this reason
    std::optional<std::string> problem; // what the player is told
};

Folder& folder() {
    static Folder f;
    return f;
}

// The state of the directory the save lives in now; a new directory starts afresh.
Folder& currentFolder() {
    Folder& f = folder();
    const std::string dir = Files::dataDirectory();
    if (f.dir != dir) {
        f.lock.reset();
        f.unlocked.reset();
        f.refusal.reset();
        f.problem.reset();
        f.dir = dir;
    }
    return f;
}

// Straight to standard error: the logger is switched off for most of a launch, and a player
// running the game from a terminal must still hear that their game is not being saved.
void tellStandardError(const std::string& line) {
    const std::string whole = "holdout: " + line + "\n";
    std::fputs(whole.c_str(), stderr);
    std::fflush(stderr);
}

bool isTemporaryName(const std::string& name) {
    const std::string base = std::string(SaveSystem::fileName) + ".tmp";
    return name == base || name.rfind(base + ".", 0) == 0;
}

// Temporary files left by saves cut short. Only the lock holder may remove them: another game
// might be writing one. Directories and anything else not a plain file are left alone.
void removeStaleTemporaries(const std::string& dir) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (isTemporaryName(it->path().filename().string()) && it->symlink_status(kind).type() == std::filesystem::file_type::regular)
            std::filesystem::remove(it->path(), kind);
    }
}

// Whether what failed on `path` with `err` is its folder rather than the file: when even the
// name cannot be looked at (the folder is missing, not searchable, or the path too long), it is.
bool folderAtFault(const std::string& path, int err) {
    if (err == ENOENT || err == ENOTDIR || err == ENAMETOOLONG) return true;
    struct stat st {};
    return ::lstat(path.c_str(), &st) != 0 && errno != ENOENT;
}

// Why the lock file could not be opened, from the open's errno.
std::string openFailure(const std::string& name, int err) {
    if (err == ELOOP) return name + " is a symbolic link";
    if (err == EISDIR) return name + " is not a regular file";
    return name + " cannot be opened: " + std::strerror(err);
}

// No lock, no saving: a game that saved without holding it could overwrite the progress of
// another one on the same folder, unseen. Told as a game holding the folder is.
void refuseUnlocked(Folder& f, const std::string& reason, const std::string& told) {
    f.unlocked = reason;
    f.problem = reason;
    tellStandardError(told);
}

// Takes the directory's lock at the first load or save and keeps it until the process ends.
// The lock must be a regular file of this folder, opened without following a link; reading is
// enough to lock it, so a lock file left by another user (a run with sudo) still serves when it
// can be read. When it cannot be taken for any reason, this launch saves nothing and says why.
void claim(Folder& f) {
    if (f.lock.valid() || f.unlocked) return;
    const std::string name = std::string(SaveSystem::fileName) + std::string(SaveSystem::lockSuffix);
    const std::string path = f.dir + "/" + name;
    constexpr int kinds = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | kinds, 0644));
    if (!fd.valid() && errno == EACCES) fd.reset(::open(path.c_str(), O_RDONLY | kinds));
    const auto cannotLock = [&](const std::string& why) {
        refuseUnlocked(f, "the save folder cannot be locked (" + why + ")",
                       "the save folder " + f.dir + " cannot be locked: " + why + "; this game saves nothing");
    };
    if (!fd.valid()) {
        const int err = errno;
        if (folderAtFault(path, err))
            return refuseUnlocked(f, "the save folder cannot be used (" + std::string(std::strerror(err)) + ")",
                                  "the save folder " + f.dir + " cannot be used: " + std::strerror(err) +
                                      "; this game saves nothing");
        return cannotLock(openFailure(name, err));
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return cannotLock(name + " cannot be read: " + lastError());
    if (!S_ISREG(st.st_mode)) return cannotLock(name + " is not a regular file");
    int rc;
    while ((rc = ::flock(fd.get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        if (errno == EWOULDBLOCK)
            return refuseUnlocked(f, std::string(SaveSystem::folderInUse),
                                  "the save folder " + f.dir + " is in use by another game; this one saves nothing");
        return cannotLock(name + " cannot be locked: " + lastError());
    }
    f.lock.reset(fd.release());
    removeStaleTemporaries(f.dir);
}

bool writeAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo the save.
void syncDirectory(const std::string& path) {
    const std::string dir = std::filesystem::path(path).parent_path().string();
    FileDescriptor fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
}

// Writes a temporary file of this save's own beside `path`, flushes it to the disk and renames
// it over `path`. The reason of a failure is written for the player.
bool replaceFile(const std::string& path, std::span<const uint8_t> bytes, std::string& reason) {
    std::string temporary = path + ".tmp.XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!fd.valid()) {
        reason = "cannot create a file in the save folder (" + lastError() + ")";
        return false;
    }
    const auto fail = [&](const char* what) {
        reason = what + (" (" + lastError()) + ")";
        ::unlink(temporary.c_str());
        return false;
    };
    if (!writeAll(fd.get(), bytes)) return fail("cannot write the save");
    if (::fsync(fd.get()) != 0) return fail("cannot flush the save to the disk");
    if (!fd.close()) return fail("cannot finish the save");
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot put the new save in place");
    syncDirectory(path);
    return true;
}

std::optional<std::string>& journalFolder() {
    static std::optional<std::string> folder;
    return folder;
}

// The copy goes in before the save replaces the file: whatever moment a run is stopped at, the
// file in place is one the journal holds.
void writeJournalCopy(std::span<const uint8_t> bytes) {
    const std::optional<std::string>& folder = journalFolder();
    if (!folder) return;
    static int next = 1;
    for (;; ++next) {
        char name[32];
        std::snprintf(name, sizeof name, "/save-%06d.abin", next);
        const std::string path = *folder + name;
        FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
        if (!fd.valid() && errno == EEXIST) continue;
        if (!fd.valid() || !writeAll(fd.get(), bytes) || !fd.close())
            tellStandardError("the save journal copy " + path + " could not be written: " + lastError());
        ++next;
        return;
    }
}

enum class FileRead { Missing, Unreachable, LeftAlone, Done };

// Reads at most one byte more than a save can be, so an oversized file is seen as such without
// being read whole. Never waits: a FIFO or a device opens at once and is refused for what it is.
FileRead readSaveFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason) {
    const std::string name(SaveSystem::fileName);
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return FileRead::Missing;
        // The folder's fault is the lock's to tell: there is no file to leave alone.
        if (folderAtFault(path, err)) return FileRead::Unreachable;
        reason = name + " cannot be opened (" + std::strerror(err) + ")";
        return FileRead::LeftAlone;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        reason = name + " cannot be read (" + lastError() + ")";
        return FileRead::LeftAlone;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = name + " is not a regular file";
        return FileRead::LeftAlone;
    }
    uint8_t chunk[4096];
    while (bytes.size() <= PlayerdataStream::maxSize) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = name + " cannot be read (" + lastError() + ")";
            return FileRead::LeftAlone;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return FileRead::Done;
}

enum class Keep { Kept, NameTaken, Failed };

bool copyInto(const std::string& from, int to) {
    FileDescriptor in(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!in.valid()) return false;
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(in.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return ::fsync(to) == 0;
        if (!writeAll(to, std::span<const uint8_t>(chunk, static_cast<size_t>(n)))) return false;
    }
}

// Keeps `path` as `kept`, which is created exclusively: an existing kept copy is never touched.
// A copy first; a hard link when there is no room for one (it needs no space).
Keep keepAs(const std::string& path, const std::string& kept, std::string& error) {
    FileDescriptor out(::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!out.valid()) {
        if (errno == EEXIST) return Keep::NameTaken;
        error = lastError();
        return Keep::Failed;
    }
    if (copyInto(path, out.get()) && out.close()) return Keep::Kept;
    error = lastError();
    ::unlink(kept.c_str());
    if (::link(path.c_str(), kept.c_str()) == 0) return Keep::Kept;
    return Keep::Failed;
}

// Keeps an unreadable save beside the real one, under the first free name, before anything can
// overwrite it. False when it could not be kept.
bool keepUnreadableSave(const std::string& path, std::string& error) {
    constexpr int mostKept = 1000;
    for (int n = 1; n <= mostKept; ++n) {
        const std::string kept = path + std::string(SaveSystem::badSuffix) + (n == 1 ? "" : "." + std::to_string(n));
        switch (keepAs(path, kept, error)) {
        case Keep::Kept:
            Log::warning("the save file " + path + " could not be read; a copy is kept as " + kept);
            return true;
        case Keep::NameTaken:
            continue;
        case Keep::Failed:
            return false;
        }
    }
    error = "too many unreadable saves are kept already";
    return false;
}

// A save that must not be written over: refused for the rest of the launch, and said so.
void leaveAlone(Folder& f, const std::string& path, const std::string& reason) {
    f.refusal = reason + "; it is left as it is";
    f.problem = f.refusal;
    tellStandardError("the save " + path + " is left as it is and nothing is saved: " + reason);
}

// A save that is a symbolic link is read through it but never written: replacing it would put a
// plain file where the link was and leave its target stale, and writing through it would write
// wherever the link points, outside the folder this game holds the lock of.
bool isLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string linkReason() { return std::string(SaveSystem::fileName) + " is a symbolic link"; }

void fillFirstStartDefaults() {
    applyFirstStartDefaults(nilaiplayer);
    markLoadedThisLaunch();
}

} // namespace

void SaveSystem::keepJournal(std::optional<std::string> folder) { journalFolder() = std::move(folder); }

std::string SaveSystem::savePath() { return Files::dataDirectory() + "/" + std::string(fileName); }

bool SaveSystem::SavePlayer(const storagefunction& player) {
    Folder& f = currentFolder();
    claim(f);
    const std::string path = savePath();
    // A save before any load still never replaces what is no save file, nor a link.
    if (struct stat st {}; !f.unlocked && !f.refusal) {
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            leaveAlone(f, path, std::string(fileName) + " is not a regular file");
        else if (isLink(path))
            leaveAlone(f, path, linkReason());
    }
    std::string reason;
    if (f.unlocked) {
        reason = *f.unlocked;
    } else if (f.refusal) {
        reason = *f.refusal;
    } else {
        const std::vector<uint8_t> bytes = PlayerdataStream::write(playerdata(player));
        writeJournalCopy(bytes);
        if (replaceFile(path, bytes, reason)) {
            f.problem.reset();
            return true;
        }
    }
    f.problem = reason;
    tellStandardError("the game could not be saved to " + path + ": " + reason + "; the previous save is kept");
    return false;
}

std::optional<playerdata> SaveSystem::loadplayer() {
    Folder& f = currentFolder();
    claim(f);
    const std::string path = savePath();
    std::vector<uint8_t> bytes;
    std::string reason;
    const FileRead status = readSaveFile(path, bytes, reason);
    if (status != FileRead::LeftAlone && !f.refusal && isLink(path)) leaveAlone(f, path, linkReason());
    if (status == FileRead::Missing) {
        fillFirstStartDefaults();
        Log::debug("tidak ada data");
        return std::nullopt;
    }
    if (status == FileRead::Done) {
        if (std::optional<playerdata> record = PlayerdataStream::read(bytes)) return record;
        // A game that may not write leaves the kept copies to the one that may, and a save that
        // is left alone needs none.
        std::string error;
        if (!f.unlocked && !f.refusal && !keepUnreadableSave(path, error))
            leaveAlone(f, path, "the unreadable " + std::string(fileName) + " could not be kept aside (" + error + ")");
    } else if (status == FileRead::LeftAlone) {
        leaveAlone(f, path, reason);
    }
    // The zeros of process start are no game to go on with.
    if (!loadedThisLaunch()) fillFirstStartDefaults();
    return std::nullopt;
}

// Asked every frame by the notice, so it touches no file.
std::optional<std::string> SaveSystem::lastProblem() { return folder().problem; }

void SaveSystem::closeFolder() {
    Folder& f = folder();
    f.lock.reset();
    f.unlocked.reset();
    f.refusal.reset();
    f.problem.reset();
    f.dir.clear();
}

} // namespace holdout
