// The scripted player stops with code 2 and says why when the game shows a fault: each case is the
// real main menu with one fault put into it, so the bot meets it within its first frames (or, for
// a menu it cannot leave, once it has waited long enough).
#include "app/ScriptedPlayer.h"
#include "content/GameScenes.h"
#include "content/SceneBuilders.h"
#include "content/sounds/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/ReferenceList.h"
#include "platform/core/SceneObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "state/SaveSystem.h"
#include "state/SceneIndex.h"
#include "state/nilaiplayer.h"
#include "state/storagefunction.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace holdout {
namespace {

// A component whose scene forgot to give it the object it needs.
struct NeedsADoor : ComponentOf<NeedsADoor> {
    // The test adds this component without setting the reference, and declaring it as required is
    // what lets the check of the scene report it.
    ObjectRef door;
    void declareReferences(ReferenceList& refs) const override { refs.require("door", door); }
};

// A case spoils either the built menu or the data folder. The hook it does not use is null and is
// tested before the call, since calling an empty std::function throws.
struct FaultCase {
    const char* name;
    std::function<void(Engine&)> spoil;            // runs after the menu is built
    std::function<void(const std::filesystem::path&)> spoilData; // runs on the data folder first
    const char* says;                              // a piece of the fault line
};

// The stream was written through the same handle, so its position stands at the end; without the
// rewind nothing would be read back. The rewind is also what C requires between writing to a
// stream and reading from it.
std::string readAll(std::FILE* f) {
    std::string out;
    std::rewind(f);
    char buffer[512];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, n);
    return out;
}

TEST(BotFaults, EndTheRunWithCodeTwoAndALineSayingWhat) {
    const FaultCase cases[] = {
        {"a reference left unset",
         [](Engine& e) { e.createObject("Door Keeper").addComponent<NeedsADoor>(); }, nullptr,
         "unset references in the main menu"},
        {"a button bound to an operation nobody answers",
         [](Engine& e) {
             // The target object exists but the operation name does not, so the binding can only
             // be found bad by looking the operation up. No click is needed for the fault to show.
             if (auto* b = e.findObjectAnywhere("Privacy Policy")->getComponent<Button>())
                 b->onClick.add(*e.findObjectAnywhere("Main Menu"), "nosuchoperation");
         },
         nullptr, "bad control bindings in the main menu"},
        {"a save that cannot be written", nullptr,
         [](const std::filesystem::path& dir) { std::filesystem::create_directories(dir / SaveSystem::fileName); },
         "a save failed"},
        {"a menu without its New Game button",
         [](Engine& e) { e.findObjectAnywhere("New Game")->setActive(false); }, nullptr,
         "stuck on the main menu"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The name holds only the process id, so all cases share one folder, and each must start
        // by clearing what the one before may have left.
        const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                          ("holdout-botfault-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The folder is spoiled before the engine and the scenes exist, so the fault is already
        // there when the game first turns to its save.
        if (c.spoilData) c.spoilData(dir);
        Files::setDataDirectory(dir);
        // The player state outlives an Engine, so it is reset before the run and again after it.
        // The fixed seed makes a failing case repeatable.
        resetNilaiPlayer();
        Random::seed(1);
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_TRUE(out && err);
        {
            // The inner block ends the bot and then the engine before the streams they were given
            // are read and closed below.
            Engine engine;
            registerPlatformServices(engine);
            engine.registerService<GameSounds>();
            registerGameScenes(engine);
            const auto spoil = c.spoil;
            // Registered after the game's own scenes under the main menu's index, so that loading
            // the menu runs this builder: the real menu first, then the fault on top. The lambda
            // keeps its own copy of the hook.
            engine.scenes().registerScene(kMainMenuScene, {"Main Menu", [spoil](Engine& e) {
                                                                buildMainMenuScene(e);
                                                                if (spoil) spoil(e);
                                                            }});
            engine.scenes().loadScene(kMainMenuScene);
            ScriptedPlayer bot(engine, 1, out, err);
            // At 60 frames a second this allows 3,600 frames, one minute of game time. The limit
            // keeps a bot that never stops from hanging the test; the finished() check then fails
            // instead.
            for (int frame = 0; frame < 60 * 60 && !bot.finished(); ++frame) {
                bot.beforeFrame();
                engine.frame(1.f / 60.f);
                bot.afterFrame();
            }
            EXPECT_TRUE(bot.finished());
            EXPECT_EQ(bot.exitCode(), 2);
            EXPECT_TRUE(bot.dayLines().empty());
        }
        const std::string said = readAll(err);
        EXPECT_NE(said.find(std::string("bot: fault: ") + c.says), std::string::npos) << said;
        EXPECT_EQ(readAll(out), "") << "no day was played";
        std::fclose(out);
        std::fclose(err);
        // These are process-wide and would leak into later tests. The save folder is closed and
        // the data directory unset before the folder itself is removed.
        storagefunction::sgtstorage = {};
        SaveSystem::closeFolder();
        Log::setEnabled(true);
        resetNilaiPlayer();
        Files::setDataDirectory({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
}

} // namespace
} // namespace holdout
