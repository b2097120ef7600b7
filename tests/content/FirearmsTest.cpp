// The guns' tuning file: the game's own checks clean, a bad value stops the town with a message
// that names it, and the town's guns fire with the file's values, each with its model, muzzle,
// flash, shell and the rings of bullet holes.
#include "content/Firearms.h"
#include "content/TuningFile.h"
#include "content/GameScenes.h"
#include "content/GunModels.h"
#include "content/sounds/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshDrawable.h"
#include "platform/scenedata/AssetFolder.h"
#include "platform/scenedata/SceneData.h"
#include "platform/scenedata/TemplateLibrary.h"
#include "platform/services/PlatformServices.h"
#include "state/SceneIndex.h"
#include "state/storagefunction.h"
#include "weapons/BulletHole.h"
#include "weapons/BulletHolePool.h"
#include "weapons/EffectLifetime.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace holdout;

namespace {

// Tests the guns' tuning from file to running weapon. The FirearmFile tests hand a text, or the
// file in the source tree, straight to SceneData and check the verdict and the message. The
// TownGuns tests go the whole way: the fixture lays out a temporary asset folder, the test writes
// its weapons file there, loads the town, runs frames and reads the guns through the WeaponSystem
// global. The weapons file has to be written before the town is loaded, since SetUp copies only
// the layout and the tuning file.
std::filesystem::path sourceAssets() {
    // getenv gives null when the variable is unset; the path then starts at the working directory,
    // so the tests must run from the source root or with the variable set.
    const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "assets";
}

// A file of one gun, the given keys after the ones every gun needs (each key once: a key the
// given ones hold is theirs).
std::string oneGun(const std::string& templateName, const std::string& more) {
    std::string needed;
    // The defaults lie inside their ranges, so the value given by the caller is the only fault in
    // the file.
    for (const char* key : {"\"damage\": 10", "\"rateOfFire\": 5", "\"magazine\": 10", "\"carry\": 50"}) {
        const std::string k(key);
        // The search text is the key with its quotes, cut at the colon: "magazine" for the default
        // of 10. When more holds "magazine": 0 the default is dropped; both together would be
        // refused as a key given twice, which would hide the fault under test.
        if (more.find(k.substr(0, k.find(':'))) == std::string::npos) needed += ", " + k;
    }
    return "{\"objects\": [\n  {\"template\": \"" + templateName + "\"" + needed + more + "}\n]}";
}

TEST(FirearmFile, TheGamesOwnFileChecksCleanAndTunesAllFourGuns) {
    const auto templates = firearmTemplates();
    for (const char* name : {"rifle", "shotgun", "sniper rifle", "pistol"}) EXPECT_NE(templates->find(name), nullptr) << name;
    // Reads the real file from disk, so an edit of the game's balance that leaves a range fails
    // here.
    const SceneData::Result r = SceneData::load(sourceAssets() / kFirearmFile, *templates);
    ASSERT_TRUE(r.ok()) << r.error.message();
    EXPECT_EQ(r.data->entryCount(), 4u);
}

TEST(FirearmFile, ABadValueIsNamedWithItsLine) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    // Where several things are wrong, one is named. The misspelt "rifel" has none of the needed
    // values either, but its name is reported. The rifle with only "damage" lacks three values,
    // and the message gives just "rateOfFire".
    const Case cases[] = {
        {"an empty magazine", oneGun("rifle", ", \"magazine\": 0"),
         "weapons.json:2: /objects/0/magazine: expected a whole number from 1 to 500, got 0"},
        {"half a pellet", oneGun("shotgun", ", \"pellets\": 7.5"),
         "weapons.json:2: /objects/0/pellets: expected a whole number from 1 to 32, got 7.5"},
        {"accuracy over a hundred", oneGun("sniper rifle", ",\n   \"accuracy\": 120"),
         "weapons.json:3: /objects/0/accuracy: expected a number from 0 to 100, got 120"},
        {"negative damage", "{\"objects\": [\n  {\"template\": \"pistol\", \"damage\": -5, \"rateOfFire\": 5, "
                            "\"magazine\": 12, \"carry\": 96}\n]}",
         "weapons.json:2: /objects/0/damage: expected a number from 0 to 10000, got -5"},
        {"a mode as text", oneGun("rifle", ", \"semiAutomatic\": \"yes\""),
         "weapons.json:2: /objects/0/semiAutomatic: expected true or false, got the text \"yes\""},
        {"a slip of the finger", oneGun("rifle", ", \"reloadTme\": 2"),
         "weapons.json:2: /objects/0/reloadTme: unknown key \"reloadTme\" for \"rifle\" (did you mean \"reloadTime\"?)"},
        {"a gun left untuned", "{\"objects\": [\n  {\"template\": \"rifle\", \"damage\": 25}\n]}",
         "weapons.json:2: /objects/0: \"rifle\" needs \"rateOfFire\", a number"},
        {"a gun the game has not", "{\"objects\": [\n  {\"template\": \"rifel\"}\n]}",
         "weapons.json:2: /objects/0/template: unknown template \"rifel\" (did you mean \"rifle\"?)"},
    };
    const auto templates = firearmTemplates();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed under the bare kFirearmFile, so the messages start with weapons.json; when the
        // town loads the file from a folder, the message starts with the full path, as the last
        // test expects.
        const SceneData::Result r = SceneData::parse(c.text, kFirearmFile, *templates);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.message(), c.message);
    }
}

