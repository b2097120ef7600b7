// Layout files against code: a file of the menu's street builds what the menu's code builds (the
// same objects, names, placements, components, colours and look of the scene), and the town's
// layout file loads as the town scene or, when bad, leaves the menu alone.
#include "content/GameScenes.h"
#include "content/MenuPieces.h"
#include "content/sounds/GameSounds.h"
#include "content/SceneTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawable.h"
#include "platform/render/Atmosphere.h"
#include "platform/scenedata/AssetFolder.h"
#include "platform/services/PlatformServices.h"
#include "platform/scenedata/SceneData.h"
#include "platform/scenedata/TemplateLibrary.h"
#include "state/storagefunction.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <typeinfo>
#include <unistd.h>
#include <vector>

using namespace holdout;

namespace {

std::string text(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", f + 0.f); // + 0 folds -0 into 0
    return buf;
}
std::string text(vec3 v) { return "(" + text(v.x) + " " + text(v.y) + " " + text(v.z) + ")"; }
std::string text(Color c) { return "#" + text(c.r) + "/" + text(c.g) + "/" + text(c.b) + "/" + text(c.a); }
// A turn written as (0, 0, 0, -1) becomes (0, 0, 0, 1). The negation can leave zeros with a minus
// sign, which the float overload folds away.
std::string text(quat q) {
    if (q.w < 0.f) q = -q; // q and -q are the same turn
    return "(" + text(q.x) + " " + text(q.y) + " " + text(q.z) + " " + text(q.w) + ")";
}

// What a component is and what it is set to.
std::string describe(const Component& c) {
    // Gives the component's real type, not Component. The spelling depends on the compiler, which
    // does no harm because both snapshots come from the same program. A component of a kind not
    // handled below is compared by type alone.
    std::string out = typeid(c).name();
    // Meshes are compared by their number of vertices, not by position, so a change of shape that
    // keeps the count goes unnoticed. No mesh counts as 0.
    if (const auto* r = dynamic_cast<const MeshDrawable*>(&c)) {
        out += " mesh " + std::to_string(r->mesh ? r->mesh->vertices().size() : 0) + " vertices";
        // Nothing is added when there is no material, so having one on one side only makes the
        // lines differ.
        if (const auto& m = r->commonMaterial()) out += " colour " + text(m->color) + " emission " + text(m->emission);
    } else if (const auto* l = dynamic_cast<const Light*>(&c)) {
        out += " type " + std::to_string(static_cast<int>(l->type)) + " colour " + text(l->color) + " intensity " +
               text(l->intensity) + " range " + text(l->range);
    } else if (const auto* cam = dynamic_cast<const Camera*>(&c)) {
        out += " fov " + text(cam->fieldOfView) + " clip " + text(cam->nearClip) + ".." + text(cam->farClip);
    } else if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        out += " size " + text(box->size()) + " centre " + text(box->center());
    } else if (const auto* nav = dynamic_cast<const NavMeshSource*>(&c)) {
        out += " kind " + std::to_string(static_cast<int>(nav->kind)) + " " + std::to_string(nav->vertices().size()) +
               " points";
        // Points are listed in stored order, so the same outline started from another corner
        // counts as a difference.
        for (const vec3& p : nav->vertices()) out += " " + text(p);
    }
    return out;
}

