#include "app/HeapTrim.h"

#include "platform/core/Engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace holdout {
namespace {

// Frames into a scene: right after it was built (before its first draw), after its first draws
// (what building and the first frames left goes before the frames that follow touch fresh
// pages), and once its set-ups and uploads are over.
constexpr long kAfterBuild = 1;
constexpr long kAfterFirstFrames = 3;
constexpr long kAfterSceneStart = 30;
constexpr long kEvery = 3600;         // frames: a minute at 60 a second

void trimNow() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

void HeapTrim::keepLargeBlocksApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024); // the library's starting value, now kept
#endif
}

void HeapTrim::afterFrame(Engine& engine) {
    const int scene = engine.scenes().activeSceneIndex();
    if (scene != scene_) {
        scene_ = scene;
        framesInScene_ = 0;
    }
    ++framesInScene_;
    ++frames_;
    const bool early = framesInScene_ == kAfterBuild || framesInScene_ == kAfterFirstFrames || framesInScene_ == kAfterSceneStart;
    if (early || frames_ % kEvery == 0) trimNow();
}

} // namespace holdout
