// The source tree keeps its shape: first the checker on small trees that break one rule each, then
// the checker on the real tree.
#include "LayeringRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace holdout::layering;

namespace {

// Runs the layering checker on small in-memory trees, then on the sources that an environment
// variable points to. A table case pairs file text with the rules it should raise; a loop builds a
// SourceTree from it, passes that to checkIncludes or checkTargets, and compares the rules of the
// returned faults, in order, printing the described faults on a mismatch. The target cases all
// start from one shared fault-free tree. The fixture for the real sources reloads them for each
// test and stops if they are absent, because an empty tree has no faults and would pass. The last
// test ties the area table to the lists in the top CMakeLists.txt.
std::string allFaults(const std::vector<Fault>& faults) {
    std::string text;
    for (const Fault& f : faults) text += describe(f) + "\n";
    return text;
}

// Keeps the faults' order and any repeats, so comparing the result with an expected list checks
// how many faults came back and in what sequence, not just which kinds.
std::vector<Rule> rulesOf(const std::vector<Fault>& faults) {
    std::vector<Rule> rules;
    for (const Fault& f : faults) rules.push_back(f.rule);
    return rules;
}

// One file and its whole text, enough for a complete tree. An empty expected list means the file
// must come back without faults.
struct IncludeCase {
    const char* file;
    const char* text;
    std::vector<Rule> expected;
};

} // namespace

TEST(LayeringGlob, StarMatchesAnyRun) {
    EXPECT_TRUE(globMatch("Detour*.h", "DetourCrowd.h"));
    EXPECT_TRUE(globMatch("Detour*.h", "Detour.h"));
    EXPECT_TRUE(globMatch("GLES*/*", "GLES3/gl3.h"));
    EXPECT_FALSE(globMatch("GLES*/*", "GLES3.h"));
    EXPECT_FALSE(globMatch("GL/*", "platform/render/GL/x.h"));
    EXPECT_FALSE(globMatch("SDL*.h", "SDL.hpp"));
}

