#include "state/SaveSystem.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "state/PlayerdataStream.h"
#include "state/nilaiplayer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <span>
#include <unistd.h>
#include <vector>

namespace holdout {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closing can report a failed write-back; the caller must hear of it.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string lastError() { return std::strerror(errno); }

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

// Writes a sibling temporary file, flushes it to the disk and renames it over `path`.
bool replaceFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
    const std::string temporary = path + ".tmp";
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        error = "cannot create " + temporary + ": " + lastError();
        return false;
    }
    const auto fail = [&](const char* what) {
        error = what + (" " + temporary) + ": " + lastError();
        ::unlink(temporary.c_str());
        return false;
    };
    if (!writeAll(fd.get(), bytes)) return fail("cannot write");
    if (::fsync(fd.get()) != 0) return fail("cannot flush");
    if (!fd.close()) return fail("cannot close");
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot rename into place");
    syncDirectory(path);
    return true;
}

enum class FileRead { Missing, Failed, Done };

// Reads at most one byte more than a save can be, so an oversized file is seen as such
// without being read whole.
FileRead readSaveFile(const std::string& path, std::vector<uint8_t>& bytes) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Failed;
    uint8_t chunk[4096];
    while (bytes.size() <= PlayerdataStream::maxSize) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return FileRead::Failed;
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return FileRead::Done;
}

// Keeps an unreadable save beside the real one before anything can overwrite it. A copy
// needs space; moving it aside does not, so that is the fallback.
void keepUnreadableSave(const std::string& path) {
    const std::string kept = path + std::string(SaveSystem::badSuffix);
    std::error_code ec;
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) {
        Log::warning("the save file " + path + " could not be read; a copy is kept as " + kept);
        return;
    }
    if (::rename(path.c_str(), kept.c_str()) == 0) {
        Log::warning("the save file " + path + " could not be read; it was moved to " + kept);
        return;
    }
    Log::warning("the save file " + path + " could not be read, nor kept as " + kept + ": " + ec.message());
}

void fillFirstStartDefaults() {
    applyFirstStartDefaults(nilaiplayer);
    markLoadedThisLaunch();
}

} // namespace

std::string SaveSystem::savePath() { return Files::persistentDataPath() + "/" + std::string(fileName); }

bool SaveSystem::SavePlayer(const storagefunction& player) {
    const playerdata record(player);
    const std::vector<uint8_t> bytes = PlayerdataStream::write(record);
    const std::string path = savePath();
    std::string error;
    if (replaceFile(path, bytes, error)) return true;
    Log::warning("the game could not be saved (" + error + "); the previous save is kept");
    return false;
}

std::optional<playerdata> SaveSystem::loadplayer() {
    const std::string path = savePath();
    std::vector<uint8_t> bytes;
    const FileRead status = readSaveFile(path, bytes);
    if (status == FileRead::Missing) {
        fillFirstStartDefaults();
        Log::debug("tidak ada data");
        return std::nullopt;
    }
    std::optional<playerdata> record;
    if (status == FileRead::Done) record = PlayerdataStream::read(bytes);
    if (record) return record;

    keepUnreadableSave(path);
    // The zeros of process start are no game to go on with.
    if (!loadedThisLaunch()) fillFirstStartDefaults();
    return std::nullopt;
}

} // namespace holdout
