#pragma once
// A scene whose layout is a data file under the assets folder.
#include "platform/core/Scenes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace holdout {

class Engine;
class SceneData;
class TemplateLibrary;

// The scene's prepare step finds the file through the engine's AssetFolder and reads and checks it
// in full, each time the scene is loaded (so an edit shows on the next load); a bad or missing
// file stops the load with its message. The build step then runs `build` with the checked data,
// which places the file's objects where the scene's own code wants them (SceneData::build).
SceneDefinition dataFileScene(std::string name, std::string relativeFile,
                              std::shared_ptr<const TemplateLibrary> templates,
                              std::function<void(Engine&, const SceneData&)> build);

// One of the files a scene reads, with the templates its entries may name.
struct SceneDataFile {
    std::string relativeFile;
    std::shared_ptr<const TemplateLibrary> templates;
};

// The same for a scene made of several files (its layout, the weapons' tuning...): every file is
// read and checked at each load, in the order given, and the first bad one stops the load.
// `build` gets the checked data of each file, in the same order.
SceneDefinition dataFileScene(std::string name, std::vector<SceneDataFile> files,
                              std::function<void(Engine&, const std::vector<SceneData>&)> build);

} // namespace holdout
