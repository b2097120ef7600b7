#include "content/GameScenes.h"

#include "content/SceneBuilders.h"
#include "platform/core/Engine.h"

namespace holdout {

void registerGameScenes(Engine& engine) {
    engine.scenes().registerScene(kMainMenuScene, {"Main Menu", buildMainMenuScene});
    engine.scenes().registerScene(kTownScene, {"Town", buildTownScene});
    engine.scenes().registerScene(kShopScene, {"Shop", buildShopScene});
}

} // namespace holdout
