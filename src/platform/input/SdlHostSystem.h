#pragma once
// The host system as SDL offers it: the program's folder from SDL_GetBasePath, the app's own data
// folder from SDL_GetPrefPath on platforms without the XDG convention (Android; on Linux the XDG
// folders stay the data folder's home), files read through SDL_RWFromFile (which also reads an
// Android package's assets by their path inside it) and pages opened with SDL_OpenURL.
// Needs no SDL_Init: these calls work headless too.
#include "platform/core/HostSystem.h"

#include <memory>

namespace holdout {

// The organisation and app names SDL files the app's data folder under.
inline constexpr const char* kAppOrganisation = "holdout";
inline constexpr const char* kAppName = "holdout";

std::unique_ptr<HostSystem> makeSdlHostSystem();

} // namespace holdout
