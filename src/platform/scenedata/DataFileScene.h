#pragma once
// A scene whose layout is a data file under the assets folder.
#include "platform/core/Scenes.h"

#include <functional>
#include <memory>
#include <string>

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

} // namespace holdout
