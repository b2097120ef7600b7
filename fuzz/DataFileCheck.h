#pragma once
// What every data file's reader must do with any input: never crash, hang or allocate without
// bound, and end either with checked data inside the caps or with exactly one message of one
// line that names the file. A break of that is a trap the fuzzer reports.
#include "platform/scenedata/DataFileLimits.h"
#include "platform/scenedata/SceneData.h"
#include "platform/scenedata/TemplateLibrary.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace holdout::fuzz {

inline void readAndCheck(const uint8_t* data, size_t size, const char* fileName, const TemplateLibrary& templates) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SceneData::Result r = SceneData::parse(text, fileName, templates);
    if (r.ok()) {
        if (r.data->entryCount() > static_cast<size_t>(datafile::kMaxEntries)) __builtin_trap();
        return;
    }
    const std::string message = r.error.message();
    if (r.error.what.empty() || r.error.file != fileName || message.rfind(fileName, 0) != 0) __builtin_trap();
    if (message.find('\n') != std::string::npos) __builtin_trap();
}

} // namespace holdout::fuzz
