/*
 * Runs each mesh build through the same three steps: gather the enabled sources into plain
 * geometry, cut it into tiles, then install the tiles and attach the crowd. Gathering and
 * installing happen on the calling thread; only the tile step may move to a worker, which works on
 * its own copies. beginFrame polls for a finished worker and swaps its mesh in, so until then
 * queries and agents keep using the old one. Starting another build or clearing first cancels the
 * one in progress.
 */
#include "platform/navigation/NavigationWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/AgentCrowd.h"
#include "platform/navigation/DetourMesh.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshSource.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace holdout {
namespace {

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A build running on its worker thread. It owns everything the worker touches.
struct BackgroundBuild {
    NavGeometry geometry;
    NavMeshSettings settings;
    NavMeshTiles tiles;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    std::thread worker;

    // The thread captures this, so the object must stay at one address while it runs; the owner
    // keeps it behind a unique_ptr.
    void start() {
        worker = std::thread([this] {
            tiles = buildNavMeshTiles(geometry, settings, cancel);
            // Pairs with the acquire load in beginFrame: whoever reads true also sees the finished
            // tiles.
            done.store(true, std::memory_order_release);
        });
    }
    void stop() {
        // Set before the join, which would otherwise wait for the entire build.
        cancel = true;
        if (worker.joinable()) worker.join();
    }
    // Joins before any member goes away, since the worker uses them and destroying a joinable
    // std::thread ends the program.
    ~BackgroundBuild() { stop(); }
};

} // namespace

// Members are destroyed in reverse order: the worker is stopped first, then the crowd goes before
// the mesh it is attached to.
struct NavigationWorld::Impl {
    explicit Impl(Engine& e) : engine(e) {}

    Engine& engine;
    NavMeshSettings settings;
    std::unique_ptr<DetourMesh> mesh;
    AgentCrowd crowd;
    std::unique_ptr<BackgroundBuild> background;
    Stats stats;
    bool buildWanted = false;

    bool hasSources() const { return engine.findComponent<NavMeshSource>() != nullptr; }

    NavGeometry gather() {
        const auto started = std::chrono::steady_clock::now();
        NavGeometry geometry;
        for (const NavMeshSource* source : engine.findComponents<NavMeshSource>())
            if (source->enabled()) source->appendTo(geometry, settings.maxSlope);
        stats.gatherMilliseconds = millisecondsSince(started);
        return geometry;
    }

    // Takes the settings the tiles were built with, because the current ones may have changed
    // during a background build.
    void install(NavMeshTiles& tiles, const NavMeshSettings& used) {
        const auto started = std::chrono::steady_clock::now();
        if (tiles.oversizedTiles > 0) Log::warning("navigation tiles with too many vertices were left out; use smaller tiles");
        // The crowd lets go of the old mesh before that mesh is destroyed.
        crowd.detach();
        mesh.reset();
        stats.buildMilliseconds = tiles.milliseconds;
        if (tiles.tiles.empty()) Log::warning("the navigation mesh is empty: the scene has nothing walkable");
        mesh = DetourMesh::create(tiles);
        if (mesh) crowd.attach(*mesh, used);
        // True only if another build is still pending; both callers have emptied background by
        // now, so agents stop waiting even when no mesh came out.
        crowd.setWaitingForMesh(background != nullptr);
        stats.tiles = mesh ? mesh->tileCount() : 0;
        stats.polygons = mesh ? mesh->polygonCount() : 0;
        stats.installMilliseconds = millisecondsSince(started);
    }

    void cancelBackground() {
        // Blocks until the worker has noticed the cancel flag and ended; its tiles are dropped
        // with it, never installed.
        background.reset();
        crowd.setWaitingForMesh(false);
    }

    void finishBackground() {
        // Moved out first so that install sees no pending build. The join also makes this work
        // before done is set, which waitForBuild relies on.
        std::unique_ptr<BackgroundBuild> b = std::move(background);
        b->worker.join();
        install(b->tiles, b->settings);
    }
};

