#pragma once
// How the navigation mesh is cut out of the scene and how the crowd on it is sized.
#include "platform/core/Math.h"

namespace holdout {

struct NavMeshSettings {
    // The agents the mesh is made for: it keeps this far from walls and obstacles, needs this much
    // head room, steps up ledges this high and walks slopes this steep (degrees).
    float agentRadius = 0.5f;
    float agentHeight = 2.f;
    float maxClimb = 0.4f;
    float maxSlope = 45.f;
    // Voxel size of the build: finer cells follow edges more closely and cost more.
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    // The mesh is built in square tiles of this many cells; a town needs a few dozen.
    int tileSize = 128;
    // Scene loads build on a worker thread so a loading screen keeps drawing; agents wait for it.
    bool buildOnWorker = true;
    // Threads that build tiles side by side; 0 picks one less than the machine has (1 to 4).
    int buildThreads = 0;
    // Agents that can walk at once.
    int crowdCapacity = 512;
};

// Where a sample landed on the mesh.
struct NavHit {
    vec3 position{0.f};
    float distance = 0.f;
    int area = 0;
};

// An area mask that selects every navigation area.
inline constexpr int allNavAreas = -1;
// Areas are 0..15; a mask has bit `area` set for each area it selects.
inline constexpr int navAreaCount = 16;

} // namespace holdout
