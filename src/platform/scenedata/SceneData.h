#pragma once
// A scene data file: what a designer lays out (objects, where they stand, their sizes and
// colours), as a list of entries that each name a template and give its values:
//
//   {"objects": [
//     {"template": "group", "name": "Town Rig"},
//     {"template": "house", "name": "House 3", "position": [10, 0, 24], "yaw": 90, "parent": "Town Rig",
//      "size": [8, 5, 7], "wall": "#c8b89a"},
//     {"template": "street lamp", "position": [-4.4, 0, 2], "children": [ ...entries... ]}
//   ]}
//
// Besides its template's parameters every entry may give the common keys (TemplateLibrary.h).
// Positions and rotations (Euler angles in degrees; "yaw" turns about the vertical) are relative
// to the parent. A reference names an object given a "name" further up in the file; names are
// unique within a file. // and /* */ comments are allowed.
//
// Policy: the whole file is read and checked before anything is built, and the first fault found
// is the one error reported, so a bad file leaves the current scene as it was. Building follows
// the file's order (a parent before its children) and cannot fail. The checked data keeps the
// templates it names alive; it does not hold the file open.
#include "platform/scenedata/SceneDataError.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace holdout {

class Engine;
class TemplateLibrary;
struct SceneDataResult;

class SceneData {
public:
    using Result = SceneDataResult;

    // Reads `file` and checks it against `templates`. Nothing is built.
    static Result load(const std::filesystem::path& file, const TemplateLibrary& templates);
    // The same for text in memory; `fileName` names it in messages.
    static Result parse(std::string_view text, std::string fileName, const TemplateLibrary& templates);

    // Makes the file's objects in the engine's current scene and applies its settings.
    void build(Engine& engine) const;
    // How many entries the file holds, children included.
    size_t entryCount() const;

    struct Entries; // the checked entries, in build order

private:
    explicit SceneData(std::shared_ptr<const Entries> entries) : entries_(std::move(entries)) {}
    std::shared_ptr<const Entries> entries_;
};

// What reading a file gives: the checked data, or the one error that stopped it.
struct SceneDataResult {
    std::optional<SceneData> data; // empty when the file is bad
    SceneDataError error;          // set when data is empty
    bool ok() const { return data.has_value(); }
};

} // namespace holdout
