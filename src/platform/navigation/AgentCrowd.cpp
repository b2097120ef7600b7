#include "platform/navigation/AgentCrowd.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/DetourMesh.h"
#include "platform/navigation/NavAgent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

// How far from the asked point a destination may be snapped onto the mesh.
constexpr float destinationReach = 2.f;
// A moved destination within this distance of the old one slides the path's end instead of
// planning afresh, which keeps chasing agents from queueing a new search every step.
constexpr float slideReach = 4.f;
// An object moved by less than this since the crowd placed it has not been moved by code.
constexpr float placementSlack = 1e-3f;
// Agents aim this far inside their stopping distance so that they surely come within it.
constexpr float arrivalMargin = 0.1f;
// Closer than this to the end of the path counts as there.
constexpr float arrivalTolerance = 0.01f;
// Longest crowd step; longer frames are split so that agents do not run through each other.
constexpr float maxStep = 0.05f;
constexpr int maxCorners = 32;
// The kept rest of a long way is measured afresh at least this often (crowd steps), in case the
// crowd re-planned the far part of the corridor on its own.
constexpr uint64_t tailRefresh = 10;
// Crowd updates between two shortcut looks of a distant agent.
constexpr uint64_t distantShortcutPeriod = 8;
// An agent resting in line takes part in every this many crowd updates all the same, to find
// the neighbours that came since.
constexpr uint64_t restLookRoundPeriod = 5;
// A neighbour overlapping an agent by less than this would push it by under a millimetre.
constexpr float unfeltPress = 1e-3f;
// Turns of less than this many degrees are not made: the crowd's velocity wavers by as much
// from step to step.
constexpr float leastTurn = 0.05f;

vec3 toVec(const float* p) { return vec3(p[0], p[1], p[2]); }

bool planned(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_VALID || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool searching(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

} // namespace

void AgentCrowd::CrowdFree::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

AgentCrowd::AgentCrowd() { filter_ = DetourMesh::filterFor(allNavAreas); }

AgentCrowd::~AgentCrowd() = default;

bool AgentCrowd::attach(DetourMesh& mesh, const NavMeshSettings& settings) {
    detach();
    std::unique_ptr<dtCrowd, CrowdFree> crowd(dtAllocCrowd());
    const float maxRadius = std::max(1.f, settings.agentRadius * 2.f);
    if (!crowd || !crowd->init(std::max(1, settings.crowdCapacity), maxRadius, &mesh.navMesh())) {
        Log::warning("the navigation crowd could not be made");
        return false;
    }
    // Few samples per agent: hundreds of agents steer every frame.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    *crowd->getEditableFilter(0) = filter_;
    crowd_ = std::move(crowd);
    mesh_ = &mesh;
    records_.forEach([&](HandleId, Record& r) {
        if (NavAgent* a = r.agent.get()) place(r, *a, a->transform().position());
    });
    return true;
}

void AgentCrowd::detach() {
    records_.forEach([](HandleId, Record& r) {
        r.crowdIndex = -1;
        r.pathComputed = false;
        if (NavAgent* a = r.agent.get()) r.deferred = a->hasDestination_;
    });
    crowd_.reset();
    mesh_ = nullptr;
}

AgentCrowd::Record* AgentCrowd::recordOf(const NavAgent& agent) {
    Record* r = records_.get(agent.record_);
    return r && r->agent.get() == &agent ? r : nullptr;
}

dtCrowdAgent* AgentCrowd::crowdAgent(const Record& r) {
    return crowd_ && r.crowdIndex >= 0 ? crowd_->getEditableAgent(r.crowdIndex) : nullptr;
}

// The crowd agent of a record once it stands where its object stands, if it is on the mesh.
dtCrowdAgent* AgentCrowd::walkingAgent(Record& r, NavAgent& agent) {
    if (!crowd_) return nullptr;
    syncPlacement(r, agent);
    dtCrowdAgent* ag = crowdAgent(r);
    return ag && ag->state != DT_CROWDAGENT_STATE_INVALID ? ag : nullptr;
}

void AgentCrowd::add(NavAgent& agent) {
    if (recordOf(agent)) return;
    Record fresh;
    fresh.agent = Ref<NavAgent>(agent);
    agent.record_ = records_.insert(std::move(fresh));
    Record& r = *records_.get(agent.record_);
    agent.hasDestination_ = false;
    if (crowd_) place(r, agent, agent.transform().position());
}

void AgentCrowd::remove(NavAgent& agent) {
    Record* r = recordOf(agent);
    if (!r) return;
    if (crowd_ && r->crowdIndex >= 0) crowd_->removeAgent(r->crowdIndex);
    records_.erase(agent.record_);
    agent.record_ = {};
}

void AgentCrowd::place(Record& r, NavAgent& agent, const vec3& position) {
    if (r.crowdIndex >= 0) crowd_->removeAgent(r.crowdIndex);
    const dtCrowdAgentParams params = paramsFor(agent);
    r.crowdIndex = crowd_->addAgent(&position.x, &params);
    r.placedAt = position;
    r.stamp = agent.transform().changeStamp();
    r.pathComputed = false;
    r.cornersCurrent = false;
    r.tail.valid = false;
    r.lengthRevision = 0;
    r.asked = false;
    r.resting = false;
    r.thaw = false;
    r.deferred = agent.hasDestination_;
    dtCrowdAgent* ag = crowdAgent(r);
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) {
        if (!r.warned)
            Log::warning(ag ? "navigation agent is not close enough to the navigation mesh: " + agent.object().name()
                            : "the navigation crowd is full: " + agent.object().name());
        r.warned = true;
        return;
    }
    r.warned = false;
    if (r.deferred) requestDestination(r, agent, *ag);
}