TEST(LayeringIncludes, EachRuleCatchesItsFault) {
    // The included headers are not in the trees, so each verdict must follow from paths alone. An
    // include that breaks two rules is expected once, under the more specific one: content comes
    // after state in kAreas, yet state including content gives GameIncludesContent and no
    // LaterArea. The stb_truetype.h cases also depend on the order of kThirdParty, since the later
    // stb_*.h line matches that header too and has no home.
    const std::vector<IncludeCase> cases = {
        // Third-party headers: fine in their service folder, a fault anywhere else.
        {"platform/physics/internal/WorldImpl.cpp", "#include <btBulletDynamicsCommon.h>\n", {}},
        {"platform/physics/RigidBody.cpp", "#include <LinearMath/btVector3.h>\n", {}},
        {"state/nilaiplayer.cpp", "#include <btBulletDynamicsCommon.h>\n", {Rule::ThirdPartyOutsideHome}},
        {"platform/render/Mesh.cpp", "#include <BulletCollision/btShape.h>\n", {Rule::ThirdPartyOutsideHome}},
        {"platform/navigation/DetourMesh.cpp", "#include <Recast.h>\n#include <DetourCrowd.h>\n", {}},
        {"enemies/Zombie.cpp", "#include <DetourCrowd.h>\n", {Rule::ThirdPartyOutsideHome}},
        {"platform/input/Window.cpp", "#include <SDL.h>\n", {}},
        {"app/GameApp.cpp", "#include <SDL2/SDL.h>\n", {Rule::ThirdPartyOutsideHome}},
        {"platform/audio/OpenALDevice.cpp", "#include <AL/al.h>\n", {}},
        {"content/sounds/GameSounds.cpp", "#include \"AL/alc.h\"\n", {Rule::ThirdPartyOutsideHome}},
        {"platform/render/GlProgram.cpp", "#include <GLES3/gl3.h>\n#include <EGL/egl.h>\n", {}},
        {"platform/ui/Gui.cpp", "#include <GLES3/gl3.h>\n", {Rule::ThirdPartyOutsideHome}},
        {"platform/input/Window.cpp", "#include <GL/gl.h>\n", {Rule::ThirdPartyOutsideHome}},
        {"platform/ui/Font.cpp", "#include <stb_truetype.h>\n", {}},
        {"platform/render/Font.cpp", "#include <stb_truetype.h>\n", {Rule::ThirdPartyOutsideHome}},
        {"platform/render/Screenshot.cpp", "#include <stb_image_write.h>\n", {}},
        {"platform/ui/Image.cpp", "#include <stb_image_write.h>\n", {Rule::ThirdPartyOutsideHome}},
        {"platform/render/Texture.cpp", "#include <stb_image.h>\n", {Rule::ThirdPartyOutsideHome}},
        {"platform/input/Window.cpp", "#include <stb_image.h>\n", {}},
        {"platform/scenedata/SceneFile.cpp", "#include <nlohmann/json.hpp>\n", {}},
        {"content/TownScene.cpp", "#include <nlohmann/json.hpp>\n", {Rule::ThirdPartyOutsideHome}},
        // GLM and the standard library are fine everywhere.
        {"state/nilaiplayer.h", "#include <glm/vec3.hpp>\n#include <vector>\n#include <cstdint>\n", {}},
        // Commented-out includes do not count; a real one after a closed comment does.
        {"state/a.cpp", "// #include <SDL.h>\n/* #include <SDL.h> */\n/*\n#include <AL/al.h>\n*/\n", {}},
        {"state/a.cpp", "/* note */ #include <SDL.h>\n", {Rule::ThirdPartyOutsideHome}},
        {"state/a.cpp", "  #  include <SDL.h>\n", {Rule::ThirdPartyOutsideHome}},
        // Game folders never include content; app and content itself may.
        {"state/storagefunction.cpp", "#include \"content/GameScenes.h\"\n", {Rule::GameIncludesContent}},
        {"menus/LoadingScreen.cpp", "#include \"content/GameScenes.h\"\n", {Rule::GameIncludesContent}},
        {"controls/Joystick.cpp", "#include \"content/Props.h\"\n", {Rule::GameIncludesContent}},
        {"app/GameApp.cpp", "#include \"content/GameScenes.h\"\n", {}},
        {"content/MainMenuScene.cpp", "#include \"menus/mainmenu.h\"\n#include \"state/nilaiplayer.h\"\n", {}},
        // A service's internal headers stay inside it.
        {"platform/physics/PhysicsWorld.cpp", "#include \"platform/physics/internal/WorldImpl.h\"\n", {}},
        {"platform/physics/internal/WorldImpl.cpp", "#include \"platform/physics/internal/ShapeMath.h\"\n", {}},
        {"platform/navigation/NavMeshBuilder.cpp", "#include \"platform/physics/internal/WorldImpl.h\"\n",
         {Rule::InternalFromOutside}},
        {"weapons/Weapon.cpp", "#include \"platform/physics/internal/ShapeQueries.h\"\n", {Rule::InternalFromOutside}},
        // Platform code never includes the game.
        {"platform/render/Renderer.cpp", "#include \"state/nilaiplayer.h\"\n", {Rule::PlatformIncludesGame}},
        {"platform/services/PlatformServices.cpp", "#include \"content/GameScenes.h\"\n",
         {Rule::PlatformIncludesGame}},
        // Areas include only the ones before them.
        {"platform/ui/Visual.h", "#include \"platform/render/Draw2D.h\"\n#include \"platform/core/Engine.h\"\n", {}},
        {"platform/core/Engine.cpp", "#include \"platform/render/Renderer.h\"\n", {Rule::LaterArea}},
        {"platform/physics/Collider.cpp", "#include \"platform/navigation/NavAgent.h\"\n", {Rule::LaterArea}},
        {"platform/scenedata/SceneFile.cpp", "#include \"platform/services/PlatformServices.h\"\n", {Rule::LaterArea}},
        {"platform/services/PlatformServices.cpp", "#include \"platform/scenedata/SceneFile.h\"\n", {}},
        {"state/nilaiplayer.cpp", "#include \"menus/mainmenu.h\"\n", {Rule::LaterArea}},
        {"town/manager.cpp", "#include \"enemies/Zombie.h\"\n", {Rule::LaterArea}},
        {"enemies/Zombie.cpp", "#include \"town/manager.h\"\n#include \"state/nilaiplayer.h\"\n", {}},
        {"menus/shopmanager.cpp", "#include \"app/GameApp.h\"\n", {Rule::LaterArea}},
        // Folders the table does not know are reported, whatever they include.
        {"extras/Thing.cpp", "#include <vector>\n", {Rule::UnknownFolder}},
        {"platform/network/Socket.cpp", "#include \"platform/core/Log.h\"\n", {Rule::UnknownFolder}},
    };
    for (const IncludeCase& c : cases) {
        // A fresh tree for each case is needed because paths repeat: platform/input/Window.cpp and
        // state/a.cpp appear several times, and one shared map would keep a single text for each.
        const SourceTree tree = {{c.file, c.text}};
        const std::vector<Fault> faults = checkIncludes(tree);
        // A mismatch does not end the loop, so one run shows every failing case; the file and text
        // in the message tell which row it was.
        EXPECT_EQ(rulesOf(faults), c.expected) << c.file << " with:\n" << c.text << "\nfound:\n" << allFaults(faults);
    }
}

