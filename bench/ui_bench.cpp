// What the widget system costs per frame on a HUD like the town's: layout, raycasts for two
// fingers, and turning every widget and text into overlay quads.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace holdout;

namespace {

// Builds a canvas with 45 widgets on it: one stretched panel whose colour has zero alpha, 20
// icons, 15 texts, 3 sliders and 6 buttons. Changing any of these counts changes the load that the
// frame benchmark times, so older figures no longer compare.
void buildHud(Engine& engine) {
    SceneObject& canvas = createCanvas(engine, "hud", {1920.f, 1080.f}, 1.f);
    createImage(canvas, "paneltouch", RectLayout::stretch(), Color{1.f, 1.f, 1.f, 0.f});
    // Icons 60 wide are placed every 70 units, leaving gaps of 10; the last, i = 19, has an x
    // offset of -1350.
    for (int i = 0; i < 20; ++i)
        createImage(canvas, "icon" + std::to_string(i), RectLayout::at({1.f, 1.f}, {-20.f - 70.f * i, -20.f}, {60.f, 60.f}));
    for (int i = 0; i < 15; ++i)
        createText(canvas, "text" + std::to_string(i), RectLayout::at({0.f, 1.f}, {20.f, -100.f - 40.f * i}, {500.f, 40.f}),
                   "Zombie(s) killed today: " + std::to_string(i * 7) + " (" + std::to_string(i * 7) + " point)", 28.f,
                   TextAnchor::MiddleLeft);
    for (int i = 0; i < 3; ++i)
        createSlider(canvas, "bar" + std::to_string(i), RectLayout::at({0.5f, 0.f}, {0.f, 40.f + 50.f * i}, {600.f, 30.f}), false)
            .setMaxValue(100.f);
    // Buttons fill two rows of three, the column from i % 3 and the row from i / 3: i = 4 gives
    // column 1, row 1, so the offset is (-220, 220).
    for (int i = 0; i < 6; ++i)
        createButton(canvas, "button" + std::to_string(i), RectLayout::at({1.f, 0.f}, {-40.f - 180.f * (i % 3), 40.f + 180.f * (i / 3)}, {160.f, 160.f}),
                     "B" + std::to_string(i));
}

void BM_HudFrameWithTwoFingers(benchmark::State& state) {
    Engine engine;
    registerPlatformServices(engine, ServiceSelection::only({PlatformService::Input, PlatformService::ScreenOverlay,
                                                             PlatformService::FontLibrary, PlatformService::UiSystem,
                                                             PlatformService::PointerRouter}));
    Input& input = engine.service<Input>();
    input.setScreenSize({2400.f, 1080.f});
    buildHud(engine);
    input.touchDown(0, {300.f, 300.f});
    input.touchDown(1, {1800.f, 600.f});
    // This untimed frame runs with both touches already down, so the loop times held, moving
    // fingers rather than the first frame after the presses.
    engine.frame(1.f / 60.f);
    float t = 0.f;
    for (auto _ : state) {
        // Each pass shifts both fingers by 0.01, so after 1000 passes finger 0 is at x = 310 and
        // finger 1 at y = 590.
        t += 1.f;
        input.touchMove(0, {300.f + t * 0.01f, 300.f});
        input.touchMove(1, {1800.f, 600.f - t * 0.01f});
        engine.frame(1.f / 60.f);
        benchmark::DoNotOptimize(engine.service<ScreenOverlay>().draw().quads().data());
    }
    // Read once after the loop, so the counter is the quad count of the last frame, not a sum or
    // an average.
    state.counters["quads"] = static_cast<double>(engine.service<ScreenOverlay>().draw().quads().size());
}
BENCHMARK(BM_HudFrameWithTwoFingers)->Unit(benchmark::kMicrosecond);

void BM_WrappedTextLayout(benchmark::State& state) {
    Engine engine;
    registerPlatformServices(engine, ServiceSelection::only({PlatformService::FontLibrary}));
    Font* font = engine.service<FontLibrary>().font(false);
    // Leaves before the timing loop, because the layout call below dereferences the font.
    if (!font) {
        state.SkipWithError("no font");
        return;
    }
    const std::string text = "Try to keep the distance as far as possible before engaging attacks.";
    const TextStyle style{36.f, TextAnchor::MiddleCenter, true, 1.f};
    // Shared by all passes and cleared at the start of each; without the clear, quads from earlier
    // passes would pile up.
    Draw2D out;
    for (auto _ : state) {
        out.clear();
        font->layout(text, {0.f, 0.f, 600.f, 300.f}, style, {}, out);
        benchmark::DoNotOptimize(out.quads().data());
    }
}
BENCHMARK(BM_WrappedTextLayout)->Unit(benchmark::kMicrosecond);

} // namespace
