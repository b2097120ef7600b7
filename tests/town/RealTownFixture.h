#pragma once
// The real town scene on a headless engine, loaded from a save as the menu or the shop would load
// it: an empty data directory per test, the source tree's assets, the game's sounds, a 1280 x 720
// screen, and a player's fingers on the HUD's widgets through input and the event system. Walking
// is moved by hand: the player is put into a zone and physics steps until the trigger fires.
#include "content/GameScenes.h"
#include "content/sounds/GameSounds.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Visual.h"
#include "platform/ui/WidgetRect.h"
#include "state/PlayerdataStream.h"
#include "state/SaveSystem.h"
#include "state/SceneIndex.h"
#include "state/nilaiplayer.h"
#include "state/storagefunction.h"
#include "town/Item.h"
#include "town/manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace holdout::test {

class RealTown : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("holdout-realtown-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Files::setDataDirectory(dir);
        log = std::make_unique<LogCapture>();
    }

    void TearDown() override {
        engine.reset();
        storagefunction::sgtstorage = {};
        for (const LogCapture::Line& line : log->lines())
            if (line.level == LogLevel::Warning) ADD_FAILURE() << "warning: " << line.text;
        log.reset();
        Log::setEnabled(true);
        resetNilaiPlayer();
        SaveSystem::closeFolder();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        Files::setDataDirectory({});
    }

    // A new game as the main menu starts it: the first-start values, no main weapon, not yet a
    // game to continue.
    static void newGame(NilaiPlayer& s) {
        s.weaponnow = 3;
        s.lanjutan = false;
    }
    // A game in its third day, being continued.
    static void continuedGame(NilaiPlayer& s) {
        s.lanjutan = true;
        s.jam = 1;
        s.daysurvive = 2;
        s.killcount = 21;
        s.point = 40;
        s.jumlahmedkit = 2;
        s.health = 70.f;
        s.weaponnow = 0;
        s.dapatrifle = true;
        s.jumlahpelururifle = 120;
    }

    // Writes the save as an earlier launch left it, then starts a launch that loads the town from it
    // and runs the town's first frame.
    void playFrom(const std::function<void(NilaiPlayer&)>& save) {
        engine.reset(); // an earlier launch of this test ends first
        storagefunction::sgtstorage = {};
        SaveSystem::closeFolder();
        resetNilaiPlayer();
        applyFirstStartDefaults(nilaiplayer);
        save(nilaiplayer);
        {
            Engine writer;
            writer.createObject("Storage").addComponent<storagefunction>().SavePlayer();
        }
        SaveSystem::closeFolder();
        resetNilaiPlayer();
        Random::seed(4242);
        engine = std::make_unique<Engine>();
        registerPlatformServices(*engine);
        engine->registerService<GameSounds>();
        input = &engine->service<Input>();
        input->setScreenSize(screen);
        registerGameScenes(*engine);
        if (onEngine) onEngine(*engine);
        engine->scenes().loadScene(kTownScene);
        ASSERT_EQ(scene(), kTownScene) << engine->scenes().lastLoadError();
        frames(1);
        item = Item::sgtitem.get();
        town = manager::sgtmanager.get();
        ASSERT_NE(item, nullptr);
        ASSERT_NE(town, nullptr);
    }

    void frames(int n) { engine->runFrames(n, kFrame); }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    int scene() const { return engine->scenes().activeSceneIndex(); }
    bool runUntilScene(int buildIndex, int limit = 600) {
        for (int i = 0; i < limit && scene() != buildIndex; ++i) frames(1);
        return scene() == buildIndex;
    }

    // An object of the running scene by name, shown or hidden.
    SceneObject* named(std::string_view name) const { return engine->findObjectAnywhere(name); }

    // Puts the player where the zone stands and lets physics report the entry.
    void walkInto(const SceneObject& zone) {
        named("Player")->transform().setPosition(zone.transform().position());
        frames(3);
    }
    void walkBackToTheBase() {
        named("Player")->transform().setPosition({-25.f, 0.f, -72.f});
        frames(3);
    }

    // Where a finger lands on a shown widget; fails when it is hidden or covered there.
    ::testing::AssertionResult spotOf(const SceneObject* widget, vec2& at) const {
        if (!widget) return ::testing::AssertionFailure() << "no widget";
        if (!widget->activeInTree()) return ::testing::AssertionFailure() << widget->name() << " is not shown";
        const Rect r = widget->getComponent<WidgetRect>()->screenRect();
        at = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        const Visual* hit = engine->service<UiSystem>().raycast(at);
        for (const SceneObject* o = hit ? &hit->object() : nullptr; o; o = o->parent())
            if (o == widget) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << widget->name() << " is covered by "
                                             << (hit ? hit->object().name() : "nothing");
    }
    // A finger held on a widget for `held` seconds of frames, then lifted.
    ::testing::AssertionResult hold(const SceneObject* widget, double held, int finger = 0) {
        vec2 at;
        if (::testing::AssertionResult r = spotOf(widget, at); !r) return r;
        input->touchDown(finger, at);
        frames(1);
        seconds(held);
        input->touchUp(finger, at);
        frames(1);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult tap(const SceneObject* widget, int finger = 0) { return hold(widget, 0.0, finger); }
    ::testing::AssertionResult tap(const ObjectRef& widget) { return tap(widget.get()); }

    static std::string textOf(const Ref<Text>& t) { return t.get() ? t->text() : "<none>"; }
    static std::string textOn(const ObjectRef& o) {
        const Text* t = o.get() ? o->getComponent<Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static bool shown(const ObjectRef& o) { return o.get() && o->activeInTree(); }
    static bool animBool(const SceneObject* o, const char* name) {
        const AnimationPlayer* a = o ? o->getComponent<AnimationPlayer>() : nullptr;
        return a && a->getBool(name);
    }

    // The boxes placed today.
    std::vector<SceneObject*> boxes() const {
        std::vector<SceneObject*> out;
        if (SceneObject* f = item->foldersupplypointbaru.get())
            for (SceneObject* c : f->children())
                if (!c->isDestroying()) out.push_back(c);
        return out;
    }
    SceneObject* boxNamed(std::string_view name) const {
        for (SceneObject* b : boxes())
            if (b->name() == name) return b;
        return nullptr;
    }

    std::filesystem::path savePath() const { return dir / std::string(SaveSystem::fileName); }
    std::vector<uint8_t> saveBytes() const {
        std::ifstream in(savePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::optional<playerdata> saved() const { return PlayerdataStream::read(saveBytes()); }

    vec2 screen{1280.f, 720.f};
    std::function<void(Engine&)> onEngine; // runs on each new engine before the town loads
    std::filesystem::path dir;
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<Engine> engine;
    Input* input = nullptr;
    Item* item = nullptr;
    manager* town = nullptr;
};

} // namespace holdout::test
