// A scene laid out by a data file in the assets folder: found, read at every load, and refused
// as a whole when the file is bad.
#include "TestTemplates.h"
#include "core/HostStandIn.h"

#include "platform/scenedata/AssetFolder.h"
#include "platform/scenedata/DataFileScene.h"
#include "platform/scenedata/SceneData.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

using namespace holdout;
using namespace holdout::test;

namespace {

// Scene 0 is made in code and scene 1 comes from the data file. Each test starts in scene 0, so a
// refused load shows as the menu object still standing, and an accepted one as the menu object
// gone.
class DataFileSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep the folders apart when several test programs run
        // at once, so one test cannot delete or read another's yard.json.
        assets = std::filesystem::temp_directory_path() /
                 ("holdout-scenedata-" + std::to_string(::getpid()) + "-" + info->name());
        // Process ids are used again by the system, so a folder left behind by a stopped run may
        // already be here. It is emptied before the new one is made.
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets / "scenes");
        // The folder is given outright, so the tests that use it as it stands do not depend on
        // where the program lies or on what the source tree holds.
        engine.registerService<AssetFolder>().setDirectory(assets);
        engine.scenes().registerScene(0, {"menu", [](Engine& e) { e.createObject("menu object"); }});
        // The callback is handed data that has already been read and checked. It decides when the
        // layout is built, so the scene's own objects can be made before or after it.
        engine.scenes().registerScene(
            1, dataFileScene("Yard", "scenes/yard.json", testTemplates(handed), [this](Engine& e, const SceneData& data) {
                   e.createObject("Storage"); // what the scene's own code adds around its layout
                   data.build(e);
                   // Counts finished layouts: a refused file must leave it at 0, and every load
                   // that is let through adds one.
                   ++built;
               }));
        engine.scenes().loadScene(0);
    }
    void TearDown() override {
        // The error code overload reports a failed removal through ec instead of throwing, so
        // cleaning up cannot fail a test that has passed.
        std::error_code ec;
        std::filesystem::remove_all(assets, ec);
    }
    // The stream is a temporary: it replaces the old text and is closed at the end of the
    // statement, so the whole text is in the file before the next load opens it.
    void write(const std::string& text) const { std::ofstream(assets / "scenes" / "yard.json") << text; }
    std::string path() const { return (assets / "scenes" / "yard.json").string(); }

    Engine engine;
    Handed handed;
    std::filesystem::path assets;
    int built = 0;
};

TEST_F(DataFileSceneTest, TheFileIsReadAtEveryLoadSoAnEditShowsNextTime) {
    write(R"({"objects": [{"template": "house", "name": "Shed", "size": [2, 2, 2]}]})");
    engine.scenes().loadScene(1);
    ASSERT_EQ(engine.scenes().activeSceneIndex(), 1) << engine.scenes().lastLoadError();
    EXPECT_NE(engine.findObject("Storage"), nullptr);
    EXPECT_NE(engine.findObject("Shed"), nullptr);
    EXPECT_EQ(engine.findObject("menu object"), nullptr);

    write(R"({"objects": [{"template": "house", "name": "Barn", "size": [9, 6, 12]}]})");
    // Loading the scene that is already active is a full load: the old Shed goes and the edited
    // file is read. Keeping the first result would bring Shed back.
    engine.scenes().loadScene(1);
    EXPECT_EQ(engine.findObject("Shed"), nullptr);
    EXPECT_NE(engine.findObject("Barn"), nullptr);
    // The builder writes down what it was handed, so this shows that the new numbers reached it
    // and not just the new name.
    EXPECT_EQ(handed.size, vec3(9.f, 6.f, 12.f));
    EXPECT_EQ(built, 2);
}

// A load waiting at its gate while another load of the same scene comes and goes still builds
// the whole layout (the running scene keeps nothing of what was read, so it reads it again).
TEST_F(DataFileSceneTest, AGatedLoadOvertakenByAnotherStillBuildsTheLayout) {
    write(R"({"objects": [{"template": "house", "name": "Shed", "size": [2, 2, 2]}]})");
    // From here two loads of scene 1 overlap. The first may already have read the file when the
    // second one runs to its end, so the two must not share a result that the first to build uses
    // up.
    const auto gated = engine.scenes().loadSceneAsync(1);
    gated->setAllowSceneActivation(false);
    engine.runFrames(3, 1.f / 60.f);
    // 0.9 is where a load stands when all but the activation is done. Checking it proves that the
    // load really waits at the gate before the other one starts.
    ASSERT_FLOAT_EQ(gated->progress(), 0.9f);
    engine.scenes().loadScene(1);
    ASSERT_NE(engine.findObject("Shed"), nullptr);
    gated->setAllowSceneActivation(true);
    engine.runFrames(2, 1.f / 60.f);
    ASSERT_TRUE(gated->isDone());
    // One build belongs to the direct load and one to the gated load after its release. A count of
    // 1 would mean that one of them made the scene without its layout.
    EXPECT_EQ(built, 2);
    EXPECT_NE(engine.findObject("Storage"), nullptr);
    EXPECT_NE(engine.findObject("Shed"), nullptr);
}

