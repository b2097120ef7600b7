#include "state/storagefunction.h"

#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/SingleInstance.h"
#include "platform/input/Input.h"
#include "state/DeveloperKeys.h"
#include "state/SaveSystem.h"
#include "state/SavedFields.h"
#include "state/nilaiplayer.h"

#include <array>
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
    if (const std::optional<playerdata> record = SaveSystem::loadplayer()) {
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

std::span<const OperationEntry<storagefunction>> storagefunction::operations() {
    static constexpr std::array<OperationEntry<storagefunction>, 1> table{{
        {"klikterm", ArgKind::None, [](storagefunction& self, const MessageArg&) { self.klikterm(); }},
    }};
    return table;
}

void storagefunction::declareOperations(OperationList& ops) const { declareFrom(operations(), ops); }

bool storagefunction::receiveMessage(std::string_view name, const MessageArg& arg) { return answerFrom(operations(), *this, name, arg); }

} // namespace holdout
