// What the town looks like in each phase of the day, read back from a hidden window under a
// (virtual) display. The phase looks are set here as the day's phase switch sets them (sky,
// ambient light, fog, the phase's scenery, the flashlight at night); the test looks down a street
// from the player's eyes. Set HOLDOUT_SCREENSHOT_DIR to keep the frames as PNG files.
#include "TownFixture.h"

#include "content/GameScenes.h"
#include "content/PlayerRig.h"
#include "content/SceneTemplates.h"
#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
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

enum class Phase { Morning, Afternoon, Night, LitNight };

struct PhaseLook {
    const char* name;
    const char* sky;
    Color ambient, fog;
    float fogDensity;
    std::vector<const char*> shown;
};

const PhaseLook& lookOf(Phase p) {
    static const PhaseLook looks[] = {
        {"morning", "siang", Color::rgba8(166, 166, 143), Color::rgba8(123, 123, 103), 0.03f, {"ssiang", "asap"}},
        {"afternoon", "sore", Color::rgba8(125, 111, 88), Color::rgba8(189, 159, 149), 0.01f, {"ssore"}},
        {"night", "malam", Color::rgba8(0, 0, 0), Color::rgba8(0, 0, 0), 0.01f, {"smalam", "senter"}},
        {"lit_night", "gelap", Color::rgba8(0, 0, 0), Color::rgba8(0, 0, 0), 0.01f,
         {"smalampln", "senter", "cahayamalam"}},
    };
    return looks[static_cast<int>(p)];
}

// Average brightness (0..255) of a part of the frame given in fractions of its size, top left origin.
float brightness(const Texture2D& image, float x0, float y0, float x1, float y1) {
    double sum = 0.0;
    long n = 0;
    for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height); ++y)
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width); ++x, ++n) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
            sum += (image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2]) / 3.0;
        }
    return n ? static_cast<float>(sum / static_cast<double>(n)) : 0.f;
}

class TownScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run to see the town";
        dir = std::filesystem::temp_directory_path() / ("holdout-town-shots-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Files::setDataDirectory(dir);
        const WindowOptions options = WindowOptions::offscreen(1280, 720);
        if (!window.open(options)) GTEST_SKIP() << "cannot open a GL ES 3.0 window: " << window.error();
        engine = std::make_unique<Engine>();
        registerPlatformServices(*engine);
        engine->service<Input>().setScreenSize(window.drawableSize());
        test::registerTownWorld(*engine);
        renderer = &engine->service<Renderer>();
        ASSERT_TRUE(renderer->attach({[this] { return window.drawableSize(); }, [this] { window.present(); }}))
            << renderer->error();
        engine->scenes().loadScene(kTownScene);
        ASSERT_EQ(engine->scenes().activeSceneIndex(), kTownScene) << engine->scenes().lastLoadError();
        engine->runFrames(1, 1.f / 60.f);
    }
    void TearDown() override {
        if (renderer) renderer->detach();
        engine.reset();
        window.close();
        storagefunction::sgtstorage = {};
        Log::setEnabled(true);
        Files::setDataDirectory({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    SceneObject& find(std::string_view name) {
        if (SceneObject* found = engine->findObjectAnywhere(name)) return *found;
        ADD_FAILURE() << "no " << name;
        return *engine->rootObjects().front();
    }

    void show(Phase p) {
        for (const char* name : {"ssiang", "ssore", "smalam", "smalampln", "asap", "senter", "cahayamalam"})
            find(name).setActive(false);
        const PhaseLook& look = lookOf(p);
        for (const char* name : look.shown) find(name).setActive(true);
        Atmosphere& settings = engine->service<Atmosphere>();
        settings.skybox = skyMaterialOf(find(look.sky));
        settings.ambientLight = look.ambient;
        settings.fog = true;
        settings.fogColor = look.fog;
        settings.fogDensity = look.fogDensity;
    }

    // From the player's eyes, `yaw` degrees from north, at a place in the town.
    void standAt(vec3 at, float yaw, float pitch = 4.f) {
        const PlayerRig rig = findPlayerRig(find("Player"));
        rig.player->transform().setPlacement(at, quatFromEuler(vec3(0.f, yaw, 0.f)));
        rig.head->transform().setLocalAngles({pitch, 0.f, 0.f});
    }

    Texture2D capture(const std::string& name) {
        engine->runFrames(2, 1.f / 60.f);
        Texture2D image = renderer->captureFrame();
        if (const char* keep = std::getenv("HOLDOUT_SCREENSHOT_DIR")) {
            EXPECT_TRUE(writePng(std::string(keep) + "/town_" + name + ".png", image));
        }
        return image;
    }

    std::filesystem::path dir;
    Window window;
    std::unique_ptr<Engine> engine;
    Renderer* renderer = nullptr;
};

TEST_F(TownScreenshot, EachPhaseOfTheDayHasItsOwnLookAndTheNightNeedsTheFlashlight) {
    // Down the middle street from the base's corner, lamps and houses on both sides.
    standAt({2.f, 0.f, -44.f}, 0.f);
    show(Phase::Morning);
    const Texture2D morning = capture("morning");
    show(Phase::Afternoon);
    const Texture2D afternoon = capture("afternoon");
    show(Phase::Night);
    const Texture2D night = capture("night");
    find("senter").setActive(false);
    const Texture2D dark = capture("night_without_flashlight");
    show(Phase::LitNight);
    const Texture2D lit = capture("lit_night");

    const float day = brightness(morning, 0.f, 0.f, 1.f, 1.f);
    EXPECT_GT(day, 90.f) << "a bright morning";
    EXPECT_GT(brightness(afternoon, 0.f, 0.f, 1.f, 1.f), 60.f);
    // The afternoon is warm: its sky's horizon glows orange.
    const size_t middle = (static_cast<size_t>(afternoon.height / 3) * static_cast<size_t>(afternoon.width) +
                           static_cast<size_t>(afternoon.width / 2)) * 4;
    EXPECT_GT(afternoon.rgba[middle], afternoon.rgba[middle + 2]) << "more red than blue";
    // The night is dark, all but where the flashlight points.
    EXPECT_LT(brightness(dark, 0.f, 0.f, 1.f, 1.f), 12.f) << "dark enough that the flashlight matters";
    const float beam = brightness(night, 0.35f, 0.45f, 0.65f, 0.95f);
    EXPECT_GT(beam, brightness(dark, 0.35f, 0.45f, 0.65f, 0.95f) + 15.f) << "the flashlight lights the street ahead";
    EXPECT_LT(brightness(night, 0.f, 0.f, 1.f, 1.f), day * 0.5f);
    // With the street lights back the street is lit beyond the flashlight's reach.
    EXPECT_GT(brightness(lit, 0.f, 0.f, 1.f, 1.f), brightness(night, 0.f, 0.f, 1.f, 1.f) + 3.f);
}

TEST_F(TownScreenshot, TheDayStartsInTheBaseFacingItsGate) {
    show(Phase::Morning);
    const Texture2D start = capture("start");
    EXPECT_GT(brightness(start, 0.f, 0.f, 1.f, 1.f), 80.f);
    // Looking back at the shed: its door is there, darker than the wall round it.
    const PlayerRig rig = findPlayerRig(find("Player"));
    standAt(rig.player->transform().position(), 180.f, 2.f);
    const Texture2D door = capture("base_door");
    EXPECT_LT(brightness(door, 0.46f, 0.4f, 0.54f, 0.6f), brightness(door, 0.2f, 0.4f, 0.35f, 0.6f));
}

} // namespace
