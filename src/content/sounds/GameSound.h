#pragma once
// Every sound the game plays. All are synthesized at start; none comes from a file.
#include <array>
#include <string_view>

namespace holdout {

enum class GameSound {
    PistolShot,
    RifleShot,
    ShotgunShot,
    SniperShot,
    ShotgunPump,     // the cocking at the end of a shell-by-shell reload
    MagazineOut,
    MagazineIn,
    MagazineReload,  // out, a pause, in: a weapon's whole reload sound
    ShellInsert,     // one shotgun shell; its length paces shell-by-shell reloading
    DryFire,
    ZombieGroan,     // idle; loops with a pause between groans
    ZombieAttack,    // a chasing runner's snarl; loops
    ZombieDeath,
    AmbienceMorning, // loops
    AmbienceAfternoon,
    AmbienceNight,
    AmbushMusic,     // loops
    MedkitUse,       // loops while the heal button is held
    LootBoxOpen,
    UiClick,
    FleshHit,        // a round into a body
    HeadHit,         // a round into a head: sharper, with a crack
    HitTick,         // the hit marker's tick
    ZombieBite,      // a blow that lands on the player
};

inline constexpr std::array kAllGameSounds = {
    GameSound::PistolShot,      GameSound::RifleShot,         GameSound::ShotgunShot,   GameSound::SniperShot,
    GameSound::ShotgunPump,     GameSound::MagazineOut,       GameSound::MagazineIn,    GameSound::MagazineReload,
    GameSound::ShellInsert,     GameSound::DryFire,           GameSound::ZombieGroan,   GameSound::ZombieAttack,
    GameSound::ZombieDeath,     GameSound::AmbienceMorning,   GameSound::AmbienceAfternoon,
    GameSound::AmbienceNight,   GameSound::AmbushMusic,       GameSound::MedkitUse,     GameSound::LootBoxOpen,
    GameSound::UiClick,         GameSound::FleshHit,          GameSound::HeadHit,       GameSound::HitTick,
    GameSound::ZombieBite,
};

// The clip name, for example "pistol_shot".
std::string_view gameSoundName(GameSound sound);

} // namespace holdout
