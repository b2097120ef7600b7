#pragma once
// The agents of the scene on Detour's crowd: their places in it, their paths, braking toward the
// stopping distance, and moving and turning their objects.
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/SlotTable.h"
#include "platform/navigation/DetourMesh.h"
#include "platform/navigation/NavMeshSettings.h"

#include <DetourCrowd.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace holdout {

class NavAgent;

class AgentCrowd {
public:
    AgentCrowd();
    ~AgentCrowd();
    AgentCrowd(const AgentCrowd&) = delete;
    AgentCrowd& operator=(const AgentCrowd&) = delete;

    // Puts every agent on a new mesh; until then they wait where they are.
    bool attach(DetourMesh& mesh, const NavMeshSettings& settings);
    void detach();
    bool attached() const { return crowd_ != nullptr; }
    // While a mesh is on its way, destinations are kept for it instead of being refused.
    void setWaitingForMesh(bool waiting) { waitingForMesh_ = waiting; }

    void add(NavAgent& agent);
    void remove(NavAgent& agent);
    bool setDestination(NavAgent& agent, const vec3& target);
    void resetPath(NavAgent& agent);
    bool warp(NavAgent& agent);

    float remainingDistance(NavAgent& agent);
    bool hasPath(NavAgent& agent);
    bool pathPending(NavAgent& agent);
    bool isOnMesh(NavAgent& agent);
    vec3 velocity(NavAgent& agent);
    // Held this step behind agents that stopped short of the same destination.
    bool isWaiting(const NavAgent& agent);
    int agentsOnMesh() const;

    // One step of the crowd, then every agent's object follows it.
    void update(float dt);

private:
    // The way from the last of the crowd's corners to the end of the corridor.
    struct Tail {
        vec3 from{0.f}, before{0.f}, end{0.f}; // `before`: the last corner ahead of the end
        float length = 0.f;
        uint64_t revision = 0;
        bool valid = false;
    };
    struct Record {
        Ref<NavAgent> agent;
        int crowdIndex = -1;
        uint64_t stamp = 0;      // the transform's change stamp when last placed or moved by us
        vec3 placedAt{0.f};      // where the object stood then
        bool deferred = false;   // a destination waits for the path being planned, or for the mesh
        bool pathComputed = false;
        bool cornersCurrent = false; // the crowd's corners were found from where the agent stands
        bool warned = false;
        bool waiting = false;    // held behind others this step
        bool resting = false;    // waiting, and left out of the crowd's step (see restsInLine)
        bool thaw = false;       // its path's end slid while it rested: it takes the next step
        bool asked = false;      // `askedFor` is the target of the path it walks
        vec3 askedFor{0.f};
        uint64_t lengthRevision = 0;
        float length = 0.f;      // corridor length at lengthRevision
        Tail tail;
    };
    struct Steering {
        float speed = 0.f;
        bool braking = false;
    };
    struct CrowdFree {
        void operator()(dtCrowd* c) const;
    };

    Record* recordOf(const NavAgent& agent);
    dtCrowdAgent* crowdAgent(const Record& r);
    dtCrowdAgent* walkingAgent(Record& r, NavAgent& agent);
    void place(Record& r, NavAgent& agent, const vec3& position);
    void syncPlacement(Record& r, NavAgent& agent);
    std::optional<NavSample> snap(const NavAgent& agent, const dtCrowdAgent& ag, const vec3& target) const;
    bool requestDestination(Record& r, NavAgent& agent, dtCrowdAgent& ag);
    bool requestPath(Record& r, dtCrowdAgent& ag, const NavSample& target);
    bool moveTargetAlong(dtCrowdAgent& ag, dtPolyRef ref, const vec3& target);
    float corridorLength(Record& r, const dtCrowdAgent& ag);
    float tailLength(Record& r, const dtCrowdAgent& ag, const float* from);
    float straightLength(const dtCrowdAgent& ag, int first, const float* from, vec3& before) const;
    Steering steer(Record& r, NavAgent& agent, dtCrowdAgent& ag);
    void arrive(dtCrowdAgent& ag, bool atEnd);
    bool waitsBehind(const dtCrowdAgent& ag, bool waited) const;
    bool restsInLine(const Record& r, const dtCrowdAgent& ag, float dt) const;
    void follow(Record& r, NavAgent& agent, const dtCrowdAgent& ag, float dt);
    dtCrowdAgentParams paramsFor(const NavAgent& agent) const;

    std::unique_ptr<dtCrowd, CrowdFree> crowd_;
    DetourMesh* mesh_ = nullptr;
    dtQueryFilter filter_;
    SlotTable<Record> records_; // an agent keeps the handle of its record
    std::vector<dtPolyRef> pathScratch_;
    std::vector<std::pair<uint64_t, int>> resting_; // (cell, crowd index) of agents at rest after the last step, sorted
    std::vector<int> leftOut_; // crowd indices of the agents resting in line this step
    float restCellSize_ = 1.f;
    float restWidest_ = 0.f; // the largest radius among them
    uint64_t revision_ = 1; // rises with every crowd step: cached corridor lengths expire
    bool waitingForMesh_ = false;
};

} // namespace holdout
