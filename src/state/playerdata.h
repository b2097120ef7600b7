#pragma once
// The save record: the 39 members of the save file, in the order they appear in it.
#include <cstdint>

namespace holdout {

struct storagefunction;

struct playerdata {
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
    float health = 0.f;
    float maxcastingloottime = 0.f;
    float maxhealtime = 0.f;
    float areadengarzombie = 0.f;
    float inputanx = 0.f;
    float inputany = 0.f;
    bool dekatloot = false;
    bool dekatpintumarkas = false;
    bool lanjutan = false;
    bool adaambilmakanan = false;
    bool lose = false;
    bool dapatrifle = false;
    bool dapatshotgun = false;
    bool suaratembak = false;
    bool infiniteammo = false;
    bool sudahprep = false;
    bool lagitembak = false;
    int32_t weaponnow = 0;
    bool dapatsniper = false;
    int32_t jumlahpelurusniper = 0;
    int32_t maxholdsniper = 0;
    int32_t mwammonow = 0;
    int32_t mwammocarrynow = 0;
    bool ambilkuncipln = false;
    bool berhasilpln = false;
    bool lighteffect = false;

    playerdata() = default;
    // Copies the 28 saved values from the storage bridge's staging fields; the other members
    // stay 0 or false whatever the bridge holds.
    explicit playerdata(const storagefunction& player);
};

} // namespace holdout
