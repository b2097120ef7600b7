#include "app/HeapTrim.h"

#include "platform/core/Engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace holdout {
namespace {

constexpr long kAfterSceneStart = 30; // frames: the scene's first uploads and set-ups are over
constexpr long kEvery = 3600;         // frames: a minute at 60 a second

void trimNow() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

void HeapTrim::afterFrame(Engine& engine) {
    const int scene = engine.scenes().activeSceneIndex();
    if (scene != scene_) {
        scene_ = scene;
        framesInScene_ = 0;
    }
    ++framesInScene_;
    ++frames_;
    if (framesInScene_ == kAfterSceneStart || frames_ % kEvery == 0) trimNow();
}

} // namespace holdout
