#include "state/storagefunction.h"

#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/SingleInstance.h"
#include "platform/input/Input.h"
#include "state/DeveloperKeys.h"
#include "state/SaveSystem.h"
#include "state/SavedRanges.h"
#include "state/SavedFields.h"
#include "state/nilaiplayer.h"

#include <cstdlib>

namespace holdout {

std::string storagefunction::configuredPrivacyPolicyUrl() {
    if (const char* url = std::getenv(privacyPolicyUrlVariable); url && *url) return url;
    return std::string(defaultPrivacyPolicyUrl);
}

void storagefunction::onCreate() { registerSingleInstance(sgtstorage, *this); }

void storagefunction::onTick() {
    if (!developerKeysOn(engine())) return;
    const Input* input = engine().findService<Input>();
    if (input && input->keyHeld(Key::T)) SavePlayer();
}

void storagefunction::LoadPlayer() {
    if (std::optional<playerdata> record = SaveSystem::loadplayer()) {
        SavedRanges::keepInRange(*record);
        copySavedFields(*record, nilaiplayer);
        markLoadedThisLaunch();
    }
    SavePlayer();
}

void storagefunction::SavePlayer() {
    copySavedFields(nilaiplayer, *this);
    SaveSystem::SavePlayer(*this);
}

void storagefunction::klikterm() { Files::openUrl(privacyPolicyUrl); }

void storagefunction::declareOperations(OperationList& ops) const { ops.add("klikterm"); }

bool storagefunction::receiveMessage(std::string_view name, const MessageArg&) {
    if (name != "klikterm") return false;
    klikterm();
    return true;
}

} // namespace holdout
