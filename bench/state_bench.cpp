// Saving and loading the game: a whole save (record built from the bridge, written to a
// temporary file, flushed, renamed over the old save), a load, and for comparison a bare
// write-and-flush of the same number of bytes, plus the stream coding alone.
#include "platform/core/Files.h"
#include "state/PlayerdataStream.h"
#include "state/SaveSystem.h"
#include "state/SavedFields.h"
#include "state/nilaiplayer.h"
#include "state/storagefunction.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace holdout;

namespace {

// A private data directory for the run, under $TMPDIR.
class BenchDataDir {
public:
    BenchDataDir()
        : dir_(std::filesystem::temp_directory_path() / ("holdout-state-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        Files::setDataDirectory(dir_);
    }
    ~BenchDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

const BenchDataDir& dataDir() {
    static const BenchDataDir dir;
    return dir;
}

storagefunction& stagedBridge() {
    static storagefunction bridge;
    applyFirstStartDefaults(nilaiplayer);
    copySavedFields(nilaiplayer, bridge);
    return bridge;
}

void BM_SaveGame(benchmark::State& state) {
    dataDir();
    const storagefunction& bridge = stagedBridge();
    for (auto _ : state)
        if (!SaveSystem::SavePlayer(bridge)) state.SkipWithError("the save failed");
}
BENCHMARK(BM_SaveGame);

void BM_LoadGame(benchmark::State& state) {
    dataDir();
    SaveSystem::SavePlayer(stagedBridge());
    for (auto _ : state) {
        auto record = SaveSystem::loadplayer();
        if (!record) state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_LoadGame);

// The floor under a durable save: the same bytes written and flushed in place.
void BM_WriteAndFlushSameBytes(benchmark::State& state) {
    const std::vector<uint8_t> bytes = PlayerdataStream::write(playerdata{});
    const std::string path = (dataDir().path() / "plain.bin").string();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                        ::fsync(fd) == 0;
        if (fd >= 0) ::close(fd);
        if (!ok) state.SkipWithError("the write failed");
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteAndFlushSameBytes);

void BM_EncodeStream(benchmark::State& state) {
    const playerdata record(stagedBridge());
    for (auto _ : state) benchmark::DoNotOptimize(PlayerdataStream::write(record));
}
BENCHMARK(BM_EncodeStream);

void BM_DecodeStream(benchmark::State& state) {
    const std::vector<uint8_t> bytes = PlayerdataStream::write(playerdata(stagedBridge()));
    for (auto _ : state) benchmark::DoNotOptimize(PlayerdataStream::read(bytes));
}
BENCHMARK(BM_DecodeStream);

} // namespace

BENCHMARK_MAIN();
