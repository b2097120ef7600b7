// How much memory a day of play holds at its highest, and who holds it. It plays the program
// itself (the same command line; a scripted day in a window by default) while a watcher thread
// reads the process's resident size every few milliseconds; at each new high it takes the split:
// the mappings from /proc/self/smaps grouped by what they belong to (the GL driver's libraries,
// the game's code, the heap and other anonymous memory), what malloc holds and hands out
// (mallinfo2), and what Bullet, Recast and Detour hold live, counted through their own allocator
// hooks. Run it under a display for the windowed day:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/day_memory_bench
//   build/bench/day_memory_bench --headless --bot 1 --seed 3
// With --floor it plays no game: it opens the game's window, builds one small program and draws
// one triangle a frame for two seconds, which is what the GL driver and the window system cost
// before the game draws anything of its own (the same split follows):
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/day_memory_bench --floor
// scripts/heap-split.sh names the heap's big users by call site (heaptrack).
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/HeapTrim.h"
#include "content/sounds/GameSounds.h"
#include "platform/input/Window.h"
#include "platform/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>
#include <RecastAlloc.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// ---- the libraries' live bytes, through their allocator hooks ---------------------------------

// Each block carries its size in front, so the free hook can take it off the count.
struct LiveCount {
    std::atomic<long long> live{0};
    std::atomic<long long> peak{0};

    void* take(size_t size) {
        constexpr size_t kFront = 16; // keeps the 16-byte alignment malloc gives
        auto* raw = static_cast<unsigned char*>(std::malloc(size + kFront));
        if (!raw) return nullptr;
        std::memcpy(raw, &size, sizeof size);
        const long long now = live.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
        long long seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {}
        return raw + kFront;
    }
    void give(void* p) {
        if (!p) return;
        auto* raw = static_cast<unsigned char*>(p) - 16;
        size_t size = 0;
        std::memcpy(&size, raw, sizeof size);
        live.fetch_sub(static_cast<long long>(size));
        std::free(raw);
    }
};

LiveCount bulletBytes, recastBytes, detourBytes;

void* bulletTake(size_t size) { return bulletBytes.take(size); }
void bulletGive(void* p) { bulletBytes.give(p); }
void* recastTake(size_t size, rcAllocHint) { return recastBytes.take(size); }
void recastGive(void* p) { recastBytes.give(p); }
void* detourTake(size_t size, dtAllocHint) { return detourBytes.take(size); }
void detourGive(void* p) { detourBytes.give(p); }

// ---- the process's mappings ---------------------------------------------------------------------

// What a mapping belongs to, by the file it maps.
std::string groupOf(const std::string& name, const std::string& self) {
    const auto has = [&name](const char* part) { return name.find(part) != std::string::npos; };
    if (name.empty()) return "anonymous (malloc arenas, driver buffers, JIT code, stacks)";
    if (name == "[heap]") return "[heap] (the main malloc arena)";
    if (name == "[stack]") return "main thread stack";
    if (has("libLLVM")) return "GL driver: libLLVM";
    if (has("libgallium") || has("_dri.so") || has("swrast") || has("libGLX_mesa") || has("libglapi") ||
        has("libEGL_mesa") || has("libgbm") || has("libdrm") || has("libvulkan"))
        return "GL driver: Mesa (gallium, dri, glapi)";
    if (has("libGL") || has("libEGL") || has("libOpenGL")) return "GL loader (glvnd)";
    if (has("libX") || has("libxcb") || has("libxshm") || has("libSDL2") || has("libwayland") || has("libxkb"))
        return "window system (SDL2, X11, xcb)";
    if (has("/dev/shm") || has("memfd:") || has("SYSV") || has("/dev/dri")) return "shared buffers (X, DRM)";
    if (has("libBullet") || has("libLinearMath")) return "Bullet code";
    if (has("libRecast") || has("libDetour")) return "Recast/Detour code";
    if (has("libopenal") || has("libpulse") || has("libasound") || has("libsndfile")) return "sound libraries";
    if (has("libstdc++") || has("libc.so") || has("libm.so") || has("ld-linux") || has("libgcc")) return "C/C++ runtime";
    if (name == self) return "the program's own code";
    if (has("/usr/share/") || has(".ttf") || has("locale")) return "data files";
    return "other libraries";
}

struct Split {
    long long rssKb = 0;
    std::map<std::string, long long> byGroupKb; // resident kB per group
    struct mallinfo2 heap {};
    long long bullet = 0, recast = 0, detour = 0;
    int threads = 0;
    double seconds = 0.0; // since the run began
};