// One line per object, in tree order, and one for the scene's look.
std::vector<std::string> snapshot(Engine& engine) {
    std::vector<std::string> lines;
    // A std::function, because the lambda calls itself for the children and needs a name to
    // capture.
    const std::function<void(const SceneObject&, const std::string&)> walk = [&](const SceneObject& o,
                                                                               const std::string& parentPath) {
        // Roots carry no leading slash; a child reads as "Town Rig/" and its own name. The path
        // leads each line, so a mismatch shows where in the tree it lies.
        const std::string path = parentPath.empty() ? o.name() : parentPath + "/" + o.name();
        const Transform& t = o.transform();
        // Records the object's own active flag and local placement. A change to a parent therefore
        // shows up on the parent's line and not again on all its children.
        lines.push_back(path + " tag " + o.tag() + " layer " + std::to_string(o.layer()) +
                        (o.activeFlag() ? " active" : " inactive") + " at " + text(t.localPosition()) + " turned " +
                        text(t.localRotation()) + " scaled " + text(t.localScale()));
        // Components are listed in the order the object holds them, so that order has to match as
        // well.
        for (const auto& c : o.components()) lines.push_back(path + ": " + describe(*c));
        for (const SceneObject* child : o.children()) walk(*child, path);
    };
    for (const SceneObject* root : engine.rootObjects()) walk(*root, "");
    const Atmosphere& look = engine.service<Atmosphere>();
    std::string sky = "none";
    if (look.skybox)
        sky = text(look.skybox->sky.top) + " " + text(look.skybox->sky.horizon) + " " + text(look.skybox->sky.bottom) +
              " " + text(look.skybox->sky.exponent);
    // Fog colour and density are written even when fog is off, so a difference in them counts
    // either way.
    lines.push_back("look: ambient " + text(look.ambientLight) + (look.fog ? " fog " : " no fog ") + text(look.fogColor) +
                    " " + text(look.fogDensity) + " sky " + sky);
    return lines;
}

// Without the variable, paths are taken from the working directory, so the tests must then be
// started from the source root.
std::filesystem::path sourceDir() {
    const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".");
}
std::filesystem::path sourceAssets() { return sourceDir() / "assets"; }
std::filesystem::path fixtures() { return sourceDir() / "tests" / "content" / "fixtures"; }

TEST(TownLayout, AFileOfTheMenusStreetBuildsWhatTheCodeBuilds) {
    std::vector<std::string> fromCode;
    {
        // Each engine lives in its own block, so the first is gone before the second is made and
        // the snapshots, being plain text, outlast both.
        Engine engine;
        registerPlatformServices(engine);
        SceneObject& rig = engine.createObject("Town Rig");
        menupieces::streetBackdrop(engine, &rig, true);
        fromCode = snapshot(engine);
    }
    std::vector<std::string> fromData;
    {
        Engine engine;
        registerPlatformServices(engine);
        const auto templates = gameTemplates();
        const SceneData::Result r = SceneData::load(fixtures() / "menu_street.json", *templates);
        ASSERT_TRUE(r.ok()) << r.error.message();
        r.data->build(engine);
        fromData = snapshot(engine);
    }
    // Guards against two nearly empty scenes passing as equal.
    ASSERT_GT(fromCode.size(), 100u);
    // Does not stop the test, so the loop below still runs and shows the first line that differs.
    EXPECT_EQ(fromData.size(), fromCode.size());
    // Goes to the shorter length so that neither list is overrun. The assert stops at the first
    // mismatch, because one added or lost object shifts all the lines after it.
    for (size_t i = 0; i < std::min(fromData.size(), fromCode.size()); ++i)
        ASSERT_EQ(fromData[i], fromCode[i]) << "line " << i;
}

TEST(TownLayout, EveryTemplateTheTownUsesIsRegisteredAndTheFileChecksClean) {
    const auto templates = gameTemplates();
    for (const char* name : {"group", "camera", "atmosphere", "sun", "ground", "road", "house", "street lamp", "tree",
                             "car", "fence", "flat house", "bungalow", "yard", "crate", "barrel", "zone",
                             "supply point", "spawn base", "spawn barrier", "player", "sky", "lamp lights", "mist",
                             "light effect"})
        EXPECT_NE(templates->find(name), nullptr) << name;
    // Loads the town's real layout file without building it, so a mistake in the file is reported
    // here with its message, apart from any trouble in starting the scene.
    const SceneData::Result r = SceneData::load(sourceAssets() / kTownLayoutFile, *templates);
    ASSERT_TRUE(r.ok()) << r.error.message();
}

