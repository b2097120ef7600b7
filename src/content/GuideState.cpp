#include "content/GuideState.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <filesystem>
#include <fstream>

namespace holdout {
namespace {

constexpr const char* kHintsDone = "hints=done";

} // namespace

std::string GuideState::path() { return (std::filesystem::path(Files::dataDirectory()) / kFileName).string(); }

bool GuideState::hintsDone() {
    std::ifstream in(path());
    for (std::string line; std::getline(in, line);)
        if (line == kHintsDone) return true;
    return false;
}

void GuideState::markHintsDone() {
    if (hintsDone()) return;
    std::ofstream out(path(), std::ios::trunc);
    out << kHintsDone << '\n';
    if (!out.flush()) Log::warning("could not write " + path() + "; the first-day hints may show again");
}

} // namespace holdout
