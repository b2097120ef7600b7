// Sound synthesis at start and the per-frame cost of many voices.
#include "content/sounds/GameSoundRecipes.h"
#include "content/sounds/GameSounds.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundListener.h"
#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/services/PlatformServices.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace holdout;

// Every clip of the game, as made once when the game starts (a few threads side by side).
// Its counters say what the clips hold: clip_bytes as kept (16-bit samples and each clip's
// loudness outline), float_bytes what the same samples would take as floats.
static void BM_SynthesizeAllGameSounds(benchmark::State& state) {
    double seconds = 0.0;
    size_t bytes = 0;
    size_t samples = 0;
    for (auto _ : state) {
        auto clips = GameSounds::synthesizeAll();
        seconds = 0.0;
        bytes = 0;
        samples = 0;
        for (const SoundClipPtr& c : clips) {
            seconds += c->lengthSeconds();
            bytes += c->storedBytes();
            samples += c->sampleCount();
        }
        benchmark::DoNotOptimize(clips);
    }
    state.counters["audio_seconds"] = seconds;
    state.counters["clip_bytes"] = static_cast<double>(bytes);
    state.counters["float_bytes"] = static_cast<double>(samples * sizeof(float));
}
BENCHMARK(BM_SynthesizeAllGameSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work on one thread: what it costs in all.
static void BM_SynthesizeAllGameSoundsOnOneThread(benchmark::State& state) {
    for (auto _ : state)
        for (const GameSound sound : kAllGameSounds) benchmark::DoNotOptimize(gameSoundRecipe(sound).synthesize("clip"));
}
BENCHMARK(BM_SynthesizeAllGameSoundsOnOneThread)->Unit(benchmark::kMillisecond);

// A frame of a town full of groaning zombies, without a sound device.
static void BM_FrameWithVoices(benchmark::State& state) {
    Engine engine;
    registerPlatformServices(engine, ServiceSelection::only({PlatformService::AudioSystem}));
    engine.createObject("camera").addComponent<SoundListener>();
    const SoundClipPtr groan = SoundClip::make("groan", 22050, std::vector<float>(22050 * 3, 0.1f));
    for (int i = 0; i < state.range(0); ++i) {
        SoundSource& s = engine.createObject("zombie").addComponent<SoundSource>();
        s.clip = groan;
        s.loop = true;
        s.spatial = true;
        s.transform().setPosition({static_cast<float>(i % 20), 0.f, static_cast<float>(i / 20)});
        s.play();
    }
    for (auto _ : state) engine.frame(1.f / 60.f);
}
BENCHMARK(BM_FrameWithVoices)->Arg(32)->Arg(300)->Unit(benchmark::kMicrosecond);
