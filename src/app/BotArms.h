#pragma once
// The scripted player's hands on its guns. It picks the gun for a fight as a person would: the
// rifle at any range; the shotgun close in and the pistol further off; the sniper rifle through
// its scope at range and the pistol close in; the pistol whenever the main weapon is dry. It gets
// that gun out, raises and lowers the scope, and reloads between fights, all by tapping the HUD's
// buttons (switch, main weapon, pistol, scope, reload) with its fingers. It notes which guns
// fired today by watching the shown gun's magazine, as a person watches the counter.
#include "app/BotFingers.h"
#include "platform/core/Handle.h"

#include <array>
#include <string>

namespace holdout {

class Engine;
class SceneObject;
struct Item;
struct Weapon;

// The gun slots, as the weapon system numbers them.
enum class GunSlot { Rifle = 0, Shotgun = 1, Sniper = 2, Pistol = 3 };
inline constexpr int kGunSlots = 4;

// What to hold for a zombie `distance` away: `main` is the equipped main weapon (or the pistol
// when none is), `mainDry` says its magazine and pouch are both empty, `shown` is the gun out
// now (the choice sticks a little, so a zombie at the edge does not make it switch back and forth).
GunSlot gunFor(GunSlot main, bool mainDry, GunSlot shown, float distance);
// Whether that gun is fired through the scope.
bool throughScope(GunSlot gun);
// The guns' names in the day line: "rifle", "shotgun", "sniper", "pistol".
const char* gunName(GunSlot gun);
// The guns that fired (a count above 0), in slot order joined by "+", or "none".
std::string gunList(const std::array<int, kGunSlots>& shots);

class BotArms {
public:
    BotArms(Engine& engine, BotFingers& fingers);

    // Takes the town's HUD once it is up.
    void attach(Item& item);
    // Once a frame: notes a shot of the gun that is out.
    void watch();
    // In a fight with a zombie this far: gets the right gun out (and the scope up or down); true
    // when the gun is out and ready to fire.
    bool readyFor(float distance);
    // Between fights: the scope down and a low magazine reloaded (the next fight picks its gun).
    // Only when the button finger is free.
    void tidy();

    bool aiming() const;
    // The gun out now, or none (-1) before the weapons are set up.
    int shownSlot() const;
    // Shots today by gun, and how many of the sniper rifle's went through the scope.
    const std::array<int, kGunSlots>& shots() const { return shots_; }
    int scopedShots() const { return scopedShots_; }
    // Times the gun out changed today, and reloads asked for with the reload button.
    int switches() const { return switches_; }
    int reloads() const { return reloads_; }

private:
    Weapon* gun(int slot) const;
    GunSlot mainGun() const;
    bool dry(GunSlot gun) const;
    bool tap(const ObjectRef& button);
    void getOut(GunSlot gun);

    Engine& engine_;
    BotFingers& fingers_;
    Item* item_ = nullptr;
    ObjectRef switch_, mainButton_, pistolButton_, reload_;
    int wait_ = 0;       // frames to let the last tap show before the next
    int lastSlot_ = -1;  // the gun out, and its magazine, a frame ago
    int lastAmmo_ = 0;
    int switchTries_ = 0; // taps that did not change the gun: then the selectors are tried
    std::array<int, kGunSlots> shots_{};
    int scopedShots_ = 0;
    int switches_ = 0;
    int reloads_ = 0;
};

} // namespace holdout