void AgentCrowd::syncPlacement(Record& r, NavAgent& agent) {
    const Transform& t = agent.transform();
    if (t.changeStamp() == r.stamp) return;
    r.stamp = t.changeStamp();
    const vec3 p = t.position();
    // Turning the object, or re-parenting it in place, leaves the agent where it is.
    if (glm::distance(p, r.placedAt) <= placementSlack) return;
    place(r, agent, p);
}

bool AgentCrowd::setDestination(NavAgent& agent, const vec3& target) {
    Record* r = recordOf(agent);
    if (!r || !isFinite(target)) return false;
    if (!crowd_) {
        if (!waitingForMesh_) return false;
        agent.destination_ = target;
        agent.hasDestination_ = true;
        r->deferred = true;
        return true;
    }
    dtCrowdAgent* ag = walkingAgent(*r, agent);
    if (!ag) return false;
    // Asked again for the target its path already leads to (a chased player standing still):
    // the path stays as it is.
    if (r->asked && target == r->askedFor && agent.hasDestination_ && !r->deferred &&
        ag->targetState == DT_CROWDAGENT_TARGET_VALID)
        return true;
    r->asked = false;
    const std::optional<NavSample> onMesh = snap(agent, *ag, target);
    if (!onMesh) return false;
    agent.destination_ = onMesh->position;
    agent.hasDestination_ = true;
    r->lengthRevision = 0;
    // A search under way is left to finish; the new destination follows it.
    if (ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE || ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
        r->deferred = true;
        return true;
    }
    if (!requestPath(*r, *ag, *onMesh)) return false;
    r->asked = true;
    r->askedFor = target;
    return true;
}

// The point of the mesh nearest `target` within reach. The polygon the agent is already heading
// for is tried first: a chased target mostly stays on it from one step to the next.
std::optional<NavSample> AgentCrowd::snap(const NavAgent& agent, const dtCrowdAgent& ag, const vec3& target) const {
    if (ag.targetRef) {
        float closest[3];
        bool over = false;
        if (dtStatusSucceed(mesh_->query().closestPointOnPoly(ag.targetRef, &target.x, closest, &over)) && over &&
            std::abs(closest[1] - target.y) <= agent.height_)
            return NavSample{ag.targetRef, toVec(closest)};
    }
    return mesh_->nearest(target, vec3(destinationReach, agent.height_ * 2.f, destinationReach), filter_);
}

