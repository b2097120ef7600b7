/*
 * Ties each scene index to a title and the function that builds it. The main menu and the sample
 * range are built by code alone. The town and the shop name their data files with the templates
 * for each, and their builders receive the files' contents.
 */
#include "content/GameScenes.h"

#include "content/Firearms.h"
#include "content/SceneBuilders.h"
#include "content/SceneTemplates.h"
#include "content/TuningFile.h"
#include "platform/core/Engine.h"
#include "platform/scenedata/DataFileScene.h"
#include "platform/scenedata/SceneData.h"

#include <vector>

namespace holdout {

void registerGameScenes(Engine& engine) {
    engine.scenes().registerScene(kMainMenuScene, {"Main Menu", buildMainMenuScene});
    engine.scenes().registerScene(
        kTownScene, dataFileScene("Town",
                                  {{kTownLayoutFile, townTemplates(fitTownZone)},
                                   {kFirearmFile, firearmTemplates()},
                                   {kTuningFile, tuningTemplates()}},
                                  [](Engine& e, const std::vector<SceneData>& files) {
                                      // Files are indexed in the order listed above: 0 the layout,
                                      // 1 the firearms, 2 the tuning. Reordering that list means
                                      // changing these numbers.
                                      files[2].build(e); // the tuning first: the town's parts read it
                                      buildTownScene(e, files[0], files[1]);
                                  }));
    engine.scenes().registerScene(kShopScene, dataFileScene("Shop", {{kTuningFile, tuningTemplates()}},
                                                            [](Engine& e, const std::vector<SceneData>& files) {
                                                                // Index 0 here, since the shop lists the tuning
                                                                // alone; it is again built before the scene.
                                                                files[0].build(e);
                                                                buildShopScene(e);
                                                            }));
    engine.scenes().registerScene(kSampleScene, {"Sample", buildSampleScene});
}

} // namespace holdout
