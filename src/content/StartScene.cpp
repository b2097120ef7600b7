/*
 * Loads the save through the scene's storage bridge and writes it back, or only logs a warning
 * without one.
 */
#include "content/StartScene.h"

#include "platform/core/Log.h"
#include "state/storagefunction.h"

namespace holdout {

void StartScene::start() {
    storagefunction* saveload = storagefunction::sgtstorage.get();
    if (!saveload) {
        Log::warning("no storage bridge in the scene");
        return;
    }
    saveload->LoadPlayer();
    saveload->SavePlayer();
}

} // namespace holdout