// Plans toward the destination the agent already has (kept while the mesh or a search was busy).
bool AgentCrowd::requestDestination(Record& r, NavAgent& agent, dtCrowdAgent& ag) {
    r.deferred = false;
    const std::optional<NavSample> onMesh = snap(agent, ag, agent.destination_);
    if (!onMesh) {
        agent.hasDestination_ = false;
        return false;
    }
    agent.destination_ = onMesh->position;
    return requestPath(r, ag, *onMesh);
}

bool AgentCrowd::requestPath(Record& r, dtCrowdAgent& ag, const NavSample& target) {
    r.deferred = false;
    r.lengthRevision = 0;
    if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
        const vec3 before = toVec(ag.targetPos);
        if (moveTargetAlong(ag, target.polygon, target.position)) {
            // Its corners lead to the old end: one resting in line takes the next step to find new ones.
            if (toVec(ag.targetPos) != before) r.thaw = true;
            return true;
        }
    }
    r.tail.valid = false;
    return crowd_->requestMoveTarget(r.crowdIndex, target.polygon, &target.position.x);
}

// Slides the end of a planned path to a nearby new target; false when the target is not
// reached that way and a new plan is needed.
bool AgentCrowd::moveTargetAlong(dtCrowdAgent& ag, dtPolyRef ref, const vec3& target) {
    const vec3 oldTarget = toVec(ag.targetPos);
    if (glm::distance(oldTarget, target) > slideReach) return false;
    if (ag.targetRef == ref && glm::distance(oldTarget, target) < 1e-5f) return true;
    dtPathCorridor& corridor = ag.corridor;
    if (corridor.getPathCount() == 0 || !corridor.moveTargetPosition(&target.x, &mesh_->query(), &filter_)) return false;
    if (corridor.getLastPoly() != ref || dtVdist2D(corridor.getTarget(), &target.x) > arrivalTolerance) return false;
    // The slide keeps the old height; put the end exactly on the target.
    pathScratch_.assign(corridor.getPath(), corridor.getPath() + corridor.getPathCount());
    corridor.setCorridor(&target.x, pathScratch_.data(), static_cast<int>(pathScratch_.size()));
    dtVcopy(ag.targetPos, &target.x);
    ag.targetRef = ref;
    ag.partial = false;
    return true;
}

void AgentCrowd::resetPath(NavAgent& agent) {
    Record* r = recordOf(agent);
    if (!r) return;
    r->deferred = false;
    r->pathComputed = false;
    r->asked = false;
    if (crowd_ && r->crowdIndex >= 0) crowd_->resetMoveTarget(r->crowdIndex);
}

bool AgentCrowd::warp(NavAgent& agent) {
    Record* r = recordOf(agent);
    if (!r || !crowd_) return false;
    place(*r, agent, agent.transform().position());
    return crowdAgent(*r) && crowdAgent(*r)->state != DT_CROWDAGENT_STATE_INVALID;
}

// Length of the straight path from `from` to the corridor's end over the corridor's polygons
// from `first` on. `before` is left at the path's last corner ahead of the end.
float AgentCrowd::straightLength(const dtCrowdAgent& ag, int first, const float* from, vec3& before) const {
    const dtPathCorridor& corridor = ag.corridor;
    const float* end = corridor.getTarget();
    before = toVec(from);
    float corners[maxCorners * 3];
    unsigned char flags[maxCorners];
    int count = 0;
    if (first >= corridor.getPathCount() ||
        dtStatusFailed(mesh_->query().findStraightPath(from, end, corridor.getPath() + first, corridor.getPathCount() - first,
                                                        corners, flags, nullptr, &count, maxCorners)) ||
        count == 0)
        return dtVdist(from, end);
    float length = dtVdist(from, corners);
    for (int i = 1; i < count; ++i) length += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
    // The last point is the end itself unless more corners came than fit; the rest is then a
    // straight line.
    const bool reachedEnd = flags[count - 1] & DT_STRAIGHTPATH_END;
    const int last = reachedEnd ? count - 2 : count - 1;
    if (last >= 0) before = toVec(&corners[last * 3]);
    return reachedEnd ? length : length + dtVdist(&corners[(count - 1) * 3], end);
}