// The resident size and malloc's handed-out bytes, once a second.
struct Sample {
    double seconds;
    long long rssKb;
    long long heapBytes;
};

std::string selfPath() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

long long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long long statusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t keyLength = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, keyLength, key) == 0) return std::atoll(line.c_str() + keyLength);
    return 0;
}

Split takeSplit(const std::string& self) {
    Split split;
    std::ifstream smaps("/proc/self/smaps");
    std::string line, group;
    while (std::getline(smaps, line)) {
        // A mapping's header: "start-end perms offset dev inode [name]".
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 17 &&
            line.find(':') > line.find(' ')) {
            size_t field = 0, pos = 0;
            for (; field < 5 && pos != std::string::npos; ++field) pos = line.find(' ', pos + 1);
            std::string name = pos == std::string::npos ? std::string() : line.substr(pos);
            name.erase(0, name.find_first_not_of(' '));
            if (name.rfind("[stack:", 0) == 0) name.clear();
            group = groupOf(name, self);
            continue;
        }
        if (line.rfind("Rss:", 0) == 0) split.byGroupKb[group] += std::atoll(line.c_str() + 4);
    }
    for (const auto& [name, kb] : split.byGroupKb) split.rssKb += kb;
    split.heap = mallinfo2();
    split.bullet = bulletBytes.live.load();
    split.recast = recastBytes.live.load();
    split.detour = detourBytes.live.load();
    split.threads = static_cast<int>(statusKb("Threads:"));
    return split;
}