TEST_F(DataFileSceneTest, ABadFileLeavesTheCurrentSceneAsItWas) {
    write("{\"objects\": [\n  {\"template\": \"house\", \"size\": [2, 2, 2]},\n  {\"template\": \"hause\"}\n]}");
    SceneObject* menu = engine.findObject("menu object");
    engine.scenes().loadScene(1);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    // The same pointer, not just the same name: the menu must not have been torn down and made
    // again.
    EXPECT_EQ(engine.findObject("menu object"), menu);
    EXPECT_EQ(engine.findObject("Storage"), nullptr) << "nothing of the scene is made, not even its own code's part";
    EXPECT_EQ(engine.findObject("House"), nullptr);
    EXPECT_EQ(built, 0);
    // The message gives the file, the line and the place inside the JSON. Entries count from 0, so
    // the second one is /objects/1, while lines count from 1.
    EXPECT_EQ(engine.scenes().lastLoadError(),
              path() + ":3: /objects/1/template: unknown template \"hause\" (did you mean \"house\"?)");
}

TEST_F(DataFileSceneTest, AnAsyncLoadOfABadFileEndsWithItsMessage) {
    // The template exists but its required size is left out, so the message points at the whole
    // entry, /objects/0, as there is no size key to point at.
    write("{\"objects\": [\n  {\"template\": \"house\"}\n]}");
    const auto op = engine.scenes().loadSceneAsync(1);
    engine.runFrames(3, 0.02f);
    EXPECT_TRUE(op->isDone());
    // The operation carries the reason itself, so whoever started the load can show it without
    // asking the scene manager.
    EXPECT_EQ(op->error(), path() + ":2: /objects/0: \"house\" needs \"size\", a list of 3 numbers such as [10, 0, 24]");
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
}

// On a phone the layout lies inside the app's package, not in a folder on disk: it is read
// through the host by its path there, with the same size cap as a file on disk.
TEST_F(DataFileSceneTest, ALayoutInsideAPhonesPackageIsReadThroughTheHost) {
    const std::string inPackage = R"({"objects": [{"template": "house", "name": "Packed", "size": [3, 2, 4]}]})";
    // The third value says that the assets are packaged and the fourth maps paths in the package
    // to their contents. 5u << 20 is 5,242,880 spaces, a file that must be refused for its size
    // before its contents matter.
    const ScopedHost host({{}, {}, true, {{"scenes/yard.json", inPackage}, {"scenes/big.json", std::string(5u << 20, ' ')}}});
    // SetUp gave a folder on disk, and a given folder wins even on a phone. It has to be taken
    // back before the package is used.
    engine.service<AssetFolder>().setDirectory({});
    engine.scenes().loadScene(1);
    ASSERT_EQ(engine.scenes().activeSceneIndex(), 1) << engine.scenes().lastLoadError();
    EXPECT_NE(engine.findObject("Packed"), nullptr);
    EXPECT_EQ(handed.size, vec3(3.f, 2.f, 4.f));

    // These two go straight to the reader, without a scene, so the reason can be checked apart
    // from the path and line around it.
    const SceneData::Result big = SceneData::load("scenes/big.json", *testTemplates(handed));
    EXPECT_FALSE(big.data);
    EXPECT_NE(big.error.what.find("the file is too large"), std::string::npos) << big.error.what;
    const SceneData::Result missing = SceneData::load("scenes/none.json", *testTemplates(handed));
    EXPECT_EQ(missing.error.what, "cannot be read");
}

TEST_F(DataFileSceneTest, AMissingFileOrFolderIsNamed) {
    // Nothing has been written yet: the folder is there and the file is not, so the message names
    // the file.
    engine.scenes().loadScene(1);
    EXPECT_EQ(engine.scenes().lastLoadError(), path() + ": no such file");
    // Now the folder itself is missing. The message must name the folder and not the file below
    // it, since that is what has to be put right.
    engine.service<AssetFolder>().setDirectory(assets / "gone");
    engine.scenes().loadScene(1);
    EXPECT_EQ(engine.scenes().lastLoadError(),
              "the assets folder " + (assets / "gone").string() + " (given with --assets) does not exist");
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
}