NavigationWorld::NavigationWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

// Defaulted here because destroying impl_ needs the complete Impl type.
NavigationWorld::~NavigationWorld() = default;

const NavMeshSettings& NavigationWorld::settings() const { return impl_->settings; }

void NavigationWorld::setSettings(const NavMeshSettings& settings) { impl_->settings = settings; }

void NavigationWorld::build() {
    impl_->buildWanted = false;
    impl_->cancelBackground();
    const NavGeometry geometry = impl_->gather();
    // This build blocks its caller, so nothing could ask it to stop.
    const std::atomic<bool> never{false};
    NavMeshTiles tiles = buildNavMeshTiles(geometry, impl_->settings, never);
    impl_->install(tiles, impl_->settings);
}

void NavigationWorld::buildInBackground() {
    impl_->buildWanted = false;
    impl_->cancelBackground();
    auto b = std::make_unique<BackgroundBuild>();
    b->geometry = impl_->gather();
    b->settings = impl_->settings;
    impl_->background = std::move(b);
    impl_->background->start();
    // Comes last because cancelBackground has just set this to false.
    impl_->crowd.setWaitingForMesh(true);
}

bool NavigationWorld::isBuilding() const { return impl_->background != nullptr; }

void NavigationWorld::waitForBuild() {
    if (impl_->background) impl_->finishBackground();
}

bool NavigationWorld::hasMesh() const { return impl_->mesh != nullptr; }

void NavigationWorld::clear() {
    impl_->buildWanted = false;
    impl_->cancelBackground();
    impl_->crowd.detach();
    impl_->mesh.reset();
    // The timings of the last build are kept.
    impl_->stats.tiles = impl_->stats.polygons = 0;
}

std::optional<NavHit> NavigationWorld::samplePosition(const vec3& point, float maxDistance, int areaMask) const {
    return impl_->mesh ? impl_->mesh->sample(point, maxDistance, areaMask) : std::nullopt;
}

std::optional<float> NavigationWorld::pathLength(const vec3& from, const vec3& to, float reach, int areaMask) const {
    return impl_->mesh ? impl_->mesh->pathLength(from, to, reach, areaMask) : std::nullopt;
}

std::optional<std::vector<vec3>> NavigationWorld::findPath(const vec3& from, const vec3& to, float reach,
                                                           int areaMask) const {
    return impl_->mesh ? impl_->mesh->findPath(from, to, reach, areaMask) : std::nullopt;
}

NavigationWorld::Stats NavigationWorld::stats() const {
    Stats s = impl_->stats;
    // Asked from the crowd on each call, whereas the other figures date from the last gather or
    // install.
    s.agentsOnMesh = impl_->crowd.agentsOnMesh();
    return s;
}

void NavigationWorld::sourceAdded() {
    // Only raises a flag, so many sources activated in one frame lead to a single build that
    // gathers them together.
    if (!impl_->mesh && !impl_->background) impl_->buildWanted = true;
}

void NavigationWorld::beginFrame() {
    // Each path through sceneLoaded lowers buildWanted again, so the request is served once.
    if (impl_->buildWanted) sceneLoaded();
    if (impl_->background && impl_->background->done.load(std::memory_order_acquire)) impl_->finishBackground();
}

void NavigationWorld::frameTick(float dt) { impl_->crowd.update(dt); }

void NavigationWorld::sceneUnloaded() { clear(); }

void NavigationWorld::sceneLoaded() {
    // A scene without sources (a menu) has no mesh, and needs no warning about it.
    if (!impl_->hasSources()) {
        clear();
        return;
    }
    if (impl_->settings.buildOnWorker)
        buildInBackground();
    else
        build();
}

AgentCrowd& NavigationWorld::crowd() { return impl_->crowd; }

} // namespace holdout
