#pragma once
// The process-wide record of the current game. Every component reads and writes its fields
// directly; it outlives scene loads. It starts zero-filled; the save file (or its first-start
// defaults) fills the 28 saved fields at the first load of the launch.
#include <cstdint>

namespace holdout {

struct NilaiPlayer {
    int32_t hari = 0;
    int32_t jam = 0;
    int32_t daysurvive = 0;
    int32_t jumlahmedkit = 0;
    int32_t healAmmount = 0;
    int32_t zombieroaming = 0;
    int32_t batasmobspawn = 0;
    int32_t killcount = 0;
    int32_t point = 0;
    int32_t jumlahpelururifle = 0;
    int32_t jumlahpelurushotgun = 0;
    int32_t maxholdrifle = 0;
    int32_t maxholdshotgun = 0;
    int32_t weaponnow = 0;
    float health = 0.f;
    float maxcastingloottime = 0.f;
    float maxhealtime = 0.f;
    float areadengarzombie = 0.f;
    float inputanx = 0.f;
    float inputany = 0.f;
    bool sudahperingatan = false;
    bool dekatloot = false;
    bool lanjutan = false;
    bool adaambilmakanan = false;
    bool lose = false;
    bool dapatrifle = false;
    bool dapatshotgun = false;
    bool suaratembak = false;
    bool infiniteammo = false;
    bool sudahprep = false;
    bool lagitembak = false;
    bool dapatsniper = false;
    int32_t jumlahpelurusniper = 0;
    int32_t maxholdsniper = 0;
    int32_t killcountharian = 0;
    int32_t mwammonow = 0;
    int32_t mwammocarrynow = 0;
    bool lagibidik = false;
    bool testing = false;
    bool ambilkuncipln = false;
    bool berhasilpln = false;
    bool lighteffect = false;
};

inline NilaiPlayer nilaiplayer;

// The values of a first start without a save file. Assigns the 28 saved fields only; the
// in-memory ones keep what they hold.
void applyFirstStartDefaults(NilaiPlayer& state);

// Whether the saved fields have been filled in this launch, from a save file or from the
// first-start defaults. Until then they are the zeros of process start, which must never be
// mistaken for a game (zero health would end the first day at once).
bool loadedThisLaunch();
void markLoadedThisLaunch();

// Back to the state of process start: all zeros, nothing loaded. For tests.
void resetNilaiPlayer();

} // namespace holdout
