#pragma once
// Reads a scene data file's text into checked entries, or says what is wrong with it.
#include "platform/scenedata/SceneDataError.h"
#include "platform/scenedata/internal/Entries.h"

#include <string_view>

namespace holdout::scenedata {

// Fills `out` and returns true, or fills `error` (all but its file name) and returns false.
bool readSceneData(std::string_view text, const TemplateLibrary& templates, SceneData::Entries& out,
                   SceneDataError& error);

} // namespace holdout::scenedata
