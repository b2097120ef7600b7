#pragma once
// The game's balance and look figures that a designer tunes, with their defaults. Every default
// is the game's own value; assets/tuning.json may set any of them (content/TuningFile.h reads and
// checks it with the town and the shop, and a bad value stops the load naming the file, line and
// key). A value here is checked once, at the door, and trusted afterwards.
//
// Lifetime: one Tuning service per engine, made the first time anything asks for it, so a scene
// built without the file (a test's) plays with the defaults. A loaded file's values stay until
// the next load of a scene that reads the file.
#include "platform/core/Math.h"
#include "platform/core/Service.h"

#include <array>

namespace holdout {

class Engine;

// The weapon shop.
struct ShopTuning {
    int riflePrice = 100;   // points
    int shotgunPrice = 250; // points
    int sniperPrice = 500;  // points
    int discount = 1;       // prices are divided by this; 0 makes everything free
};

// How much of a pellet's damage each body part passes on to its zombie.
struct BodyPartTuning {
    float head = 5.f;  // factor
    float torso = 1.f; // factor
    float limb = 0.5f; // factor, arms and legs
};

// The light of one phase of the day (its sky is the town's own, in the town's layout).
struct PhaseLook {
    Color ambient;
    Color fog;
    float fogDensity = 0.01f; // exponential fog, per metre
};

// The phases, by jam: morning, afternoon, night with the street lights off, night with them on.
enum class DayPhase { Morning, Afternoon, Night, LitNight };

struct ZombieTuning {
    float blowReach = 1.8f;        // metres along the ground within which a blow lands
    float walkerStop = 1.4f;       // metres from the player where a chasing walker stops (inside the reach)
    float walkerChaseSpeed = 1.25f; // metres per second
    float runnerSpeedMin = 5.5f;   // metres per second; each chase draws a speed in [min, max]
    float runnerSpeedMax = 7.5f;   // metres per second
    float hearing = 20.f;          // metres within which gunfire is heard (areadengarzombie each day)
};

// The player's hold times, given each day (maxcastingloottime, maxhealtime).
struct PlayerTuning {
    float lootSeconds = 4.f; // holding take to open a supply box
    float healSeconds = 6.f; // holding heal to use a medkit
};

struct TuningValues {
    ShopTuning shop;
    BodyPartTuning bodyParts;
    std::array<PhaseLook, 4> phases{{
        {Color::rgba8(166, 166, 143, 255), Color::rgba8(123, 123, 103, 255), 0.03f}, // morning
        {Color::rgba8(125, 111, 88, 255), Color::rgba8(189, 159, 149, 255), 0.01f},  // afternoon
        {Color::rgba8(0, 0, 0, 255), Color::rgba8(0, 0, 0, 255), 0.01f},             // night
        {Color::rgba8(0, 0, 0, 255), Color::rgba8(0, 0, 0, 255), 0.01f},             // lit night
    }};
    ZombieTuning zombies;
    PlayerTuning player;

    const PhaseLook& phase(DayPhase p) const { return phases[static_cast<size_t>(p)]; }
    PhaseLook& phase(DayPhase p) { return phases[static_cast<size_t>(p)]; }
};

class Tuning : public Service {
public:
    explicit Tuning(Engine&) {}
    TuningValues values;
};

// The engine's tuning, made with the defaults when nothing has asked for it yet.
TuningValues& tuning(Engine& engine);

} // namespace holdout