TEST(AssetFolder, WithoutAFolderGivenItLooksBesideTheProgramThenWhereItIsInstalledThenInTheSourceTree) {
    Engine engine;
    AssetFolder& folder = engine.registerService<AssetFolder>();
    // The variable has to be set by whatever starts the tests. Without it the source tree's folder
    // cannot be worked out, so the test stops here.
    const char* source = std::getenv("HOLDOUT_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const auto searched = AssetFolder::searchedFolders();
    // On Linux this link leads to the running program's file, which gives the expected folder
    // without asking the code under test.
    const std::filesystem::path programFolder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    ASSERT_EQ(searched.size(), 3u);
    EXPECT_EQ(searched[0], programFolder / "assets");
    // A program in /usr/bin, for example, looks in /usr/share/games/holdout: one folder up from
    // its own, then down.
    EXPECT_EQ(searched[1], programFolder.parent_path() / "share" / "games" / "holdout");
    EXPECT_EQ(searched[2], std::filesystem::path(source) / "assets");
    // The test program's folder has no assets, so the source tree's serve.
    EXPECT_EQ(folder.directory().path, std::filesystem::path(source) / "assets");
    EXPECT_EQ(folder.file("scenes/town.json").path, std::filesystem::path(source) / "assets" / "scenes" / "town.json");

    // A folder that is given must exist to be accepted, so the test uses one that is there on the
    // system. It replaces the search altogether.
    folder.setDirectory("/tmp");
    EXPECT_EQ(folder.directory().path, "/tmp");
    // An empty path means that no folder is given, and the search takes over again.
    folder.setDirectory({});
    EXPECT_EQ(folder.directory().path, std::filesystem::path(source) / "assets");
}

} // namespace

namespace {

// The order the asset folder is looked for in: --assets, then `assets` in the program's folder (as
// the host names it), then the source tree's; a phone's package is the folder itself.
TEST(AssetFolder, LooksInTheGivenFolderThenBesideTheProgramThenInTheSourceTree) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("holdout-assetorder-" + std::to_string(::getpid()));
    // "without" exists but has no assets folder inside, so the search has to pass it by. "given"
    // is used as it is, with no assets folder added below it.
    const fs::path withAssets = base / "with", without = base / "without", given = base / "given";
    fs::create_directories(withAssets / "assets");
    fs::create_directories(without);
    fs::create_directories(given);
    const fs::path source = fs::path(std::getenv("HOLDOUT_SOURCE_DIR")) / "assets";
    struct Case {
        const char* name;
        std::optional<fs::path> assetsFlag;
        fs::path programFolder;
        bool packaged;
        fs::path expectedFolder; // empty with no error: the package
        bool error;
    };
    // Each row takes away what won before it: the flag, then the program's own assets, then the
    // program folder itself. The packaged rows leave the program folder empty, and only the flag
    // comes before the package.
    const Case cases[] = {
        {"the flag's folder first", given, withAssets, false, given, false},
        {"the flag's folder, even on a phone", given, {}, true, given, false},
        {"a missing flag folder is an error", base / "nowhere", withAssets, false, {}, true},
        {"beside the program", std::nullopt, withAssets, false, withAssets / "assets", false},
        {"the source tree when the program has none", std::nullopt, without, false, source, false},
        {"the source tree when the platform names no program folder", std::nullopt, {}, false, source, false},
        {"a phone's package", std::nullopt, {}, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands in for the platform during this one case. Being declared before the engine, it is
        // destroyed after it.
        const ScopedHost host({c.programFolder, {}, c.packaged});
        Engine engine;
        AssetFolder& folder = engine.registerService<AssetFolder>();
        if (c.assetsFlag) folder.setDirectory(*c.assetsFlag);
        const AssetFolder::Found found = folder.directory();
        // For the package both path and error are empty, so an empty path alone does not mean
        // failure. Callers have to look at the error.
        EXPECT_EQ(found.path, c.expectedFolder);
        EXPECT_EQ(!found.error.empty(), c.error) << found.error;
        if (!c.error) {
            // With the package's empty folder the result is plain "scenes/town.json", the form in
            // which the host is asked for a packaged file.
            EXPECT_EQ(folder.file("scenes/town.json").path, c.expectedFolder / "scenes/town.json");
        }
    }
    fs::remove_all(base);
}

} // namespace
