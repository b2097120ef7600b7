#include "app/GameApp.h"

#include "app/FrameRateLog.h"
#include "app/FullscreenSetting.h"
#include "app/HeapTrim.h"
#include "app/LaunchChecks.h"
#include "app/ScriptedPlayer.h"
#include "app/StopSignals.h"

#include "content/GameScenes.h"
#include "content/sounds/GameSounds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/ExitRequest.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/input/Window.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/render/Renderer.h"
#include "platform/scenedata/AssetFolder.h"
#include "platform/services/PlatformServices.h"
#include "settings/GameSettings.h"
#include "state/DeveloperKeys.h"
#include "state/SaveSystem.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace holdout {
namespace {

constexpr float kFixedFrame = 1.f / 60.f;

// A scripted player plays when --bot asks for one: it sees each frame and moves its fingers
// before the next. It always runs with the fixed frame time, so one seed plays the same days.
std::unique_ptr<ScriptedPlayer> makeBot(Engine& engine, const CommandLine& options) {
    if (!options.botDays) return nullptr;
    return std::make_unique<ScriptedPlayer>(engine, *options.botDays, stdout, stderr,
                                            options.botSoak ? ScriptedPlayer::AfterDeath::NewGame
                                                            : ScriptedPlayer::AfterDeath::Stop);
}

// A bot stopped before its days were done (a signal, the window closed) did not finish its job;
// one stopped by --frames did what it was asked unless a fault came first.
int botExitCode(const ScriptedPlayer& bot, bool frameLimitReached) {
    if (bot.finished()) return bot.exitCode();
    if (frameLimitReached) return 0;
    std::fprintf(stderr, "bot: stopped before its days were done\n");
    return 2;
}

// The bot's save goes to a folder of its own unless --data-dir names one, so a scripted game
// never overwrites a person's. The folder is made fresh (mkdtemp, no name from outside) and
// removed at the end.
class BotDataFolder {
public:
    explicit BotDataFolder(const CommandLine& options) {
        if (!options.botDays || options.dataDir) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "holdout-bot-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BotDataFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    BotDataFolder(const BotDataFolder&) = delete;
    BotDataFolder& operator=(const BotDataFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A headless run keeps the whole world and logic and leaves out the window, the renderer and
// the sound device. With a frame count it runs as fast as it can with a fixed frame time, so
// runs repeat exactly; without one it keeps real time until it is stopped.
// A scene that fails to load ends the run with code 2 (the scene manager has printed why).
int runHeadless(Engine& engine, const CommandLine& options) {
    constexpr float kFrame = kFixedFrame;
    const auto failed = [&engine] { return !engine.scenes().lastLoadError().empty(); };
    const auto leaving = [&engine] { return StopSignals::stopRequested() || engine.service<ExitRequest>().asked(); };
    if (const std::unique_ptr<ScriptedPlayer> bot = makeBot(engine, options)) {
        long frame = 0;
        HeapTrim trim;
        for (; !leaving() && !bot->finished() && (!options.frames || frame < *options.frames); ++frame) {
            bot->beforeFrame();
            engine.frame(kFrame);
            bot->afterFrame();
            trim.afterFrame(engine);
        }
        return botExitCode(*bot, options.frames && frame >= *options.frames);
    }
    if (options.frames) {
        for (long i = 0; i < *options.frames && !leaving(); ++i) {
            engine.frame(kFrame);
            if (failed()) return 2;
        }
        return 0;
    }
    auto next = std::chrono::steady_clock::now();
    while (!leaving()) {
        engine.frame(kFrame);
        if (failed()) return 2;
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    return 0;
}

// A window with the renderer. A frame count (and so a screenshot) runs with a fixed frame time,
// so the picture is the same every time; otherwise the loop follows real time.
int runWindowed(Engine& engine, const CommandLine& options) {
    Window window;
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    GameSettings& settings = engine.service<GameSettings>();
    wo.fullscreen = settings.on("fullscreen");
    wo.iconFile = engine.service<AssetFolder>().file("icon.png").path.string();
    wo.needsDisplay = true; // a window no one can see is no way to play
    if (!window.open(wo)) {
        std::fprintf(stderr, "holdout: cannot open a window: %s\n(--headless runs the game without one)\n",
                     window.error().c_str());
        return 2;
    }
    Input& input = engine.service<Input>();
    Renderer& renderer = engine.service<Renderer>();
    if (!renderer.attach({[&window] { return window.drawableSize(); }, [&window] { window.present(); }})) {
        std::fprintf(stderr, "holdout: cannot draw: %s\n", renderer.error().c_str());
        return 1;
    }
    // A machine without a sound device plays on silently with the same timing.
    engine.service<AudioSystem>().openDevice();
    const long frameLimit = options.frames ? *options.frames : (options.screenshot ? 1 : -1);
    const std::unique_ptr<ScriptedPlayer> bot = makeBot(engine, options);
    auto last = std::chrono::steady_clock::now();
    int code = 0;
    long frame = 0;
    const ExitRequest& exitRequest = engine.service<ExitRequest>();
    FullscreenSetting fullscreen;
    FrameRateLog frameRate; // a scripted day says how fast it was drawn
    HeapTrim trim;
    for (; !StopSignals::stopRequested() && !exitRequest.asked() && (frameLimit < 0 || frame < frameLimit); ++frame) {
        if (!window.pumpEvents(input)) break;
        fullscreen.follow(window, settings);
        const auto now = std::chrono::steady_clock::now();
        const float real = std::chrono::duration<float>(now - last).count();
        last = now;
        if (bot && frame > 0) frameRate.add(real);
        if (bot) bot->beforeFrame();
        engine.frame(frameLimit > 0 || bot ? kFixedFrame : real);
        trim.afterFrame(engine);
        if (bot) {
            bot->afterFrame();
            if (bot->finished()) {
                ++frame;
                break;
            }
        }
        // The game says when it wants the mouse held (playing with mouse look); the window does it.
        if (input.mouseCaptured() != window.relativeMouse()) window.setRelativeMouse(input.mouseCaptured());
    }
    if (options.screenshot && !renderer.saveScreenshot(*options.screenshot)) {
        std::fprintf(stderr, "holdout: cannot write the screenshot %s\n", options.screenshot->c_str());
        code = 1;
    }
    if (bot) std::fprintf(stderr, "bot: %s\n", frameRate.summary().c_str());
    renderer.detach();
    engine.service<AudioSystem>().closeDevice();
    window.close();
    if (bot) return code != 0 ? code : botExitCode(*bot, frameLimit > 0 && frame >= frameLimit);
    return code;
}

} // namespace

int runGame(const CommandLine& options) {
    HeapTrim::keepLargeBlocksApart();
    const StopSignals signals;
    const BotDataFolder botFolder(options);
    if (options.dataDir) Files::setDataDirectory(*options.dataDir);
    else if (!botFolder.path().empty()) Files::setDataDirectory(botFolder.path());
    if (const std::optional<std::string> problem = dataFolderProblem(Files::dataDirectoryPath())) {
        std::fprintf(stderr, "holdout: %s\n", problem->c_str());
        return 2;
    }
    if (options.seed) Random::seed(*options.seed);
    if (options.saveJournal) {
        std::error_code ec;
        std::filesystem::create_directories(*options.saveJournal, ec);
        if (ec) {
            std::fprintf(stderr, "holdout: cannot make the save journal %s: %s\n", options.saveJournal->c_str(),
                         ec.message().c_str());
            return 2;
        }
        SaveSystem::keepJournal(*options.saveJournal);
    }

    Engine engine;
    // The platform's services in their fixed order, then the game's own.
    registerPlatformServices(engine);
    if (options.safeArea) {
        const std::vector<int>& a = *options.safeArea;
        engine.service<Input>().setSafeArea({float(a[0]), float(a[1]), float(a[2]), float(a[3])});
    }
    engine.registerService<GameSounds>();
    // The player's settings, read before the first scene so its first frame already follows them.
    GameSettings& playerSettings = engine.registerService<GameSettings>();
    playerSettings.load();
    for (const auto& [key, value] : options.settings) playerSettings.override(key, value);
    if (options.fullscreen) playerSettings.override("fullscreen", 1.f);
    // Off unless asked for: the keys change saved values and time itself.
    engine.registerService<DeveloperKeys>(options.developer);
    engine.registerService<ExitRequest>(); // the main menu's Quit
    if (options.botDays) {
        // A mesh built on a worker arrives when the worker is done; the bot's runs must repeat.
        NavMeshSettings settings = engine.service<NavigationWorld>().settings();
        settings.buildOnWorker = false;
        engine.service<NavigationWorld>().setSettings(settings);
    }
    if (options.assetsDir) {
        engine.service<AssetFolder>().setDirectory(*options.assetsDir);
        if (const AssetFolder::Found found = engine.service<AssetFolder>().directory(); found.path.empty()) {
            std::fprintf(stderr, "holdout: %s\n", found.error.c_str());
            return 2;
        }
    }
    registerGameScenes(engine);
    if (!engine.scenes().hasScene(options.scene)) {
        std::fprintf(stderr, "holdout: there is no scene %d (0 menu, 1 town, 2 shop, 3 sample)\n", options.scene);
        return 2;
    }
    // Without a first scene there is nothing to run; the scene manager has printed why.
    engine.scenes().loadScene(options.scene);
    if (engine.scenes().activeSceneIndex() < 0) return 2;
    return options.headless ? runHeadless(engine, options) : runWindowed(engine, options);
}

} // namespace holdout
