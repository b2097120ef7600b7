#pragma once
// The checked entries of a scene data file, in build order (a parent before its children).
#include "platform/core/Math.h"
#include "platform/scenedata/SceneData.h"
#include "platform/scenedata/TemplateLibrary.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace holdout {
namespace scenedata {

struct Entry {
    std::shared_ptr<const SceneTemplate> kind;
    std::string name; // empty: the template's own object name
    int parent = -1;  // index of an earlier entry, or -1 for the scene root
    std::optional<vec3> position;
    std::optional<vec3> rotation;
    std::optional<vec3> scale;
    std::optional<bool> active;
    std::optional<std::string> tag;
    std::optional<int> layer;
    TemplateValues values;                           // every parameter, defaults filled in
    std::vector<std::pair<std::string, int>> references; // object parameters and the entries they name
};

} // namespace scenedata

struct SceneData::Entries {
    std::vector<scenedata::Entry> list;
};

} // namespace holdout
