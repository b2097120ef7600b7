#pragma once
// A small sample that keeps producing objects: every spawnFrequency seconds it clones its
// template at its own position (facing the world's way, whatever way it faces), and every frame
// it steps forward and turns, so it runs a circle. The steps are per frame, not per second, so
// its speed follows the frame rate: with the defaults a circle is 72 frames and 360 units round.
//
// Ownership: the clones are not tracked; they live as their template says. Without a template
// it still moves and its timer still restarts; nothing is cloned.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace holdout {

class Spawner : public ComponentOf<Spawner> {
public:
    ObjectRef templateToSpawn;   // what is cloned
    float spawnFrequency = 6.f;  // seconds between clones
    bool spawnOnStart = false;   // also clone once at first-frame set-up
    bool move = true;            // configuration only: it moves whatever this says
    float moveAmount = 5.f;      // forward step per frame, world units
    float turnAmount = 5.f;      // turn per frame about its own up axis, degrees

    // Clones once when spawnOnStart is set.
    void onSetUp() override;
    // Timer and clone, then the step forward and the turn.
    void onTick() override;

    // Seconds since the last clone (or since the start).
    float timeSinceSpawn() const { return spawnTimer; }

private:
    void Spawn();

    float spawnTimer = 0.f;
};

} // namespace holdout