TEST(LayeringIncludes, FaultNamesFileAndLine) {
    const SourceTree tree = {{"menus/LoadingScreen.cpp",
                              "#include \"menus/LoadingScreen.h\"\n\n#include \"content/GameScenes.h\"\n"}};
    const std::vector<Fault> faults = checkIncludes(tree);
    // Has to be an ASSERT, as the checks below index faults[0] and must not run on an empty
    // vector.
    ASSERT_EQ(faults.size(), 1u) << allFaults(faults);
    EXPECT_EQ(faults[0].file, "menus/LoadingScreen.cpp");
    EXPECT_EQ(faults[0].line, 3);
    // Fault::file is relative to src/, while describe puts src/ in front, so the two checks expect
    // different spellings of the same path.
    EXPECT_NE(describe(faults[0]).find("src/menus/LoadingScreen.cpp:3:"), std::string::npos) << describe(faults[0]);
    EXPECT_NE(describe(faults[0]).find("content/GameScenes.h"), std::string::npos) << describe(faults[0]);
}

// The files are empty, so the report comes from their paths and not from an include. Two files
// directly in extras and one in a subfolder must still give one fault between them.
TEST(LayeringIncludes, AnUnknownFolderIsReportedOnce) {
    const SourceTree tree = {{"extras/A.cpp", ""}, {"extras/B.cpp", ""}, {"extras/deep/C.h", ""}};
    EXPECT_EQ(rulesOf(checkIncludes(tree)), std::vector<Rule>{Rule::UnknownFolder});
}

TEST(LayeringIncludes, MissingFoldersAreFine) {
    // No files means no faults, and loading a folder that does not exist gives an empty tree
    // instead of throwing. The real-tree fixture has to guard against exactly that combination.
    EXPECT_TRUE(checkIncludes({}).empty());
    EXPECT_TRUE(checkTargets({}).empty());
    EXPECT_TRUE(loadSourceTree("/nonexistent/holdout/src").empty());
}

namespace {

// A small tree of three services and a game folder, each with its CMakeLists.txt.
SourceTree baseTree() {
    // This tree must stay free of faults, because the target cases expect only what their own
    // extra files cause. It names holdout_glm and holdout_stb without defining them, so the
    // checker must not call such outside targets unused. The input folder holds two targets:
    // Input.h goes with holdout_input and Window.h with holdout_window, by the .cpp each lists.
    // Draw2D.h has no .cpp and counts for its folder's only target, holdout_render.
    return {
        {"platform/core/CMakeLists.txt", "holdout_library(holdout_core SOURCES Log.cpp DEPS holdout_glm)\n"},
        {"platform/core/Log.h", ""},
        {"platform/core/Log.cpp", "#include \"platform/core/Log.h\"\n"},
        {"platform/render/CMakeLists.txt", "holdout_library(holdout_render SOURCES Mesh.cpp DEPS holdout_core)\n"
                                           "target_link_libraries(holdout_render PRIVATE holdout_stb)\n"},
        {"platform/render/Mesh.h", "#include \"platform/core/Log.h\"\n"},
        {"platform/render/Draw2D.h", ""},
        {"platform/render/Mesh.cpp", "#include \"platform/render/Mesh.h\"\n"},
        {"platform/input/CMakeLists.txt", "holdout_library(holdout_input SOURCES Input.cpp DEPS holdout_core)\n"
                                          "holdout_library(holdout_window SOURCES Window.cpp DEPS holdout_input)\n"},
        {"platform/input/Input.h", ""},
        {"platform/input/Input.cpp", "#include \"platform/input/Input.h\"\n#include \"platform/core/Log.h\"\n"},
        {"platform/input/Window.h", ""},
        {"platform/input/Window.cpp", "#include \"platform/input/Window.h\"\n#include \"platform/input/Input.h\"\n"},
    };
}

// The order of expected matters, since faultFile and faultLine describe the first fault only. The
// defaults serve the cases that expect none.
struct TargetCase {
    const char* name;
    SourceTree extra; // added to (or replacing files of) the base tree
    std::vector<Rule> expected;
    const char* faultFile = ""; // where the first fault must point, when there is one
    int faultLine = 0;
};

} // namespace

