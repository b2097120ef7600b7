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
};

inline constexpr std::array kAllGameSounds = {
    GameSound::PistolShot,      GameSound::RifleShot,         GameSound::ShotgunShot,   GameSound::SniperShot,
    GameSound::ShotgunPump,     GameSound::MagazineOut,       GameSound::MagazineIn,    GameSound::MagazineReload,
    GameSound::ShellInsert,     GameSound::DryFire,           GameSound::ZombieGroan,   GameSound::ZombieAttack,
    GameSound::ZombieDeath,     GameSound::AmbienceMorning,   GameSound::AmbienceAfternoon,
    GameSound::AmbienceNight,   GameSound::AmbushMusic,       GameSound::MedkitUse,     GameSound::LootBoxOpen,
    GameSound::UiClick,
};

// The clip name, for example "pistol_shot".
std::string_view gameSoundName(GameSound sound);

} // namespace holdout
