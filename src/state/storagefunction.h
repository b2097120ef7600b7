#pragma once
// The storage bridge: one per scene, the only way between the global game state and the save
// file. It stages the saved values in its own fields for the save record, and opens the
// privacy-policy page.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace holdout {

// storagefunction: storage function, the bridge to the save file.
struct storagefunction : ComponentOf<storagefunction> {
    // The registered instance of the current scene ("singleton storage"); none once that scene
    // is gone.
    static inline Ref<storagefunction> sgtstorage;

    static constexpr std::string_view defaultPrivacyPolicyUrl = "https://holdout.example/privacy";
    // Overrides the privacy-policy address for a build or a test run.
    static constexpr const char* privacyPolicyUrlVariable = "HOLDOUT_PRIVACY_URL";

    int32_t hari = 0; // day number (unused here)
    int32_t jam = 0; // phase of the day: 1 morning, 2 afternoon, 3 night
    int32_t daysurvive = 0; // days survived
    int32_t jumlahmedkit = 0; // medkits carried
    int32_t healAmmount = 0; // health one medkit gives back
    int32_t zombieroaming = 0; // roaming zombies placed per day
    int32_t batasmobspawn = 0; // zombies per ambush point
    int32_t killcount = 0; // zombies killed in this game
    int32_t point = 0; // points to spend in the shop
    int32_t jumlahpelururifle = 0; // rifle rounds in total
    int32_t jumlahpelurushotgun = 0; // shotgun rounds in total
    int32_t maxholdrifle = 0; // stored rifle limit
    int32_t maxholdshotgun = 0; // stored shotgun limit
    float health = 0.f;
    float maxcastingloottime = 0.f; // seconds to open a supply box
    float maxhealtime = 0.f; // seconds to use a medkit
    float areadengarzombie = 0.f; // radius in which zombies hear gunfire
    float inputanx = 0.f; // look drag x (unused here)
    float inputany = 0.f; // look drag y (unused here)
    bool dekatloot = false; // near a supply box (unused here)
    bool dekatpintumarkas = false; // near the base door (unused here)
    bool coba = false; // try (unused)
    bool adaambilmakanan = false; // food taken today (unused here)
    bool lose = false; // player died (unused here)
    bool dapatrifle = false; // rifle owned
    bool dapatshotgun = false; // shotgun owned
    bool suaratembak = false; // gunfire sounding (unused here)
    bool infiniteammo = false; // (unused)
    bool sudahprep = false; // today's zombies placed (unused here)
    bool lagitembak = false; // fire held (unused here)
    int32_t weaponnow = 0; // equipped main weapon: 0 rifle, 1 shotgun, 2 sniper, 3 none
    bool dapatsniper = false; // sniper rifle owned
    int32_t maxholdsniper = 0; // stored sniper limit
    int32_t jumlahpelurusniper = 0; // sniper rounds in total
    int32_t mwammonow = 0; // stored main-weapon magazine count
    int32_t mwammocarrynow = 0; // stored main-weapon carried count
    bool lanjutan = false; // a game is under way (continuation)
    bool ambilkuncipln = false; // street-light access card taken
    bool berhasilpln = false; // street-light quest done
    bool lighteffect = false; // light effect on

    // The page klikterm opens: the default address unless the environment names another.
    std::string privacyPolicyUrl = configuredPrivacyPolicyUrl();

    void onCreate() override;
    // Developer key T (with the developer keys on): saves once every frame while it is held.
    void onTick() override;

    // Load player: reads the save into the global state (or leaves the state as it is when there is no
    // usable save), each value brought into the range the game reaches (SavedRanges.h), then
    // writes the file back so it holds exactly what the state holds.
    void LoadPlayer();
    // Stages the 28 saved values of the global state and writes the save file.
    void SavePlayer();
    // "Click terms": opens the privacy-policy page in the system browser.
    void klikterm();
    // Widgets call klikterm by name.
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;

    static std::string configuredPrivacyPolicyUrl();
};

} // namespace holdout