TEST(LayeringTargets, EachTargetNamesWhatItUses) {
    const std::vector<TargetCase> cases = {
        {"the base tree is clean", {}, {}},
        {"a header of another target used without naming it",
         {{"platform/ui/CMakeLists.txt", "holdout_library(holdout_ui SOURCES Text.cpp DEPS holdout_core)\n"},
          {"platform/ui/Text.cpp", "#include \"platform/core/Log.h\"\n#include \"platform/render/Draw2D.h\"\n"}},
         {Rule::MissingDep}, "platform/ui/Text.cpp", 2},
        {"a header-only file counts for its folder's target",
         {{"platform/ui/CMakeLists.txt", "holdout_library(holdout_ui SOURCES Text.cpp DEPS holdout_core)\n"},
          {"platform/ui/Text.cpp", "#include \"platform/core/Log.h\"\n"},
          {"platform/ui/Visual.h", "#include \"platform/render/Draw2D.h\"\n"}},
         {Rule::MissingDep}, "platform/ui/Visual.h", 1},
        {"a named target that nothing includes",
         {{"platform/ui/CMakeLists.txt", "holdout_library(holdout_ui SOURCES Text.cpp\n"
                                         "  DEPS holdout_core\n  holdout_input)\n"},
          {"platform/ui/Text.cpp", "#include \"platform/core/Log.h\"\n"}},
         {Rule::UnusedDep}, "platform/ui/CMakeLists.txt", 3},
        {"a public dep passes its own public deps on",
         {{"menus/CMakeLists.txt", "holdout_library(holdout_menus SOURCES a.cpp DEPS holdout_render)\n"},
          {"menus/a.cpp", "#include \"platform/render/Mesh.h\"\n#include \"platform/core/Log.h\"\n"}},
         {}},
        {"a private link is not passed on",
         {{"platform/ui/CMakeLists.txt", "holdout_library(holdout_ui SOURCES Text.cpp)\n"
                                         "target_link_libraries(holdout_ui PRIVATE holdout_render)\n"},
          {"platform/ui/Text.cpp", "#include \"platform/render/Mesh.h\"\n"},
          {"menus/CMakeLists.txt", "holdout_library(holdout_menus SOURCES a.cpp DEPS holdout_ui)\n"},
          {"menus/a.cpp", "#include \"platform/ui/Text.h\"\n#include \"platform/render/Mesh.h\"\n"},
          {"platform/ui/Text.h", ""}},
         {Rule::MissingDep}, "menus/a.cpp", 2},
        {"two targets in one folder: a header belongs to the one listing its .cpp",
         {{"app/CMakeLists.txt", "holdout_library(holdout_app_lib SOURCES GameApp.cpp DEPS holdout_input)\n"},
          {"app/GameApp.cpp", "#include \"platform/input/Window.h\"\n"}},
         {Rule::MissingDep, Rule::UnusedDep}, "app/GameApp.cpp", 1},
        {"a subfolder with its own CMakeLists.txt is its own target",
         {{"content/CMakeLists.txt", "add_subdirectory(sounds)\n"
                                     "holdout_library(holdout_content SOURCES Town.cpp DEPS holdout_core)\n"},
          {"content/Town.cpp", "#include \"platform/core/Log.h\"\n#include \"content/sounds/GameSound.h\"\n"},
          {"content/sounds/CMakeLists.txt", "holdout_library(holdout_content_sounds SOURCES S.cpp DEPS holdout_core)\n"},
          {"content/sounds/GameSound.h", ""},
          {"content/sounds/S.cpp", "#include \"platform/core/Log.h\"\n"}},
         {Rule::MissingDep}, "content/Town.cpp", 2},
        {"an executable links what its main() includes",
         {{"app/CMakeLists.txt", "holdout_library(holdout_app_lib SOURCES GameApp.cpp DEPS holdout_window)\n"
                                 "add_executable(holdout main.cpp)\n"
                                 "target_link_libraries(holdout PRIVATE holdout_app_lib)\n"},
          {"app/GameApp.h", ""},
          {"app/GameApp.cpp", "#include \"app/GameApp.h\"\n#include \"platform/input/Window.h\"\n"},
          {"app/main.cpp", "#include \"app/GameApp.h\"\n"}},
         {}},
        {"a commented-out dep is no dep",
         {{"platform/ui/CMakeLists.txt", "holdout_library(holdout_ui SOURCES Text.cpp DEPS holdout_core) # holdout_input\n"},
          {"platform/ui/Text.cpp", "#include \"platform/core/Log.h\"\n#include \"platform/input/Input.h\"\n"}},
         {Rule::MissingDep}, "platform/ui/Text.cpp", 2},
    };
    for (const TargetCase& c : cases) {
        SourceTree tree = baseTree();
        // Assignment through the index overwrites a base file that has the same path, where insert
        // would keep the old text.
        for (const auto& [path, text] : c.extra) tree[path] = text;
        const std::vector<Fault> faults = checkTargets(tree);
        EXPECT_EQ(rulesOf(faults), c.expected) << c.name << "; found:\n" << allFaults(faults);
        // The second test protects faults[0] when the checker found nothing; the comparison above
        // has already failed the case by then.
        if (!c.expected.empty() && !faults.empty()) {
            EXPECT_EQ(faults[0].file, c.faultFile) << c.name;
            EXPECT_EQ(faults[0].line, c.faultLine) << c.name;
        }
    }
}

