#include "platform/scenedata/SceneDataError.h"

namespace holdout {

std::string SceneDataError::message() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    if (line > 0 && column > 0) out += ":" + std::to_string(column);
    out += ": ";
    if (!path.empty()) out += path + ": ";
    return out + what;
}

} // namespace holdout
