#include "content/GameScenes.h"

#include "content/Firearms.h"
#include "content/SceneBuilders.h"
#include "content/SceneTemplates.h"
#include "platform/core/Engine.h"
#include "platform/scenedata/DataFileScene.h"
#include "platform/scenedata/SceneData.h"

#include <vector>

namespace holdout {

void registerGameScenes(Engine& engine) {
    engine.scenes().registerScene(kMainMenuScene, {"Main Menu", buildMainMenuScene});
    engine.scenes().registerScene(
        kTownScene, dataFileScene("Town", {{kTownLayoutFile, townTemplates(fitTownZone)}, {kFirearmFile, firearmTemplates()}},
                                  [](Engine& e, const std::vector<SceneData>& files) {
                                      buildTownScene(e, files[0], files[1]);
                                  }));
    engine.scenes().registerScene(kShopScene, {"Shop", buildShopScene});
    engine.scenes().registerScene(kSampleScene, {"Sample", buildSampleScene});
}

} // namespace holdout
