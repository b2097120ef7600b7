#pragma once
// The town's world loaded headless from assets/scenes/town.json, with an empty data directory of
// its own, and ways to find its objects (inactive ones too) and to wait for its navigation mesh.
// The world is the layout and the supply box templates with the content's stand-in zones, as the
// file builds them: the town's logic, which changes the world at the start of a day, is left out
// here (tests/town plays the real town with it).
#include "content/GameScenes.h"
#include "content/SceneTemplates.h"
#include "content/SupplyBoxes.h"
#include "content/Zones.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scenedata/DataFileScene.h"
#include "platform/scenedata/SceneData.h"
#include "platform/services/PlatformServices.h"
#include "state/storagefunction.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace holdout::test {

// Registers the town's build index as its world alone: the layout and the box templates.
inline void registerTownWorld(Engine& engine) {
    engine.scenes().registerScene(kTownScene, dataFileScene("Town", kTownLayoutFile, gameTemplates(),
                                                            [](Engine& e, const SceneData& layout) {
                                                                layout.build(e);
                                                                makeSupplyBoxTemplates(e);
                                                            }));
}

class TownFixture : public ::testing::Test {
public:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("holdout-townworld-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Files::setDataDirectory(dir);
        registerPlatformServices(engine);
        registerTownWorld(engine);
        engine.scenes().loadScene(kTownScene);
        ASSERT_EQ(engine.scenes().activeSceneIndex(), kTownScene) << engine.scenes().lastLoadError();
        engine.runFrames(1, kFrame);
    }
    void TearDown() override {
        storagefunction::sgtstorage = {};
        Log::setEnabled(true);
        Files::setDataDirectory({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // The object of that name anywhere in the scene, shown or hidden; fails the test when missing.
    SceneObject& named(std::string_view name) {
        if (SceneObject* found = engine.findObjectAnywhere(name)) return *found;
        ADD_FAILURE() << "no object named " << name;
        return *engine.rootObjects().front();
    }
    bool exists(std::string_view name) const { return engine.findObjectAnywhere(name) != nullptr; }

    // Every object of the scene, shown or hidden, in tree order.
    std::vector<SceneObject*> everyObject() const {
        std::vector<SceneObject*> all;
        const std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
            all.push_back(o);
            for (SceneObject* c : o->children()) walk(c);
        };
        for (SceneObject* root : engine.rootObjects()) walk(root);
        return all;
    }

    // Waits until the mesh the load started building is in place.
    NavigationWorld& navigation() {
        NavigationWorld& nav = engine.service<NavigationWorld>();
        nav.waitForBuild();
        engine.runFrames(1, kFrame);
        EXPECT_TRUE(nav.hasMesh()) << "the town's navigation mesh never arrived";
        const NavigationWorld::Stats s = nav.stats();
        std::printf("navigation mesh: %d tiles, %d polygons, gathered in %.1f ms, built in %.1f ms, installed in %.1f ms\n",
                    s.tiles, s.polygons, s.gatherMilliseconds, s.buildMilliseconds, s.installMilliseconds);
        return nav;
    }

    static constexpr float kFrame = 1.f / 60.f;
    std::filesystem::path dir;
    Engine engine;
};

} // namespace holdout::test
