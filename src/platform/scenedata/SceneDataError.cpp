#include "platform/scenedata/SceneDataError.h"

#include <cstdio>

namespace holdout {
namespace {

// A key or text of the file may hold any character; the message stays one line of plain text,
// with control characters written as JSON writes them.
std::string oneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (u < 0x20 || u == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
            out += escaped;
        } else out += c;
    }
    return out;
}

} // namespace

std::string SceneDataError::message() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    if (line > 0 && column > 0) out += ":" + std::to_string(column);
    out += ": ";
    if (!path.empty()) out += oneLine(path) + ": ";
    return out + oneLine(what);
}

} // namespace holdout
