#include "platform/scenedata/DataFileScene.h"

#include "platform/core/Engine.h"
#include "platform/scenedata/AssetFolder.h"
#include "platform/scenedata/SceneData.h"
#include "platform/scenedata/TemplateLibrary.h"

#include <optional>

namespace holdout {

SceneDefinition dataFileScene(std::string name, std::string relativeFile,
                              std::shared_ptr<const TemplateLibrary> templates,
                              std::function<void(Engine&, const SceneData&)> build) {
    // What the prepare step read, handed to the build step that follows it.
    auto prepared = std::make_shared<std::optional<SceneData>>();
    SceneDefinition scene;
    scene.name = std::move(name);
    scene.prepare = [prepared, templates, relativeFile = std::move(relativeFile)](Engine& engine) -> std::string {
        prepared->reset();
        const AssetFolder::Found file = engine.service<AssetFolder>().file(relativeFile);
        if (file.path.empty()) return file.error;
        SceneData::Result read = SceneData::load(file.path, *templates);
        if (!read.ok()) return read.error.message();
        *prepared = std::move(read.data);
        return {};
    };
    scene.build = [prepared, build = std::move(build)](Engine& engine) {
        if (*prepared) build(engine, **prepared);
    };
    return scene;
}

} // namespace holdout
