#pragma once
// What a launch checks before it starts the engine, so that a folder that cannot serve is named
// at once and as what it is, not found out later as a save that fails.
#include <filesystem>
#include <optional>
#include <string>

namespace holdout {

// Why `dir` cannot hold the save (made when missing; a folder the game may write into, with a
// path short enough for the save's own files), as a line for the player; none when it can.
// A long path is shown shortened.
std::optional<std::string> dataFolderProblem(const std::filesystem::path& dir);

} // namespace holdout