// The town loaded headless from the source tree's layout and a weapons file of the test's own.
class TownGuns : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folder; remove_all then clears what an earlier run with the same id may have left.
        dir = std::filesystem::temp_directory_path() / ("holdout-guns-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
        // copy_file does not create folders, so this one has to be there before the layout is
        // copied.
        std::filesystem::create_directories(dir / "assets" / "scenes");
        std::filesystem::copy_file(sourceAssets() / kTownLayoutFile, dir / "assets" / kTownLayoutFile);
        std::filesystem::copy_file(sourceAssets() / kTuningFile, dir / "assets" / kTuningFile);
        // The data directory belongs to the whole process and not to the engine, so it is pointed
        // here before the services are registered and cleared again in TearDown.
        Files::setDataDirectory(dir / "data");
        registerPlatformServices(engine);
        engine.registerService<GameSounds>();
        registerGameScenes(engine);
        // Set before a scene is loaded, so that the load finds the copies and the test's own
        // weapons file.
        engine.service<AssetFolder>().setDirectory(dir / "assets");
    }
    void TearDown() override {
        // Static state that outlives the engine; without the reset one test's values would reach
        // the next.
        storagefunction::sgtstorage = {};
        Log::setEnabled(true);
        Files::setDataDirectory({});
        std::error_code ec;
        // The form with an error_code does not throw when the folder cannot be removed, so
        // clearing up does not fail a test.
        std::filesystem::remove_all(dir, ec);
    }
    // The stream is a temporary, closed and flushed at the end of the statement, so the text is on
    // disk before the scene loads. Writing again replaces the file.
    void writeWeapons(const std::string& text) const { std::ofstream(dir / "assets" / kFirearmFile) << text; }
    std::string gameWeapons() const {
        std::ifstream in(sourceAssets() / kFirearmFile);
        // Takes the characters as they are, spaces and line breaks included, up to the
        // end-of-stream iterator that {} makes. A file that cannot be opened gives an empty text.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Null when the global names no weapon system. The cast is not checked at run time and relies
    // on the slots holding Weapon objects. Slot 0 is the rifle and slot 1 the shotgun, as the
    // edited values below show.
    Weapon* gun(int slot) const {
        WeaponSystem* system = WeaponSystem::sgtweaponsystem.get();
        return system ? static_cast<Weapon*>(system->weaponAt(slot)) : nullptr;
    }

    std::filesystem::path dir;
    Engine engine;
};