// ---- The real tree ----

namespace {

// An unset variable becomes an empty path, which SetUp can test for, because a path must not be
// built from a null pointer.
std::filesystem::path sourceDir() {
    const char* dir = std::getenv("HOLDOUT_SOURCE_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

// Returns the words between the variable's name and the next closing parenthesis, in file order,
// or an empty list when no such set() exists. For "set(HOLDOUT_ALL_AREAS core physics)" the
// opening text is 21 characters long and the parenthesis is at 34, so the 13 characters " core
// physics" are split into two names. Words are split on whitespace alone, so anything else written
// inside the list would be taken for an area.
std::vector<std::string> cmakeList(const std::string& text, const std::string& variable) {
    const std::string open = "set(" + variable;
    const auto start = text.find(open);
    if (start == std::string::npos) return {};
    const auto end = text.find(')', start);
    std::istringstream words(text.substr(start + open.size(), end - start - open.size()));
    std::vector<std::string> out;
    for (std::string w; words >> w;) out.push_back(w);
    return out;
}

} // namespace

// GoogleTest makes a new fixture object for each test, so the sources are read again every time
// and no test sees another's tree.
class RealTree : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the rules are not checked
        // against a tree that was never loaded.
        ASSERT_FALSE(sourceDir().empty()) << "HOLDOUT_SOURCE_DIR is not set";
        tree = loadSourceTree(sourceDir() / "src");
        // Looks for one file known to belong to the tree. A wrong directory would load as an empty
        // map, and both checkers would then report success without having checked anything.
        ASSERT_TRUE(tree.contains("platform/core/Engine.cpp")) << "no source tree at " << sourceDir();
    }
    // Filled by SetUp; its keys are relative to src/, without that prefix.
    SourceTree tree;
};

TEST_F(RealTree, IncludesKeepTheLayers) {
    const std::vector<Fault> faults = checkIncludes(tree);
    EXPECT_TRUE(faults.empty()) << allFaults(faults);
}

TEST_F(RealTree, TargetsNameWhatTheyUse) {
    const std::vector<Fault> faults = checkTargets(tree);
    EXPECT_TRUE(faults.empty()) << allFaults(faults);
}

// The vectors are compared element by element, so a swapped pair fails just as a missing area
// does. Adding or moving an area means changing kAreas and the CMake lists together.
TEST_F(RealTree, TheBuildWalksTheAreasInTheTablesOrder) {
    // Read directly because the top CMakeLists.txt lies outside src/ and so is not in the
    // fixture's tree. If it cannot be opened the text stays empty, both lists come back empty, and
    // the comparisons fail.
    std::ifstream in(sourceDir() / "CMakeLists.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> all, platform;
    for (const Area& a : kAreas) {
        // The string constructor that takes a string_view is explicit, so push_back would not
        // compile here.
        all.emplace_back(a.name);
        // Filters without reordering, so the platform list must follow the same relative order as
        // the full one.
        if (a.platform) platform.emplace_back(a.name);
    }
    EXPECT_EQ(cmakeList(text.str(), "HOLDOUT_ALL_AREAS"), all);
    EXPECT_EQ(cmakeList(text.str(), "HOLDOUT_PLATFORM_AREAS"), platform);
}
