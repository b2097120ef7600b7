#include "content/GameScenes.h"

#include "content/StartScene.h"
#include "platform/core/Engine.h"
#include "state/storagefunction.h"

namespace holdout {
namespace {

void buildStartScene(Engine& engine) {
    SceneObject& root = engine.createObject("Start");
    root.addComponent<storagefunction>();
    root.addComponent<StartScene>();
}

} // namespace

void registerGameScenes(Engine& engine) {
    engine.scenes().registerScene(kMainMenuScene, {"Start", buildStartScene});
    engine.scenes().registerScene(kTownScene, {"Town", buildStartScene});
    engine.scenes().registerScene(kShopScene, {"Shop", buildStartScene});
}

} // namespace holdout
