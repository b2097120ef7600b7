#pragma once
// The first look at a data file's text, before it is parsed into values: it must be of a size the
// game reads, plain text (no NUL byte), JSON with comments, nested no deeper than the limit, with
// no key given twice in one object and no number too large to hold. Only this folder sees it.
#include "platform/scenedata/SceneDataError.h"

#include <string_view>

namespace holdout::scenedata {

// True when the text passes; else fills `error` (all but its file name) with the first fault.
// Walks the text once, without recursion, whatever it holds.
bool guardJsonText(std::string_view text, SceneDataError& error);

} // namespace holdout::scenedata