TEST_F(TownGuns, TheGunsFireWithTheFilesValues) {
    std::string text = gameWeapons();
    // The designer's edit: a harder rifle and a wider shotgun.
    const auto swap = [&text](const std::string& from, const std::string& to) {
        // Only the first match is replaced, so the text looked for must meet the wanted gun first.
        const size_t at = text.find(from);
        // Leaves the lambda and not the test, which goes on but is marked as failed. It also keeps
        // npos away from replace, which would throw std::out_of_range.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    };
    swap("\"damage\": 25", "\"damage\": 40");
    swap("\"pellets\": 8", "\"pellets\": 11");
    writeWeapons(text);
    engine.scenes().loadScene(kTownScene);
    engine.runFrames(2, 1.f / 60.f);
    // Looked at after the frames, and with ASSERT, because the checks below need the town's guns;
    // the printed load error tells why the town did not come up.
    ASSERT_EQ(engine.scenes().activeSceneIndex(), kTownScene) << engine.scenes().lastLoadError();
    ASSERT_NE(gun(0), nullptr);
    EXPECT_EQ(gun(0)->damage, 40.f);
    EXPECT_EQ(gun(0)->autoFire, Auto::Full);
    // The values that the two edits do not touch come from the game's own weapons file, so
    // retuning a gun there means updating the number here.
    EXPECT_EQ(gun(0)->ammoCapacity, 30);
    EXPECT_EQ(gun(0)->ammoCarryCapacity, 300);
    EXPECT_EQ(gun(1)->shotPerRound, 11);
    EXPECT_TRUE(gun(1)->reloadonebyone);
    EXPECT_EQ(gun(1)->autoFire, Auto::Semi);
    EXPECT_EQ(gun(2)->damage, 120.f);
    EXPECT_EQ(gun(2)->accuracyDropPerShot, 0.f);
    EXPECT_TRUE(gun(3)->Secondaryweapon);
    EXPECT_EQ(gun(3)->ammoCapacity, 12);
}

TEST_F(TownGuns, EachGunHasItsModelMuzzleFlashShellAndHolePools) {
    writeWeapons(gameWeapons());
    engine.scenes().loadScene(kTownScene);
    engine.runFrames(2, 1.f / 60.f);
    ASSERT_EQ(engine.scenes().activeSceneIndex(), kTownScene) << engine.scenes().lastLoadError();
    // Counts the guns that are active in the tree. The ring checks at the end of the loop are
    // skipped for hidden guns, so without the final count of 1 the test could pass with no ring
    // looked at.
    int shown = 0;
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(kFirearmNames[slot]);
        Weapon* w = gun(slot);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->object().name(), kFirearmNames[slot]);
        SceneObject* model = w->weaponModel.get();
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model, &w->object()) << "recoil moves the model, so it can settle back to the gun";
        // Checked for the three hidden guns as well, so the drawables have to be found whether or
        // not the gun is shown.
        EXPECT_GE(model->allInSubtree<MeshDrawable>(true).size(), 6u);
        ASSERT_NE(w->muzzleEffectsPosition.get(), nullptr);
        EXPECT_TRUE(w->muzzleEffectsPosition->isChildOf(*model)) << "the flash leaves the barrel's end as it kicks";
        EXPECT_GT(w->muzzleEffectsPosition->transform().localPosition().z, 0.1f);
        ASSERT_EQ(w->muzzleEffects.size(), 1u);
        ASSERT_NE(w->muzzleEffects[0].get(), nullptr);
        EXPECT_NE(w->muzzleEffects[0]->getComponent<EffectLifetime>(), nullptr) << "a flash is brief";
        EXPECT_TRUE(w->spitShells);
        ASSERT_NE(w->shell.get(), nullptr);
        EXPECT_NE(w->shell->getComponent<RigidBody>(), nullptr);
        ASSERT_EQ(w->bulletHoleGroups.size(), 1u);
        ASSERT_EQ(w->defaultBulletHoles.size(), 1u);
        // A gun finds its rings when it is first shown.
        if (!w->object().activeInTree()) continue;
        ++shown;
        EXPECT_NE(w->bulletHoleGroups[0].bulletHole.get(), nullptr) << "the metal ring was found";
        EXPECT_NE(w->defaultBulletHoles[0].get(), nullptr) << "the default ring was found";
    }
    EXPECT_EQ(shown, 1);
    for (const char* name : {kBulletHolePool, kMetalBulletHolePool}) {
        SCOPED_TRACE(name);
        SceneObject* o = engine.findObject(name);
        ASSERT_NE(o, nullptr);
        const BulletHolePool* pool = o->getComponent<BulletHolePool>();
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->bulletHoles.size(), 48u);
        ASSERT_NE(pool->replacementBulletHole.get(), nullptr);
        // No shot is fired in this test, so the 48 holes are all unused and the height check
        // covers the full pool.
        for (const ObjectRef& hole : pool->bulletHoles) {
            ASSERT_NE(hole.get(), nullptr);
            EXPECT_NE(hole->getComponent<BulletHole>(), nullptr);
            EXPECT_LT(hole->transform().position().y, -100.f) << "an unused decal waits out of sight";
        }
    }
}

TEST_F(TownGuns, ABadWeaponsFileLeavesTheMenuWithTheMessage) {
    writeWeapons(oneGun("rifle", ", \"magazine\": -1"));
    // The menu is loaded first, with the bad weapons file already in place, so there is a running
    // scene that the failed switch to the town must leave active.
    engine.scenes().loadScene(kMainMenuScene);
    engine.runFrames(1, 1.f / 60.f);
    engine.scenes().loadScene(kTownScene);
    engine.runFrames(2, 1.f / 60.f);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), kMainMenuScene);
    EXPECT_EQ(engine.scenes().lastLoadError(),
              (dir / "assets" / kFirearmFile).string() +
                  ":2: /objects/0/magazine: expected a whole number from 1 to 500, got -1");
}

} // namespace
