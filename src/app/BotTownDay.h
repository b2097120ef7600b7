#pragma once
// One day in the town as the scripted player plays it: out of the base, along the navigation
// mesh's paths to each supply box, open and take it, fight the zombies it sees or hears with the
// gun that suits the range (BotArms), heal when hurt; with the access card, start the
// street-light quest at its trigger and hold out there to its end; back to the base door, and
// end the day. It reads what a person sees (where the player stands and looks, the boxes, the
// zombies, the HUD) and acts only through its fingers.
//
// Failure: a day that makes no progress for a long time, or a panel that shows when nothing
// asked for it, ends as a fault with a line saying what it was doing.
#include "app/BotArms.h"
#include "app/BotFingers.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace holdout {

class Engine;
class SceneObject;
struct Item;
struct manager;

class BotTownDay {
public:
    enum class Outcome { Playing, ResultsShown, Dead, Fault };

    BotTownDay(Engine& engine, BotFingers& fingers);

    // Looks at this frame's town and moves the fingers for the next frame.
    Outcome step();
    // Why the day ended as a fault.
    const std::string& fault() const { return fault_; }
    // What it is doing now, in a few words.
    std::string doing() const;
    // The phase of the day being played (1 morning, 2 afternoon, 3 night), once the town is up.
    int phase() const { return phase_; }
    // The frame of the day's busiest fight: the most zombies in sight and close at once (0 when none).
    long busiestFightFrame() const { return busiestFrame_; }
    int busiestFightZombies() const { return busiest_; }
    // Shots today by gun slot, and the sniper rifle's through its scope.
    const std::array<int, kGunSlots>& shots() const { return arms_.shots(); }
    int scopedShots() const { return arms_.scopedShots(); }
    int switches() const { return arms_.switches(); }
    int reloads() const { return arms_.reloads(); }
    // Medkits used today.
    int medkitsUsed() const { return medkitsUsed_; }
    // The street-light quest today: started at its trigger, and held out to its end.
    bool questStarted() const { return questStarted_; }
    bool questDone() const { return questDone_; }

private:
    enum class Goal { Box, Quest, Defend, Door, Leaving };

    std::string task() const;
    bool ready();
    SceneObject* player() const;
    SceneObject* camera() const;
    float sensitivity() const;

    // What to do this frame, in order of urgency.
    bool fight();
    bool heal();
    void pursueGoal();
    void chooseBox();
    bool questWanted() const;
    void startQuest();
    void holdOut();
    bool walkTo(const vec3& target, float arriveWithin);
    void loot(SceneObject& box);
    void endDay();

    // Finger work.
    void steer(const vec3& worldDirection); // walks that way at full deflection
    void stopWalking();
    void turn(float yawDegrees, float pitchDownDegrees, BotFingers::Finger finger);
    void faceLevel(float yawDegrees);
    bool crosshairOnZombie() const;
    vec3 aimPoint(SceneObject& zombie, float distance) const;

    bool pauseOnce(); // the pause button once a day, then Resume
    SceneObject* threat();
    void noteProgress() { sinceProgress_ = 0.f; }
    void failWith(std::string why);

    Engine& engine_;
    BotFingers& fingers_;
    BotArms arms_;
    Item* item_ = nullptr;
    manager* town_ = nullptr;
    int phase_ = 0;
    int busiest_ = 0;
    long busiestFrame_ = 0;
    Goal goal_ = Goal::Box;
    ObjectRef plate_, knob_, healButton_; // the stick's plate and knob, the hold-to-heal button
    ObjectRef box_;                 // the box walked to
    std::vector<ObjectRef> skipped_; // boxes it gave up on today
    std::vector<vec3> path_;        // the corners still ahead
    vec3 pathGoal_{0.f};
    float replanIn_ = 0.f;
    float bestDistance_ = 1e9f;     // the closest it came to the goal since choosing it
    float sinceCloser_ = 0.f;       // seconds since it last came closer
    float sideStep_ = 0.f;          // seconds of stepping aside left after being held up
    int sideStepCount_ = 0;
    float dayTime_ = 0.f;
    float sinceProgress_ = 0.f;
    float lootHeld_ = 0.f;
    float healHeld_ = 0.f;
    float healedAt_ = 0.f;
    ObjectRef target_;              // the zombie being fought
    float onTarget_ = 0.f;          // seconds the crosshair has been off the target while firing
    float fighting_ = 0.f;          // seconds spent on this zombie
    int fireClock_ = 0;             // frames since the fire control was last pressed or let go
    std::vector<std::pair<ObjectRef, float>> ignored_; // zombies out of reach, until a time
    int kills_ = -1;
    int waitFrames_ = 0;
    int medkitsUsed_ = 0;
    bool questStarted_ = false;
    bool questDone_ = false;
    bool questGivenUp_ = false;
    int pauseStage_ = 0; // 0 not yet, 1 the pause button tapped, 2 Resume tapped, 3 done
    int pauseFrames_ = 0;
    std::string fault_;
};

} // namespace holdout
