// The navigation mesh build of the largest towns a layout file may describe, on one core. Each
// has the largest ground the ranges allow, and spends the rest of a file's navigation budget the
// costliest ways there are: the largest buildings packed over the ground, the longest fences
// criss-crossing it, or more ground laid over the ground. The layouts go through the game's own
// reading and templates, as a file of the town would. The ranges and the budget are chosen so
// each stays under a second; "tiles", "polygons" and "recast_ms" say what was built.
#include "content/SceneTemplates.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scenedata/SceneData.h"
#include "platform/scenedata/TemplateLibrary.h"
#include "platform/services/PlatformServices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace holdout;

namespace {

std::string number(float v) { return std::to_string(v); }

enum Spending { BareGround, Buildings, Fences, MoreGround };

std::string entry(const std::string& body) { return ",\n  {" + body + "}"; }

// The largest ground, then what the budget leaves spent one way.
std::string largestTown(Spending spending) {
    const float span = 2.f * kWorldExtent;
    const std::string groundSize = "[" + number(span) + ", " + number(span) + "]";
    std::string text = "{\"objects\": [\n  {\"template\": \"ground\", \"size\": " + groundSize + "}";
    float left = kNavigationBudget - span * span;
    switch (spending) {
    case BareGround: break;
    case Buildings: {
        // Each is charged the box it holds at its worst turn (SceneTemplates.cpp).
        const float area = 2.f * kMostBuildingSize * kMostBuildingSize;
        const int count = static_cast<int>(left / area);
        const int perRow = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
        const float step = perRow > 1 ? (span - kMostBuildingSize) / static_cast<float>(perRow - 1) : 0.f;
        const std::string size = number(kMostBuildingSize);
        for (int i = 0; i < count; ++i) {
            const float x = -kWorldExtent + kMostBuildingSize * 0.5f + step * static_cast<float>(i % perRow);
            const float z = -kWorldExtent + kMostBuildingSize * 0.5f + step * static_cast<float>(i / perRow);
            text += entry("\"template\": \"house\", \"position\": [" + number(x) + ", 0, " + number(z) +
                          "], \"yaw\": " + number(static_cast<float>(i * 7 % 90)) + ", \"size\": [" + size + ", " +
                          size + ", " + size + "]");
        }
        break;
    }
    case Fences: {
        // Across the whole ground, along the axes and a little off them, the costliest first.
        for (int i = 0; left > 0.f && i < 2000; ++i) {
            const float a = static_cast<float>(i % 8) * 0.02f + static_cast<float>(i / 8) * 1.5708f;
            const vec2 from = vec2(std::cos(a), std::sin(a)) * kWorldExtent;
            // Charged the box its ends span and its length (SceneTemplates.cpp).
            const float cost = std::abs(4.f * from.x * from.y) + glm::length(2.f * from);
            if (cost > left) break;
            left -= cost;
            text += entry("\"template\": \"fence\", \"from\": [" + number(from.x) + ", 0, " + number(from.y) +
                          "], \"to\": [" + number(-from.x) + ", 0, " + number(-from.y) + "], \"height\": 10");
        }
        break;
    }
    case MoreGround:
        for (; left >= span * span; left -= span * span)
            text += entry("\"template\": \"ground\", \"position\": [0, 0.5, 0], \"size\": " + groundSize);
        break;
    }
    return text + "\n]}";
}

void BM_NavMeshBuildLargestTown(benchmark::State& state) {
    const SceneData::Result layout =
        SceneData::parse(largestTown(static_cast<Spending>(state.range(0))), "largest.json", *gameTemplates());
    if (!layout.ok()) {
        state.SkipWithError(layout.error.message().c_str());
        return;
    }
    Engine engine;
    registerPlatformServices(engine, ServiceSelection::only({PlatformService::Atmosphere, PlatformService::PhysicsWorld,
                                                             PlatformService::NavigationWorld}));
    layout.data->build(engine);
    NavigationWorld& world = engine.service<NavigationWorld>();
    NavMeshSettings settings = world.settings();
    settings.buildThreads = 1; // one core, as the ranges promise
    world.setSettings(settings);
    for (auto _ : state) world.build();
    const NavigationWorld::Stats s = world.stats();
    state.counters["tiles"] = s.tiles;
    state.counters["polygons"] = s.polygons;
    state.counters["recast_ms"] = s.buildMilliseconds;
}
BENCHMARK(BM_NavMeshBuildLargestTown)
    ->Arg(BareGround)
    ->Arg(Buildings)
    ->Arg(Fences)
    ->Arg(MoreGround)
    ->ArgName("spending")
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