float AgentCrowd::corridorLength(Record& r, const dtCrowdAgent& ag) {
    if (r.lengthRevision == revision_) return r.length;
    const dtPathCorridor& corridor = ag.corridor;
    const float* end = corridor.getTarget();
    float length = 0.f;
    const bool corners = r.cornersCurrent && ag.ncorners > 0;
    if (corners && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        // The crowd's corners of this step reach the end: walk them, finishing at the corridor's
        // end, which a slid destination may have moved since.
        const float* from = ag.npos;
        for (int i = 0; i + 1 < ag.ncorners; ++i) {
            length += dtVdist(from, &ag.cornerVerts[i * 3]);
            from = &ag.cornerVerts[i * 3];
        }
        length += dtVdist(from, end);
    } else if (corners) {
        // Walk the crowd's corners, then the rest of the way from the last of them, which is
        // kept while that corner stays and only its end moves.
        const float* from = ag.npos;
        for (int i = 0; i < ag.ncorners; ++i) {
            length += dtVdist(from, &ag.cornerVerts[i * 3]);
            from = &ag.cornerVerts[i * 3];
        }
        length += tailLength(r, ag, from);
    } else {
        vec3 before;
        length = straightLength(ag, 0, ag.npos, before);
    }
    r.length = length;
    r.lengthRevision = revision_;
    return length;
}

float AgentCrowd::tailLength(Record& r, const dtCrowdAgent& ag, const float* from) {
    Tail& tail = r.tail;
    const vec3 start = toVec(from);
    const vec3 end = toVec(ag.corridor.getTarget());
    if (tail.valid && glm::distance(tail.from, start) < 1e-4f && revision_ - tail.revision < tailRefresh) {
        if (end != tail.end) {
            tail.length += glm::distance(tail.before, end) - glm::distance(tail.before, tail.end);
            tail.end = end;
        }
        return tail.length;
    }
    const dtPolyRef entered = ag.cornerPolys[ag.ncorners - 1];
    const dtPolyRef* path = ag.corridor.getPath();
    const int first = static_cast<int>(std::find(path, path + ag.corridor.getPathCount(), entered) - path);
    tail.length = straightLength(ag, first, from, tail.before);
    tail.from = start;
    tail.end = end;
    tail.revision = revision_;
    tail.valid = true;
    return tail.length;
}

