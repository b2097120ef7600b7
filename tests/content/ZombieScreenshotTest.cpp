// Zombies coming down a street of the real town, by day and by night, read back from a hidden
// window under a (virtual) display. Set HOLDOUT_SCREENSHOT_DIR to keep the frames as PNG files.
#include "content/sounds/GameSounds.h"
#include "content/GameScenes.h"
#include "content/PlayerRig.h"
#include "content/SceneTemplates.h"
#include "content/ZombieFigures.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/input/Window.h"
#include "platform/render/Atmosphere.h"
#include "platform/render/Renderer.h"
#include "platform/services/PlatformServices.h"
#include "state/storagefunction.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace holdout;

namespace {

// The share of pixels in a part of two frames (fractions of their size) that differ clearly.
float changedShare(const Texture2D& a, const Texture2D& b, float x0, float y0, float x1, float y1) {
    long changed = 0, n = 0;
    for (int y = static_cast<int>(y0 * a.height); y < static_cast<int>(y1 * a.height); ++y)
        for (int x = static_cast<int>(x0 * a.width); x < static_cast<int>(x1 * a.width); ++x, ++n) {
            // The same index reads both frames, so they must be equal in size. Each pixel takes
            // four bytes, of which the first three are compared and the fourth is left out.
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c]));
            // The three channel differences are summed, and the sum must exceed 60: 20 + 20 + 20
            // does not count, 21 + 20 + 20 does.
            changed += d > 60 ? 1 : 0;
        }
    // An area too small to hold a pixel gives 0 rather than a division by zero.
    return n ? static_cast<float>(changed) / static_cast<float>(n) : 0.f;
}

class ZombieScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // A skip here leaves out the test body, but TearDown still runs, with no renderer, engine
        // or directory set.
        if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run to see the zombies";
        // The process id keeps test processes running side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("holdout-zombie-shots-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Files::setDataDirectory(dir);
        const WindowOptions options = WindowOptions::offscreen(1280, 720);
        if (!window.open(options)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
        engine = std::make_unique<Engine>();
        registerPlatformServices(*engine);
        engine->registerService<GameSounds>();
        registerGameScenes(*engine);
        renderer = &engine->service<Renderer>();
        // Both callbacks reach the window through this fixture, so it has to stay open until the
        // renderer is detached.
        ASSERT_TRUE(renderer->attach({[this] { return window.drawableSize(); }, [this] { window.present(); }}))
            << renderer->error();
        engine->scenes().loadScene(kTownScene);
        ASSERT_EQ(engine->scenes().activeSceneIndex(), kTownScene) << engine->scenes().lastLoadError();
        engine->runFrames(1, 1.f / 60.f);
        if (SceneObject* notice = engine->findObject("Town Canvas")) notice->setActive(false);
    }
    void TearDown() override {
        // The engine owns the renderer, so it is detached while both the engine and the window
        // still exist; the window closes last.
        if (renderer) renderer->detach();
        engine.reset();
        window.close();
        // This state is global and outlives the engine, so it is put back for the next test.
        storagefunction::sgtstorage = {};
        Log::setEnabled(true);
        Files::setDataDirectory({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A missing name fails the test without ending it: the first root object is returned so that
    // the caller still has a valid reference.
    SceneObject& find(std::string_view name) {
        if (SceneObject* found = engine->findObjectAnywhere(name)) return *found;
        ADD_FAILURE() << "no " << name;
        return *engine->rootObjects().front();
    }
    void phase(bool night) {
        // Everything goes off before the chosen ones go on, so the result does not depend on the
        // phase before: day leaves only ssiang on, night smalam and senter.
        for (const char* name : {"ssiang", "ssore", "smalam", "smalampln", "asap", "senter", "cahayamalam"})
            find(name).setActive(false);
        for (const char* name : night ? std::vector<const char*>{"smalam", "senter"} : std::vector<const char*>{"ssiang"})
            find(name).setActive(true);
        Atmosphere& settings = engine->service<Atmosphere>();
        settings.skybox = skyMaterialOf(find(night ? "malam" : "siang"));
        settings.ambientLight = night ? Color::rgba8(0, 0, 0) : Color::rgba8(166, 166, 143);
        settings.fog = true;
        settings.fogColor = night ? Color::rgba8(0, 0, 0) : Color::rgba8(123, 123, 103);
        settings.fogDensity = night ? 0.01f : 0.03f;
    }
    Texture2D capture(const std::string& name) {
        // Lets the caller's changes reach the picture. It also moves the game on by 1/30 s between
        // one capture and the next.
        engine->runFrames(2, 1.f / 60.f);
        Texture2D image = renderer->captureFrame();
        if (const char* keep = std::getenv("HOLDOUT_SCREENSHOT_DIR")) {
            EXPECT_TRUE(writePng(std::string(keep) + "/zombies_" + name + ".png", image));
        }
        return image;
    }

    std::filesystem::path dir;
    Window window;
    std::unique_ptr<Engine> engine;
    // Borrowed from the engine; null until SetUp has got that far.
    Renderer* renderer = nullptr;
};

TEST_F(ZombieScreenshot, ZombiesComingDownTheStreetShowByDayAndByNight) {
    const ZombieTemplates kinds = makeZombieTemplates(*engine);
    // Paired by index with spots, whose size bounds the loop, so both lists need the same length.
    const SceneObject* order[] = {kinds.walker, kinds.runner, kinds.walker, kinds.mob, kinds.pln, kinds.walker};
    const vec3 spots[] = {{1.f, 0.f, -36.f}, {-1.5f, 0.f, -33.f}, {2.8f, 0.f, -30.f},
                          {-0.3f, 0.f, -27.f}, {1.6f, 0.f, -24.f}, {-2.5f, 0.f, -22.f}};
    std::vector<SceneObject*> zombies;
    for (size_t i = 0; i < std::size(spots); ++i) {
        // About facing the player, fanned out by 8 degrees each: 164 for the first, 180 for the
        // third, 204 for the last.
        SceneObject& z = engine->cloneObject(*order[i], spots[i], quatFromEuler({0.f, 180.f + 8.f * (float(i) - 2.f), 0.f}));
        z.getComponent<AnimationPlayer>()->setBool(i % 2 ? "run" : "walk", true);
        zombies.push_back(&z);
    }
    const PlayerRig rig = findPlayerRig(find("Player"));
    // Looking along +z from -44, which puts the zombies 8 to 22 units ahead.
    rig.player->transform().setPlacement({0.5f, 0.f, -44.f}, quatFromEuler({0.f, 0.f, 0.f}));
    rig.head->transform().setLocalAngles({4.f, 0.f, 0.f});
    engine->runFrames(20, 1.f / 60.f); // into their stride

    for (const bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        phase(night);
        const Texture2D with = capture(night ? "night" : "day");
        for (SceneObject* z : zombies) z->setActive(false);
        const Texture2D without = capture(night ? "night_empty" : "day_empty");
        // Back on before the next pass, or the night picture would have no zombies to compare.
        for (SceneObject* z : zombies) z->setActive(true);
        // They stand out of the street where they walk, in the middle of the view, night or day.
        EXPECT_GT(changedShare(with, without, 0.35f, 0.35f, 0.65f, 0.65f), 0.04f);
    }
}

} // namespace
