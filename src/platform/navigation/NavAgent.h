#pragma once
// An object that walks the navigation mesh. Agents share one crowd, which plans their paths,
// keeps them apart and moves their objects once per frame, after the frame tick of components.
// An object moved by code (a transform write) is re-placed on the mesh there, not dragged back.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace holdout {

class NavigationWorld;

class NavAgent : public ComponentOf<NavAgent> {
public:
    NavAgent() = default;
    // A clone gets its own place in the crowd; only the configuration is copied.
    NavAgent(const NavAgent& other);

    // Units per second along the path.
    float speed() const { return speed_; }
    void setSpeed(float unitsPerSecond);
    // Units per second squared, for starting and braking.
    float acceleration() const { return acceleration_; }
    void setAcceleration(float unitsPerSecondSquared);
    // Degrees per second at which the object turns to face where it is going; 0 leaves it alone.
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond);
    // The agent comes to rest this far (along the path) from its destination.
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float distance);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);

    // A distant agent walks its corridor alone: it neither steers round nor keeps apart from the
    // others, and looks for shortcuts less often. For agents far from anyone who would notice.
    bool isDistant() const { return distant_; }
    void setDistant(bool distant) { distant_ = distant; }

    // Plans a path to the point of the mesh nearest `target`. False when the agent is not on the
    // mesh or nothing walkable lies near the target; the previous path is kept then.
    bool setDestination(const vec3& target);
    // The destination on the mesh (the last one asked for while the mesh is still being built).
    const vec3& destination() const { return destination_; }
    void resetPath();
    // A stopped agent keeps its path but does not walk it.
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }
    // Moves the object to `position` and places the agent on the mesh there.
    bool warp(const vec3& position);

    // Length of the rest of the way along the path corridor. While a path is being planned, the
    // part already planned plus the straight line from its end to the destination; 0 without a
    // destination.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const;
    vec3 velocity() const;
    // Held behind agents that have stopped short of the same destination and stand in the way:
    // a crowd waits its turn instead of pressing every body onto one spot.
    bool isWaiting() const;

    void onActivate() override;
    void onDeactivate() override;

private:
    friend class AgentCrowd;
    NavigationWorld* world() const;
    NavAgent& self() const;

    float speed_ = 3.5f;
    float acceleration_ = 8.f;
    float angularSpeed_ = 120.f;
    float stoppingDistance_ = 0.f;
    float radius_ = 0.5f;
    float height_ = 2.f;
    bool stopped_ = false;
    bool distant_ = false;
    vec3 destination_{0.f};
    bool hasDestination_ = false;
    HandleId record_; // this agent's entry in the crowd
    // The navigation service once found: a crowd's agents ask for it several times a step, and
    // services stay until the engine has let go of every object.
    mutable NavigationWorld* world_ = nullptr;
};

} // namespace holdout