class TownScene : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("holdout-town-" + std::to_string(::getpid()));
        // Clears what an earlier test in this process may have left, since the process id gives
        // them all the same folder.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        std::filesystem::create_directories(dir / "assets" / "scenes");
        // Set before the services and scenes are registered, so that saves go to the test's own
        // folder and not to a player's data.
        Files::setDataDirectory(dir / "data");
        registerPlatformServices(engine);
        engine.registerService<GameSounds>();
        registerGameScenes(engine);
    }
    void TearDown() override {
        // This storage is static and outlives the fixture, so it is reset to keep one test's
        // values out of the next.
        storagefunction::sgtstorage = {};
        Log::setEnabled(true); // the menu switches it off for the rest of a launch
        Files::setDataDirectory({});
        std::error_code ec;
        // With an error code passed in, a folder that cannot be removed does not throw out of
        // TearDown.
        std::filesystem::remove_all(dir, ec);
    }
    void useAssets(const std::string& town) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the asset folder is pointed at it.
        std::ofstream(dir / "assets" / kTownLayoutFile) << town;
        engine.service<AssetFolder>().setDirectory(dir / "assets");
    }
    bool saved() const { return std::filesystem::exists(dir / "data" / "defend.abin"); }

    std::filesystem::path dir;
    Engine engine;
};

TEST_F(TownScene, LoadsHeadlessWithItsLayoutAndItsDisplay) {
    engine.scenes().loadScene(kTownScene);
    // The scene is checked after two frames, not straight after the request.
    engine.runFrames(2, 1.f / 60.f);
    ASSERT_EQ(engine.scenes().activeSceneIndex(), kTownScene) << engine.scenes().lastLoadError();
    for (const char* name : {"Storage", "Player", "Morning Sun", "Ground", "Town UI", "Item", "manager"})
        EXPECT_NE(engine.findObject(name), nullptr) << name;
    // The loop above only records a null and goes on; this stops the test before the pointer is
    // used.
    ASSERT_NE(engine.findObject("Player"), nullptr);
    EXPECT_NE(engine.findObject("Player")->findChild("Head/Main Camera"), nullptr);
    ASSERT_NE(engine.findObject("Town UI"), nullptr);
    EXPECT_NE(engine.findObject("Town UI")->findChild("Game Display"), nullptr);
    EXPECT_NE(engine.findObject("Storage")->getComponent<storagefunction>(), nullptr);
}

TEST_F(TownScene, ABadLayoutLeavesTheMenuAndTheSaveAlone) {
    engine.scenes().loadScene(kMainMenuScene);
    engine.runFrames(2, 1.f / 60.f);
    // Shows that the menu writes the save under this name. Without it, the final check that no
    // file exists would prove nothing.
    ASSERT_TRUE(saved());
    const std::vector<storagefunction*> bridges = engine.findComponents<storagefunction>();
    ASSERT_EQ(bridges.size(), 1u) << "the menu's own";
    // Removed so that any later write shows as the file coming back.
    std::filesystem::remove(dir / "data" / "defend.abin");
    useAssets("{\"objects\": [\n  {\"template\": \"house\", \"size\": [7, 4, \"6\"]}\n]}");
    engine.scenes().loadScene(kTownScene);
    engine.runFrames(2, 1.f / 60.f);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), kMainMenuScene);
    EXPECT_EQ(engine.scenes().lastLoadError(), (dir / "assets" / kTownLayoutFile).string() +
                                                   ":2: /objects/0/size/2: expected a number, got the text \"6\"");
    EXPECT_EQ(engine.findObject("Player"), nullptr);
    EXPECT_EQ(engine.findObject("Town UI"), nullptr);
    EXPECT_NE(engine.findObject("Main Menu"), nullptr);
    // Compares pointers, not just the count, so a bridge destroyed and replaced by another would
    // most likely be noticed as well.
    EXPECT_EQ(engine.findComponents<storagefunction>(), bridges) << "the town's storage bridge was never made";
    EXPECT_FALSE(saved()) << "nothing was written over the player's file";
}

} // namespace
