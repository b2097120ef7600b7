#pragma once
// A data folder of its own for a benchmark whose scenes save as they start, so a run never touches
// the player's own save. Removed again, and the data folder reset, when it goes.
#include "platform/core/Files.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace holdout::bench {

struct ScratchDataDir {
    explicit ScratchDataDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("holdout-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
        Files::setDataDirectory(path);
    }
    ~ScratchDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
        Files::setDataDirectory({});
    }
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

    std::filesystem::path path;
};

} // namespace holdout::bench
