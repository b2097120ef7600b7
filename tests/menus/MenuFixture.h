#pragma once
// The game's real scenes on a headless engine, an empty data directory per test, and a player's
// finger: taps land on a widget's screen rectangle and go through input and the event system.
#include "content/GameScenes.h"
#include "content/sounds/GameSounds.h"
#include "state/SceneIndex.h"
#include "menus/LoadingScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Visual.h"
#include "platform/ui/WidgetRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/PlayerdataStream.h"
#include "state/SaveSystem.h"
#include "state/nilaiplayer.h"
#include "state/storagefunction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace holdout::test {

inline constexpr float kFrame = 1.f / 60.f;

// Whether the text is one of the loading screen's five tips.
inline bool isTip(const std::string& text) {
    for (int i = 1; i <= 5; ++i)
        if (text == loadingscreen::tip(i)) return true;
    return false;
}

// Records the loading bar at the end of every frame (after the timed routines), including the
// frame whose end replaces the scene, which no test can see from outside.
struct BarWatch : ComponentOf<BarWatch> {
    struct Sample {
        double time; // game time of the frame
        float value;
        float filled; // share of the bar's width the fill covers on screen
    };
    Ref<Slider> bar;
    std::vector<Sample>* samples = nullptr;

    void onLateTick() override {
        Slider* s = bar.get();
        if (!s || !samples) return;
        const WidgetRect* fill = s->fill();
        const WidgetRect* whole = s->object().getComponent<WidgetRect>();
        const float filled = fill && whole ? fill->screenRect().width / whole->screenRect().width : -1.f;
        samples->push_back({engine().time().time(), s->value(), filled});
    }
};

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("holdout-menus-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Files::setDataDirectory(dir);
        log = std::make_unique<LogCapture>();
        newLaunch();
    }

    void TearDown() override {
        closeEngine();
        // A widget bound to an operation nobody answers, a failed save...: the scenes warn.
        for (const LogCapture::Line& line : log->lines())
            if (line.level == LogLevel::Warning) ADD_FAILURE() << "warning: " << line.text;
        log.reset();
        // The menu switches the logger off for the rest of a launch; the next test is a new one.
        Log::setEnabled(true);
        resetNilaiPlayer();
        SaveSystem::closeFolder();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        Files::setDataDirectory({});
    }

    // A new start of the program: the process-wide state as at start, a fresh engine.
    void newLaunch() {
        closeEngine();
        resetNilaiPlayer();
        SaveSystem::closeFolder(); // the last launch let go of the save folder when it ended
        Log::setEnabled(true); // the menu of the last launch switched it off
        Random::seed(20240611);
        openEngine();
    }

    void openEngine(vec2 screen = {1280.f, 720.f}) {
        engine = std::make_unique<Engine>();
        registerPlatformServices(*engine);
        engine->registerService<GameSounds>();
        input = &engine->service<Input>();
        input->setScreenSize(screen);
        registerGameScenes(*engine);
    }

    void closeEngine() {
        engine.reset();
        input = nullptr;
        storagefunction::sgtstorage = {};
    }

    // Loads a scene outside a frame (at once); its first-frame set-ups run in the next frame.
    void load(int buildIndex) { engine->scenes().loadScene(buildIndex); }
    void start(int buildIndex) {
        load(buildIndex);
        frames(1);
    }
    void frames(int n) { engine->runFrames(n, kFrame); }
    int scene() const { return engine->scenes().activeSceneIndex(); }

    // Frames until the scene changes to `buildIndex`; false after `limit` frames.
    bool runUntilScene(int buildIndex, int limit = 300) {
        for (int i = 0; i < limit && scene() != buildIndex; ++i) frames(1);
        return scene() == buildIndex;
    }

    // An object by path from a root object, shown or not: "Shop Canvas/RIFLE/Owned".
    SceneObject* find(std::string_view path) const {
        const size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (SceneObject* root : engine->rootObjects()) {
            if (root->name() != rootName) continue;
            if (slash == std::string_view::npos) return root;
            if (SceneObject* child = root->findChild(path.substr(slash + 1))) return child;
        }
        return nullptr;
    }
    SceneObject& at(std::string_view path) const {
        SceneObject* o = find(path);
        if (!o) throw std::runtime_error("no object " + std::string(path));
        return *o;
    }
    bool shown(std::string_view path) const {
        const SceneObject* o = find(path);
        return o && o->activeInTree();
    }
    std::string textOf(std::string_view path) const {
        const SceneObject* o = find(path);
        const Text* t = o ? o->findInSubtree<Text>() : nullptr;
        return t ? t->text() : std::string("<no text at ") + std::string(path) + ">";
    }

    // The centre of a widget on the screen (pixels, origin bottom left).
    static vec2 centreOf(const SceneObject& widget) {
        const Rect r = widget.getComponent<WidgetRect>()->screenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    // A finger pressed and lifted on the centre of a shown widget, one frame each. Fails when the
    // widget is hidden or something else lies on top of it there.
    ::testing::AssertionResult tap(std::string_view path, int finger = 0) {
        SceneObject* widget = find(path);
        if (!widget) return ::testing::AssertionFailure() << "no widget " << path;
        if (!widget->activeInTree()) return ::testing::AssertionFailure() << path << " is not shown";
        const vec2 p = centreOf(*widget);
        const Visual* hit = engine->service<UiSystem>().raycast(p);
        bool onIt = false;
        for (const SceneObject* o = hit ? &hit->object() : nullptr; o && !onIt; o = o->parent()) onIt = o == widget;
        if (!onIt)
            return ::testing::AssertionFailure() << path << " is covered by " << (hit ? hit->object().name() : "nothing");
        input->touchDown(finger, p);
        frames(1);
        input->touchUp(finger, p);
        frames(1);
        return ::testing::AssertionSuccess();
    }

    // The save file.
    std::filesystem::path savePath() const { return dir / std::string(SaveSystem::fileName); }
    bool saveExists() const { return std::filesystem::exists(savePath()); }
    std::vector<uint8_t> saveBytes() const {
        std::ifstream in(savePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void writeSaveBytes(const std::vector<uint8_t>& bytes) const {
        std::ofstream out(savePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::optional<playerdata> readSave() const { return PlayerdataStream::read(saveBytes()); }

    // A save left by an earlier launch: the first-start values changed by `change`, written by
    // the storage bridge, then a new launch that has not read it yet.
    void writeEarlierSave(const std::function<void(NilaiPlayer&)>& change) {
        closeEngine();
        resetNilaiPlayer();
        applyFirstStartDefaults(nilaiplayer);
        change(nilaiplayer);
        {
            Engine writer;
            writer.createObject("Storage").addComponent<storagefunction>().SavePlayer();
        }
        newLaunch();
    }

    std::filesystem::path dir;
    std::unique_ptr<LogCapture> log; // also keeps the test output quiet
    std::unique_ptr<Engine> engine;
    Input* input = nullptr;
};

} // namespace holdout::test