// The top speed for the next step: full speed, or less to come to rest at the stopping distance.
AgentCrowd::Steering AgentCrowd::steer(Record& r, NavAgent& agent, dtCrowdAgent& ag) {
    if (agent.stopped_) {
        arrive(ag, false);
        return {0.f, true};
    }
    if (!agent.hasDestination_ || !(planned(ag.targetState) || searching(ag.targetState)) || agent.speed_ <= 0.f)
        return {0.f, true};
    // A search asked for this step is made at the start of the crowd's update, and a partial path
    // still being completed is walked at full speed.
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return {agent.speed_, false};

    const float* end = ag.corridor.getTarget();
    const float gap = glm::distance(toVec(end), agent.destination_); // an unreachable destination's rest
    const float stopAt = std::max(0.f, agent.stoppingDistance_ - gap);
    const float goal = std::max(0.f, stopAt - arrivalMargin);
    const float braking = 0.8f * agent.acceleration_; // below the crowd's limit, so the speed follows
    const float brakeLength = braking > 0.f ? agent.speed_ * agent.speed_ / (2.f * braking) : 0.f;
    if (dtVdist(ag.npos, end) - goal > brakeLength + 0.5f) return {agent.speed_, false}; // the path is no shorter

    const float length = corridorLength(r, ag);
    if ((stopAt > 0.f && length <= stopAt) || length - goal <= arrivalTolerance) {
        arrive(ag, stopAt <= 0.f);
        return {0.f, true};
    }
    if (length - goal > brakeLength) return {agent.speed_, false};
    float v = braking > 0.f ? std::min(agent.speed_, std::sqrt(2.f * braking * (length - goal))) : agent.speed_;
    // The crowd slows agents over the last two radii by distance / (2 radius); undo that so the
    // braking above is the only slowdown and agents arrive in time.
    const float slowRadius = 2.f * ag.params.radius;
    if (ag.ncorners > 0 && (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        const float toEnd = dtVdist2D(ag.npos, end);
        if (toEnd < slowRadius) v *= slowRadius / std::max(toEnd, slowRadius / 16.f);
    }
    return {v, true};
}

void AgentCrowd::arrive(dtCrowdAgent& ag, bool atEnd) {
    dtVset(ag.vel, 0.f, 0.f, 0.f);
    dtVset(ag.dvel, 0.f, 0.f, 0.f);
    dtVset(ag.nvel, 0.f, 0.f, 0.f);
    ag.desiredSpeed = 0.f;
    if (!atEnd || dtVdist(ag.npos, ag.corridor.getTarget()) == 0.f) return;
    // Within a hair of the end: stand on it, so the way left is exactly none.
    float target[3];
    dtVcopy(target, ag.corridor.getTarget());
    if (ag.corridor.movePosition(target, &mesh_->query(), &filter_)) dtVcopy(ag.npos, ag.corridor.getPos());
}

namespace {
// Cells in order of x, then z: the cells of one column lie together in the sorted list.
uint32_t biased(int v) { return static_cast<uint32_t>(v) ^ 0x80000000u; }
uint64_t restCell(int x, int z) { return (static_cast<uint64_t>(biased(x)) << 32) | biased(z); }
int cellOf(float v, float cell) { return static_cast<int>(std::floor(v / cell)); }
// How much further off than touching an agent may stand and still count as in the way.
constexpr float kNewWaitGap = 0.1f;
constexpr float kGoOnWaitingGap = 0.35f;
} // namespace

// Touching an agent that has come to rest short of (nearly) the same destination, with that
// agent ahead on the way: pressing on would only push into it. The agents at rest are those the
// last crowd step left standing, filed by cells at least as wide as any two of them touching.
bool AgentCrowd::waitsBehind(const dtCrowdAgent& ag, bool waited) const {
    constexpr float kSameDestination = 1.5f; // a moving player leaves those who arrived a little behind
    // One already waiting goes on waiting a little further off and to the side, so that the
    // crowd's jostling does not start and stop it every other step.
    const float gap = waited ? kGoOnWaitingGap : kNewWaitGap;
    const float cone = waited ? 0.26f : 0.5f; // cosines of 75 and 60 degrees
    const float* next = ag.ncorners > 0 ? &ag.cornerVerts[0] : ag.targetPos;
    float ahead[3];
    dtVsub(ahead, next, ag.npos);
    ahead[1] = 0.f;
    const float aheadLength = dtVlen(ahead);
    if (aheadLength < 1e-3f || resting_.empty()) return false;
    // Whoever it touches stands this near (an agent wider than any at rest reaches further).
    const float reach = std::max(restCellSize_, ag.params.radius + restWidest_ + gap);
    const int x0 = cellOf(ag.npos[0] - reach, restCellSize_), x1 = cellOf(ag.npos[0] + reach, restCellSize_);
    const int z0 = cellOf(ag.npos[2] - reach, restCellSize_), z1 = cellOf(ag.npos[2] + reach, restCellSize_);
    for (int x = x0; x <= x1; ++x) {
        const uint64_t last = restCell(x, z1);
        auto it = std::lower_bound(resting_.begin(), resting_.end(), std::pair<uint64_t, int>(restCell(x, z0), -1));
        for (; it != resting_.end() && it->first <= last; ++it) {
            const dtCrowdAgent* other = crowd_->getAgent(it->second);
            if (other == &ag) continue;
            float toOther[3];
            dtVsub(toOther, other->npos, ag.npos);
            toOther[1] = 0.f;
            const float touching = ag.params.radius + other->params.radius + gap;
            const float apart = dtVlen(toOther);
            if (apart > touching) continue;
            if (dtVdist2DSqr(other->targetPos, ag.targetPos) > kSameDestination * kSameDestination) continue;
            // Only behind one nearer its end than this one is to its own: a queue, never a ring.
            if (dtVdist2DSqr(other->npos, other->targetPos) >= dtVdist2DSqr(ag.npos, ag.targetPos)) continue;
            if (dtVdot2D(toOther, ahead) > cone * apart * aheadLength) return true;
        }
    }
    return false;
}

// Waiting in line with no neighbour pressing on it, an agent would neither move nor turn in the
// crowd's step, which would only look for its corners and neighbours again: it is left out of
// the step (the others still see it and keep clear of it). Every few steps it takes part all
// the same, so that it finds newcomers, and whenever the end of its path slid.
bool AgentCrowd::restsInLine(const Record& r, const dtCrowdAgent& ag, float dt) const {
    if (r.thaw || (static_cast<uint64_t>(r.crowdIndex) + revision_) % restLookRoundPeriod == 0) return false;
    for (int j = 0; j < ag.nneis; ++j) {
        const dtCrowdAgent* other = crowd_->getAgent(ag.neis[j].idx);
        if (!other || !other->active || other == &ag) continue;
        const float reach = ag.params.radius + other->params.radius + dtVlen(other->vel) * dt - unfeltPress;
        if (dtVdist2DSqr(ag.npos, other->npos) < reach * reach) return false;
    }
    return true;
}

dtCrowdAgentParams AgentCrowd::paramsFor(const NavAgent& agent) const {
    dtCrowdAgentParams p{};
    p.radius = agent.radius_;
    p.height = agent.height_;
    p.maxAcceleration = agent.acceleration_;
    p.maxSpeed = agent.speed_;
    p.collisionQueryRange = agent.radius_ * 8.f;
    p.pathOptimizationRange = agent.radius_ * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                    DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    if (agent.distant_) {
        // Few neighbours to gather and none to steer round: the corridor alone.
        p.collisionQueryRange = agent.radius_ * 2.f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    }
    return p;
}

void AgentCrowd::update(float dt) {
    if (!crowd_ || !(dt > 0.f)) return;
    leftOut_.clear();
    records_.forEach([&](HandleId, Record& r) {
        const bool waited = r.waiting;
        r.waiting = false;
        r.resting = false;
        NavAgent* agent = r.agent.get();
        if (!agent) return;
        dtCrowdAgent* ag = walkingAgent(r, *agent);
        if (!ag) return;
        if (r.deferred && !searching(ag->targetState)) requestDestination(r, *agent, *ag);
        dtCrowdAgentParams params = paramsFor(*agent);
        Steering steering = steer(r, *agent, *ag);
        r.waiting = steering.speed > 0.f && waitsBehind(*ag, waited);
        if (r.waiting) {
            // Standing in line: only the ones it touches matter, and its path needs no shortcuts.
            arrive(*ag, false);
            r.resting = restsInLine(r, *ag, dt);
            r.thaw = false;
            if (r.resting) {
                leftOut_.push_back(r.crowdIndex);
                return;
            }
            steering = {0.f, true};
            params.collisionQueryRange = agent->radius_ * 2.5f;
            params.updateFlags = 0;
        }
        params.maxSpeed = steering.speed;
        // Avoidance picks among a few sampled velocities and favours the current one, which
        // overshoots a stop; braking and standing agents steer straight (they still keep apart).
        if (steering.braking) params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
        // Shortcutting the path by sight costs a ray along the mesh per agent; every other update
        // is often enough (every eighth for distant agents), and the agents take turns.
        if ((static_cast<uint64_t>(r.crowdIndex) + revision_) % (agent->distant_ ? distantShortcutPeriod : 2u))
            params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
        crowd_->updateAgentParameters(r.crowdIndex, &params);
    });
    // The crowd passes over agents that are not walking; they still count as neighbours.
    for (int index : leftOut_) crowd_->getEditableAgent(index)->state = DT_CROWDAGENT_STATE_OFFMESH;
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / maxStep)));
    for (int i = 0; i < steps; ++i) crowd_->update(dt / static_cast<float>(steps), nullptr);
    for (int index : leftOut_) crowd_->getEditableAgent(index)->state = DT_CROWDAGENT_STATE_WALKING;
    ++revision_;
    resting_.clear();
    float widest = 0.f;
    for (int i = 0; i < crowd_->getAgentCount(); ++i) {
        const dtCrowdAgent* ag = crowd_->getAgent(i);
        if (ag->active && ag->state == DT_CROWDAGENT_STATE_WALKING && ag->desiredSpeed <= 0.f &&
            ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            resting_.emplace_back(0u, i);
            widest = std::max(widest, ag->params.radius);
        }
    }
    restWidest_ = widest;
    restCellSize_ = std::max(1.f, 2.f * widest + kGoOnWaitingGap);
    for (auto& [cell, index] : resting_) {
        const float* p = crowd_->getAgent(index)->npos;
        cell = restCell(cellOf(p[0], restCellSize_), cellOf(p[2], restCellSize_));
    }
    std::sort(resting_.begin(), resting_.end());
    records_.forEach([&](HandleId, Record& r) {
        NavAgent* agent = r.agent.get();
        const dtCrowdAgent* ag = agent ? crowdAgent(r) : nullptr;
        if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
        if (agent->hasDestination_ && ag->targetState != DT_CROWDAGENT_TARGET_REQUESTING) r.pathComputed = true;
        r.cornersCurrent = true;
        if (!r.resting) follow(r, *agent, *ag, dt); // a resting agent stood still
    });
}

