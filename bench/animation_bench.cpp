// Animation cost per frame: a crowd of jointed figures, each walking a looping clip on ten limbs
// and crossfading between walk and run every half second.
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Engine.h"
#include "platform/services/PlatformServices.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace holdout;

namespace {

// Times whole engine frames for a crowd whose players are all built from one shared graph. The
// clips address limbs by path and makeFigure builds the object tree those paths name, so a limb
// renamed or moved in one must change in the other. The benchmark then flips the "run" flag
// through each player, and that flag drives both transitions.
std::shared_ptr<AnimationGraph> figureController() {
    const char* limbs[] = {"Hips", "Hips/LegL", "Hips/LegR", "Hips/LegL/FootL", "Hips/LegR/FootR",
                           "Chest", "Chest/ArmL", "Chest/ArmR", "Chest/ArmL/HandL", "Chest/ArmR/HandR"};
    const auto cycle = [&](const char* name, float length, float swing) {
        auto clip = std::make_shared<AnimationClip>(name, length);
        // The first and last keys are equal, so the loop closes without a jump: with a swing of 30
        // a limb goes from -30 to 30 at half length and back to -30.
        for (const char* limb : limbs)
            clip->animateAngles(limb, {{0.f, vec3(-swing, 0.f, 0.f)}, {length / 2, vec3(swing, 0.f, 0.f)},
                                            {length, vec3(-swing, 0.f, 0.f)}},
                                     Interpolation::Smooth);
        clip->animatePosition("Hips", {{0.f, vec3(0.f, 1.f, 0.f)}, {length / 2, vec3(0.f, 1.1f, 0.f)},
                                       {length, vec3(0.f, 1.f, 0.f)}});
        clip->addEvent(length / 2, "step");
        return clip;
    };
    auto c = std::make_shared<AnimationGraph>();
    c->addBool("run");
    GraphLayer& base = c->addLayer("Base");
    base.addState("walk", cycle("walk", 1.f, 30.f), 1.f, true);
    base.addState("run", cycle("run", 0.6f, 50.f), 1.f, true);
    // The 0.25 s blend is half the 0.5 s between flips, so it can finish before the next one
    // starts.
    base.addTransition("walk", "run").when("run", GraphConditionMode::IsTrue).withDuration(0.25f);
    base.addTransition("run", "walk").when("run", GraphConditionMode::IsFalse).withDuration(0.25f);
    return c;
}

SceneObject& makeFigure(Engine& engine, const std::shared_ptr<AnimationGraph>& controller) {
    SceneObject& root = engine.createObject("Figure");
    // Paths start below the root, which carries the player: a foot under LegL under Hips is
    // "Hips/LegL/FootL".
    SceneObject& hips = engine.createObject("Hips", &root);
    SceneObject& chest = engine.createObject("Chest", &root);
    for (const char* side : {"L", "R"}) {
        SceneObject& leg = engine.createObject(std::string("Leg") + side, &hips);
        engine.createObject(std::string("Foot") + side, &leg);
        SceneObject& arm = engine.createObject(std::string("Arm") + side, &chest);
        engine.createObject(std::string("Hand") + side, &arm);
    }
    root.addComponent<AnimationPlayer>(controller);
    return root;
}

void BM_AnimateCrowd(benchmark::State& state) {
    Engine engine;
    registerPlatformServices(engine, ServiceSelection::only({PlatformService::AnimationSystem}));
    const auto controller = figureController();
    std::vector<AnimationPlayer*> animators;
    for (int i = 0; i < state.range(0); ++i)
        animators.push_back(makeFigure(engine, controller).getComponent<AnimationPlayer>());
    long frame = 0;
    for (auto _ : state) {
        // At 60 frames a second, 30 frames make half a second. The whole crowd flips in the same
        // frame, so about 15 of every 30 frames carry blends.
        if (++frame % 30 == 0)
            for (AnimationPlayer* a : animators) a->setBool("run", !a->getBool("run"));
        engine.frame(1.f / 60.f);
    }
    // Counts one item per figure per frame, so the rates for 20 and 100 figures compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimateCrowd)->Arg(20)->Arg(100);

} // namespace

BENCHMARK_MAIN();
