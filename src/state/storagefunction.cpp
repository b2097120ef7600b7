/*
 * Moves the saved values between the global state and the save file. A load runs from file to
 * record, through the range check, into the global state; a save runs from the global state
 * through this object's staging fields to SaveSystem.
 */
#include "state/storagefunction.h"

#include "platform/core/Engine.h"
#include "platform/core/SingleInstance.h"
#include "state/DeveloperKeys.h"
#include "state/PrivacyPage.h"
#include "state/SaveSystem.h"
#include "state/SavedRanges.h"
#include "state/SavedFields.h"
#include "state/nilaiplayer.h"

#include <array>

namespace holdout {

void storagefunction::onCreate() { registerSingleInstance(sgtstorage, *this); }

void storagefunction::onTick() {
    if (developerKeyHeld(engine(), Key::T)) SavePlayer();
}

void storagefunction::LoadPlayer() {
    if (std::optional<playerdata> record = SaveSystem::loadplayer()) {
        // Must come before the copy, so a jam of 7 reaches the global state as 3.
        SavedRanges::keepInRange(*record);
        copySavedFields(*record, nilaiplayer);
        markLoadedThisLaunch();
    }
    // Runs without a record too: the state is then written as it stands and stays unmarked.
    SavePlayer();
}

void storagefunction::SavePlayer() {
    // Refreshes the staging fields first, since SaveSystem is handed this object and not the
    // global state.
    copySavedFields(nilaiplayer, *this);
    SaveSystem::SavePlayer(*this);
}

void storagefunction::klikterm() { privacypage::open(privacyPolicyUrl); }

std::span<const OperationEntry<storagefunction>> storagefunction::operations() {
    static constexpr std::array<OperationEntry<storagefunction>, 1> table{{
        {"klikterm", ArgKind::None, [](storagefunction& self, const MessageArg&) { self.klikterm(); }},
    }};
    return table;
}

void storagefunction::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool storagefunction::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

} // namespace holdout