// Moves the object to its agent and turns it toward where it is heading.
void AgentCrowd::follow(Record& r, NavAgent& agent, const dtCrowdAgent& ag, float dt) {
    Transform& t = agent.transform();
    const vec3 p = toVec(ag.npos);
    // The crowd's jostling shifts a standing agent by hairs; its object stays until it is a millimetre off.
    const bool moved = glm::distance(p, r.placedAt) > placementSlack;
    const vec2 heading(ag.vel[0], ag.vel[2]);
    std::optional<quat> turned; // the turn does not depend on the place
    if (agent.angularSpeed_ > 0.f && glm::length(heading) > 0.1f) {
        const vec3 f = t.forward();
        const float current = glm::degrees(std::atan2(f.x, f.z));
        const float wanted = glm::degrees(std::atan2(heading.x, heading.y));
        const float step = agent.angularSpeed_ * dt;
        const float turn = std::clamp(wrapAngle(wanted - current), -step, step);
        if (std::abs(turn) > leastTurn) turned = glm::angleAxis(glm::radians(turn), axis::up) * t.rotation();
    }
    // One write for both: a figure's every part is marked moved once.
    if (moved && turned) t.setPlacement(p, *turned);
    else if (moved) t.setPosition(p);
    else if (turned) t.setRotation(*turned);
    r.stamp = t.changeStamp();
    r.placedAt = t.position();
}