// Watches the resident size and keeps the split taken at its highest.
class PeakWatcher {
public:
    PeakWatcher() : self_(selfPath()), thread_([this] { watch(); }) {}
    ~PeakWatcher() { stop(); }
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    Split peak() {
        const std::lock_guard lock(mutex_);
        return peak_;
    }
    std::vector<Sample> samples() {
        const std::lock_guard lock(mutex_);
        return samples_;
    }

private:
    void watch() {
        long long taken = 0;
        double nextSample = 0.0;
        while (!stop_) {
            const long long now = residentKb();
            const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
            if (now > taken + 256) { // a new high by a quarter of a megabyte: look closer
                Split split = takeSplit(self_);
                split.seconds = at;
                taken = std::max(now, split.rssKb);
                const std::lock_guard lock(mutex_);
                if (split.rssKb > peak_.rssKb) peak_ = std::move(split);
            }
            // DAY_MEMORY_TRIM=1 hands malloc's free pages back every second: what the figures
            // would be if the game trimmed its heap (a lever measured here before it is used).
            if (trim_ && at >= nextSample) malloc_trim(0);
            if (at >= nextSample) {
                const struct mallinfo2 heap = mallinfo2();
                const std::lock_guard lock(mutex_);
                samples_.push_back({at, now, static_cast<long long>(heap.uordblks + heap.hblkhd)});
                nextSample = at + sampleEvery_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::string self_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    bool trim_ = std::getenv("DAY_MEMORY_TRIM") != nullptr;
    // DAY_MEMORY_SAMPLES=FILE writes a sample every 50 ms there (seconds, resident MB, malloc'd MB).
    double sampleEvery_ = std::getenv("DAY_MEMORY_SAMPLES") ? 0.05 : 1.0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    Split peak_;
    std::vector<Sample> samples_;
    std::thread thread_;
};

double mb(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// The bytes of every synthesized clip, made here once more the way the game makes them.
long long soundClipBytes() {
    long long bytes = 0;
    for (const holdout::SoundClipPtr& clip : holdout::GameSounds::synthesizeAll())
        if (clip) bytes += static_cast<long long>(clip->storedBytes());
    return bytes;
}

void report(const Split& p, const std::vector<Sample>& samples, long long hwmKb, long long clipBytes) {
    // Twelve points over the run, so a reader sees whether the high is the load or the play.
    std::printf("\nresident / malloc'd over the run:");
    const size_t step = std::max<size_t>(1, samples.size() / 12);
    for (size_t i = 0; i < samples.size(); i += step)
        std::printf(" %.0fs %.0f/%.0f", samples[i].seconds, samples[i].rssKb / 1024.0, mb(samples[i].heapBytes));
    std::printf(" (MB)\n");
    std::printf("peak resident %.1f MB at %.1f s (the kernel's high-water mark %.1f MB), %d threads\n",
                p.rssKb / 1024.0, p.seconds, hwmKb / 1024.0, p.threads);
    std::printf("  by mapping at the peak:\n");
    std::vector<std::pair<long long, std::string>> groups;
    for (const auto& [name, kb] : p.byGroupKb) groups.emplace_back(kb, name);
    std::sort(groups.rbegin(), groups.rend());
    for (const auto& [kb, name] : groups) std::printf("    %8.1f MB  %s\n", kb / 1024.0, name.c_str());
    const long long inUse = static_cast<long long>(p.heap.uordblks + p.heap.hblkhd);
    const long long held = static_cast<long long>(p.heap.arena + p.heap.hblkhd);
    std::printf("  malloc at the peak: %.1f MB handed out (%.1f MB in %zu large blocks), %.1f MB held, "
                "%.1f MB free inside the arenas\n",
                mb(inUse), mb(static_cast<long long>(p.heap.hblkhd)), p.heap.hblks, mb(held),
                mb(static_cast<long long>(p.heap.fordblks)));
    std::printf("  of it, live at the peak: Bullet %.2f MB, Recast %.2f MB, Detour %.2f MB\n", mb(p.bullet),
                mb(p.recast), mb(p.detour));
    std::printf("  highest over the run:    Bullet %.2f MB, Recast %.2f MB, Detour %.2f MB\n",
                mb(bulletBytes.peak.load()), mb(recastBytes.peak.load()), mb(detourBytes.peak.load()));
    if (clipBytes >= 0) std::printf("  the game's synthesized sound clips: %.2f MB\n", mb(clipBytes));
}

// The driver's floor: the game's window and one triangle of one small program, every frame for
// two seconds. Returns 0 when it drew, 1 when the window or the program could not be made.
int drawFloor() {
    holdout::HeapTrim::keepLargeBlocksApart(); // as the game does
    holdout::Window window;
    if (!window.open({})) {
        std::fprintf(stderr, "day_memory_bench: %s\n", window.error().c_str());
        return 1;
    }
    holdout::GlProgram program;
    std::string error;
    const bool built = program.build("#version 300 es\nlayout(location = 0) in vec2 aPosition;\n"
                                     "void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n",
                                     "#version 300 es\nprecision highp float;\nuniform vec4 uColor;\n"
                                     "out vec4 fragColor;\nvoid main() { fragColor = uColor; }\n",
                                     error);
    if (!built) {
        std::fprintf(stderr, "day_memory_bench: %s\n", error.c_str());
        return 1;
    }
    const float corners[] = {-1.f, -1.f, 3.f, -1.f, -1.f, 3.f};
    GLuint vao = 0, buffer = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    program.use();
    glEnable(GL_DEPTH_TEST);
    for (int frame = 0; frame < 120; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUniform4f(program.uniform("uColor"), 0.2f, 0.4f, static_cast<float>(frame) / 120.f, 1.f);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        window.present();
    }
    glFinish();
    glDeleteBuffers(1, &buffer);
    glDeleteVertexArrays(1, &vao);
    program.release();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Set before anything of the libraries is made, so every block they hold is counted.
    btAlignedAllocSetCustom(bulletTake, bulletGive);
    rcAllocSetCustom(recastTake, recastGive);
    dtAllocSetCustom(detourTake, detourGive);

    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--floor") {
        PeakWatcher watcher;
        const int code = drawFloor();
        const long long hwmKb = statusKb("VmHWM:");
        watcher.stop();
        std::printf("the floor: the game's window and one triangle, drawn for 120 frames (%s)\n", code ? "failed" : "done");
        report(watcher.peak(), watcher.samples(), hwmKb, -1); // no clips: no game
        return code;
    }
    if (args.empty()) args = {"--bot", "1", "--seed", "3"};
    const holdout::ParseResult parsed = holdout::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "day_memory_bench: %s\n%s", parsed.error.c_str(), holdout::usage().c_str());
        return 2;
    }
    PeakWatcher watcher;
    const auto started = std::chrono::steady_clock::now();
    const int code = holdout::runGame(parsed.options);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const long long hwmKb = statusKb("VmHWM:");
    watcher.stop();
    std::printf("the run ended with %d after %.1f s\n", code, seconds);
    const std::vector<Sample> samples = watcher.samples();
    if (const char* path = std::getenv("DAY_MEMORY_SAMPLES")) {
        if (std::FILE* f = std::fopen(path, "w")) {
            for (const Sample& s : samples) std::fprintf(f, "%.2f %.1f %.1f\n", s.seconds, s.rssKb / 1024.0, mb(s.heapBytes));
            std::fclose(f);
        }
    }
    report(watcher.peak(), samples, hwmKb, soundClipBytes());
    return code;
}
