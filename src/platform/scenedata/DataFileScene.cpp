#include "platform/scenedata/DataFileScene.h"

#include "platform/core/Engine.h"
#include "platform/scenedata/AssetFolder.h"
#include "platform/scenedata/SceneData.h"
#include "platform/scenedata/TemplateLibrary.h"

#include <utility>

namespace holdout {

SceneDefinition dataFileScene(std::string name, std::string relativeFile,
                              std::shared_ptr<const TemplateLibrary> templates,
                              std::function<void(Engine&, const SceneData&)> build) {
    return dataFileScene(std::move(name), {{std::move(relativeFile), std::move(templates)}},
                         [build = std::move(build)](Engine& engine, const std::vector<SceneData>& data) {
                             build(engine, data.front());
                         });
}

SceneDefinition dataFileScene(std::string name, std::vector<SceneDataFile> files,
                              std::function<void(Engine&, const std::vector<SceneData>&)> build) {
    // Reads and checks every file; the first fault is the error.
    const auto readAll = [files = std::move(files)](Engine& engine, std::vector<SceneData>& read) -> std::string {
        read.clear();
        for (const SceneDataFile& f : files) {
            const AssetFolder::Found file = engine.service<AssetFolder>().file(f.relativeFile);
            if (file.path.empty()) return file.error;
            SceneData::Result one = SceneData::load(file.path, *f.templates);
            if (!one.ok()) return one.error.message();
            read.push_back(std::move(*one.data));
        }
        return {};
    };
    // What the prepare step read, handed to the build step that follows it; empty until every
    // file has been read, and again once the scene is built, so a running scene keeps none of it.
    auto prepared = std::make_shared<std::vector<SceneData>>();
    SceneDefinition scene;
    scene.name = std::move(name);
    scene.prepare = [prepared, readAll](Engine& engine) -> std::string {
        prepared->clear();
        std::vector<SceneData> read;
        std::string error = readAll(engine, read);
        if (error.empty()) *prepared = std::move(read);
        return error;
    };
    scene.build = [prepared, readAll, build = std::move(build)](Engine& engine) {
        std::vector<SceneData> data = std::exchange(*prepared, {});
        // Built once more without a prepare in between (another load of this scene took what
        // was read): the files are read again; they were good a moment ago.
        if (data.empty() && !readAll(engine, data).empty()) return;
        if (!data.empty()) build(engine, data);
    };
    return scene;
}

} // namespace holdout