float AgentCrowd::remainingDistance(NavAgent& agent) {
    if (!agent.hasDestination_) return 0.f;
    Record* r = recordOf(agent);
    dtCrowdAgent* ag = r ? walkingAgent(*r, agent) : nullptr;
    if (!ag) return glm::distance(agent.transform().position(), agent.destination_);
    return corridorLength(*r, *ag) + glm::distance(toVec(ag->corridor.getTarget()), agent.destination_);
}

bool AgentCrowd::hasPath(NavAgent& agent) {
    Record* r = recordOf(agent);
    if (!r || !agent.hasDestination_ || !r->pathComputed || !walkingAgent(*r, agent)) return false;
    const unsigned char state = crowdAgent(*r)->targetState;
    return planned(state) || searching(state); // a new search keeps the old path until it is done
}

bool AgentCrowd::pathPending(NavAgent& agent) {
    Record* r = recordOf(agent);
    if (!r || !agent.hasDestination_) return false;
    if (!crowd_) return waitingForMesh_;
    const dtCrowdAgent* ag = walkingAgent(*r, agent);
    return ag && (r->deferred || searching(ag->targetState));
}

bool AgentCrowd::isOnMesh(NavAgent& agent) {
    Record* r = recordOf(agent);
    return r && walkingAgent(*r, agent);
}

vec3 AgentCrowd::velocity(NavAgent& agent) {
    Record* r = recordOf(agent);
    const dtCrowdAgent* ag = r ? walkingAgent(*r, agent) : nullptr;
    return ag ? toVec(ag->vel) : vec3(0.f);
}

bool AgentCrowd::isWaiting(const NavAgent& agent) {
    const Record* r = recordOf(agent);
    return r && r->waiting;
}

int AgentCrowd::agentsOnMesh() const {
    int n = 0;
    records_.forEach([&](HandleId, const Record& r) {
        if (r.crowdIndex >= 0) ++n;
    });
    return n;
}

} // namespace holdout
