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

struct storagefunction : Behaviour<storagefunction> {
    // The registered instance of the current scene; none once that scene is gone.
    static inline Ref<storagefunction> sgtstorage;

    static constexpr std::string_view defaultPrivacyPolicyUrl = "https://holdout.example/privacy";
    // Overrides the privacy-policy address for a build or a test run.
    static constexpr const char* privacyPolicyUrlVariable = "HOLDOUT_PRIVACY_URL";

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
    bool coba = false;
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
    int32_t maxholdsniper = 0;
    int32_t jumlahpelurusniper = 0;
    int32_t mwammonow = 0;
    int32_t mwammocarrynow = 0;
    bool lanjutan = false;
    bool ambilkuncipln = false;
    bool berhasilpln = false;
    bool lighteffect = false;

    // The page klikterm opens: the default address unless the environment names another.
    std::string privacyPolicyUrl = configuredPrivacyPolicyUrl();

    void onCreate() override;
    // Developer key T: saves once every frame while it is held.
    void update() override;

    // Reads the save into the global state (or leaves the state as it is when there is no
    // usable save), then writes the file back so it holds exactly what the state holds.
    void LoadPlayer();
    // Stages the 28 saved values of the global state and writes the save file.
    void SavePlayer();
    // Opens the privacy-policy page in the system browser.
    void klikterm();
    // Widgets call klikterm by name.
    bool receiveMessage(std::string_view name, const MessageArg& arg) override;
    void declareOperations(OperationList& ops) const override;

    static std::string configuredPrivacyPolicyUrl();
};

} // namespace holdout
