#pragma once
// The navigation service: builds the navigation mesh from the scene's NavMeshSource components
// (when a scene has loaded, or on demand), answers sampling queries on it and runs the crowd of
// NavAgent components once per frame.
#include "platform/core/Math.h"
#include "platform/core/Service.h"
#include "platform/navigation/NavMeshSettings.h"

#include <memory>
#include <optional>
#include <vector>

namespace holdout {

class AgentCrowd;
class Engine;
class NavAgent;

class NavigationWorld : public Service {
public:
    struct Stats {
        int tiles = 0;
        int polygons = 0;
        int agentsOnMesh = 0;
        double gatherMilliseconds = 0.0;  // copying the sources, on the main thread
        double buildMilliseconds = 0.0;   // Recast and Detour tile building, wherever it ran
        double installMilliseconds = 0.0; // putting the tiles and the agents in place, main thread
    };

    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    const NavMeshSettings& settings() const;
    // Used by the next build.
    void setSettings(const NavMeshSettings& settings);

    // Builds the mesh now, on this thread.
    void build();
    // Gathers the sources now and builds on a worker thread; the new mesh replaces the old one
    // at the start of the first frame after it is done. Agents without a mesh wait for it.
    void buildInBackground();
    bool isBuilding() const;
    // Blocks until a background build is done and its mesh is in place.
    void waitForBuild();
    // A mesh is in place.
    bool hasMesh() const;
    // Drops the mesh; agents wait for the next one.
    void clear();

    // The nearest point of the mesh within `maxDistance` of `point`, on the areas of `areaMask`.
    std::optional<NavHit> samplePosition(const vec3& point, float maxDistance, int areaMask = allNavAreas) const;
    // The length of the shortest walk on the mesh from `from` to `to` (each taken to its nearest
    // mesh point within `reach`); none without a mesh or when the walk cannot get there.
    std::optional<float> pathLength(const vec3& from, const vec3& to, float reach = 2.f,
                                    int areaMask = allNavAreas) const;
    // The corners of that shortest walk, its two ends included; none as for pathLength.
    std::optional<std::vector<vec3>> findPath(const vec3& from, const vec3& to, float reach = 2.f,
                                              int areaMask = allNavAreas) const;

    Stats stats() const;

    // A source has appeared: with no mesh yet and none on its way, one is built at the next frame
    // (a scene loaded before this service existed still gets its mesh).
    void sourceAdded();

    void beginFrame() override;
    void frameTick(float dt) override;
    void sceneUnloaded() override;
    void sceneLoaded() override;

private:
    friend class NavAgent;
    AgentCrowd& crowd();

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace holdout
