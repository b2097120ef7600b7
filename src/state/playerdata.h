#pragma once
// The save record: the 39 members of the save file, in the order they appear in it.
#include <cstdint>

namespace holdout {

struct storagefunction;

struct playerdata {
    int32_t hari = 0;                // day number; a new game starts at 1
    int32_t jam = 0;                 // phase of the day: 1 morning, 2 afternoon, 3 night
    int32_t daysurvive = 0;          // days survived in this game
    int32_t jumlahmedkit = 0;        // medkits carried, 0..6
    int32_t healAmmount = 0;         // health one medkit restores
    int32_t zombieroaming = 0;       // roaming zombies placed each day
    int32_t batasmobspawn = 0;       // zombies released per ambush point, at most 30
    int32_t killcount = 0;           // zombies killed in this game
    int32_t point = 0;               // points to spend in the shop
    int32_t jumlahpelururifle = 0;   // rifle rounds in all (magazine and carried)
    int32_t jumlahpelurushotgun = 0; // shotgun rounds in all
    int32_t maxholdrifle = 0;        // rifle holding limit, kept but unread
    int32_t maxholdshotgun = 0;      // shotgun holding limit, kept but unread
    float health = 0.f;              // player health, at most 100
    float maxcastingloottime = 0.f;  // seconds of holding to open a supply box
    float maxhealtime = 0.f;         // seconds of holding to use a medkit
    float areadengarzombie = 0.f;    // distance within which zombies hear gunfire
    float inputanx = 0.f;            // look drag this frame, horizontal, in pixels
    float inputany = 0.f;            // look drag this frame, vertical, in pixels
    bool dekatloot = false;          // standing by a supply box
    bool dekatpintumarkas = false;   // standing by the base door
    bool lanjutan = false;           // a game is in progress (can be continued)
    bool adaambilmakanan = false;    // food and drink taken today
    bool lose = false;               // the player died in this scene
    bool dapatrifle = false;         // rifle owned
    bool dapatshotgun = false;       // shotgun owned
    bool suaratembak = false;        // gunfire is sounding
    bool infiniteammo = false;       // unused
    bool sudahprep = false;          // today's roaming zombies are placed
    bool lagitembak = false;         // fire control held
    int32_t weaponnow = 0;           // main weapon: 0 rifle, 1 shotgun, 2 sniper, 3 none
    bool dapatsniper = false;        // sniper rifle owned
    int32_t jumlahpelurusniper = 0;  // sniper rounds in all
    int32_t maxholdsniper = 0;       // sniper holding limit, kept but unread
    int32_t mwammonow = 0;           // main weapon magazine, kept but unread
    int32_t mwammocarrynow = 0;      // main weapon rounds carried, kept but unread
    bool ambilkuncipln = false;      // street-light access card obtained
    bool berhasilpln = false;        // street-light quest completed
    bool lighteffect = false;        // light-effect (post-processing) setting on

    playerdata() = default;
    // Copies the 28 saved values from the storage bridge's staging fields; the other members
    // stay 0 or false whatever the bridge holds.
    explicit playerdata(const storagefunction& player);
};

} // namespace holdout
