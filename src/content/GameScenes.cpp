#include "content/GameScenes.h"

#include "content/SceneBuilders.h"
#include "content/SceneTemplates.h"
#include "platform/core/Engine.h"
#include "platform/scenedata/DataFileScene.h"

namespace holdout {

void registerGameScenes(Engine& engine) {
    engine.scenes().registerScene(kMainMenuScene, {"Main Menu", buildMainMenuScene});
    engine.scenes().registerScene(kTownScene, dataFileScene("Town", kTownLayoutFile, gameTemplates(fitTownZone), buildTownScene));
    engine.scenes().registerScene(kShopScene, {"Shop", buildShopScene});
}

} // namespace holdout
