#pragma once
// The storage bridge: one per scene, the only way between the global game state and the save
// file. It stages the saved values in its own fields for the save record. Two small jobs ride on
// it, each done by a helper of its own: the menu's privacy link (PrivacyPage.h) and the developer
// key T, saving every frame while held (DeveloperKeys.h).
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Handle.h"
#include "state/PrivacyPage.h"
#include "state/SavedFields.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace holdout {

// storagefunction: storage function, the bridge to the save file.
struct storagefunction : ComponentOf<storagefunction> {
    // The registered instance of the current scene ("singleton storage"); none once that scene
    // is gone.
    static inline Ref<storagefunction> sgtstorage;

    // The staging fields: every member of the save file (the table in SavedFields.h), of which
    // the 28 saved ones are copied from the global state before a save.
    HOLDOUT_SAVE_RECORD(HOLDOUT_SAVE_MEMBER_FIELD)
    bool coba = false; // try (unused)

    // The page klikterm opens: the default address unless the environment names another.
    std::string privacyPolicyUrl = privacypage::configuredAddress();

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
    // The operations it answers by name: one table both declares and answers them.
    static std::span<const OperationEntry<storagefunction>> operations();
};

} // namespace holdout
