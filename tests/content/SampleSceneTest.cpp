// The sample range loaded headless as the program loads it: its spawner keeps making shots that
// reach their target, and its beam, pulled every step, reaches the target at the end of the mirrors.
#include "content/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/services/PlatformServices.h"
#include "weapons/PracticeTarget.h"
#include "weapons/Weapon.h"

#include <gtest/gtest.h>

using namespace holdout;

namespace {

TEST(SampleScene, ItsShotsAndItsBeamReachTheirTargets) {
    Engine engine;
    registerPlatformServices(engine);
    registerGameScenes(engine);
    engine.scenes().loadScene(kSampleScene);
    ASSERT_EQ(engine.scenes().activeSceneIndex(), kSampleScene) << engine.scenes().lastLoadError();
    EXPECT_TRUE(engine.unsetReferences().empty()) << engine.unsetReferences().front();

    const auto target = [&](const char* name) { return engine.findObject(name)->getComponent<PracticeTarget>(); };
    const Weapon* beam = engine.findObject("Beam Gun")->getComponent<Weapon>();
    int shotsSeen = 0;
    int beamSteps = 0;
    for (int frame = 0; frame < 600; ++frame) {
        engine.frame(1.f / 60.f); // as the program runs headless
        for (const SceneObject* root : engine.rootObjects()) shotsSeen += root->name() == "Shot(copy)";
        if (const SceneObject* line = beam->beamObject()) beamSteps += line->activeInTree();
    }
    EXPECT_GT(shotsSeen, 0) << "the spawner makes shots";
    EXPECT_GT(target("Shot Target")->timesTouched(), 10) << "and they hit their target";
    EXPECT_GT(beamSteps, 100);
    EXPECT_GT(target("Beam Target")->timesTouched(), 100) << "the beam reaches the end of the mirrors";
    EXPECT_LT(target("Beam Target")->health(), target("Beam Target")->maxHealth);
}

} // namespace
