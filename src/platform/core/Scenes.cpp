/*
 * Keeps the scene table and swaps the running scene for another. A direct load waits in pending_
 * during a frame, an asynchronous one queues in loads_, and endOfFrame moves both forward. Either
 * way prepare must succeed before activate tears down the old scene.
 */
#include "platform/core/Scenes.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace holdout {

void SceneLoader::registerScene(int buildIndex, SceneDefinition definition) {
    if (buildIndex < 0) return;
    // Registering index 3 first makes four slots; 0 to 2 have no build function, so hasScene
    // denies them until they are filled.
    if (static_cast<size_t>(buildIndex) >= scenes_.size()) scenes_.resize(static_cast<size_t>(buildIndex) + 1);
    scenes_[static_cast<size_t>(buildIndex)] = std::move(definition);
}

bool SceneLoader::hasScene(int buildIndex) const {
    return buildIndex >= 0 && static_cast<size_t>(buildIndex) < scenes_.size() &&
           static_cast<bool>(scenes_[static_cast<size_t>(buildIndex)].build);
}

const std::string& SceneLoader::activeSceneName() const {
    static const std::string none;
    return hasScene(active_) ? scenes_[static_cast<size_t>(active_)].name : none;
}

void SceneLoader::loadScene(int buildIndex) {
    if (!hasScene(buildIndex)) {
        Log::warning("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    if (engine_.inFrame())
        pending_ = buildIndex;
    else if (prepare(buildIndex))
        activate(buildIndex);
}

std::shared_ptr<LoadOperation> SceneLoader::loadSceneAsync(int buildIndex) {
    auto op = std::make_shared<LoadOperation>();
    op->buildIndex_ = buildIndex;
    if (!hasScene(buildIndex)) {
        Log::warning("no scene with build index " + std::to_string(buildIndex));
        // Already done, so a routine waiting on it is not held up.
        op->done_ = true;
        op->progress_ = 1.f;
        return op;
    }
    loads_.push_back(op);
    return op;
}

void SceneLoader::endOfFrame() {
    if (pending_ >= 0) {
        // Cleared before the switch, so an index stored during it is kept for a later call. Queued
        // asynchronous loads do not advance in this call.
        const int index = std::exchange(pending_, -1);
        if (prepare(index)) activate(index);
        return;
    }
    if (loads_.empty()) return;
    // One load at a time, in the order asked. Loading takes two frames to reach the gate.
    auto& op = loads_.front();
    if (!op->prepared_) {
        op->prepared_ = true;
        if (!prepare(op->buildIndex_)) {
            op->error_ = lastLoadError_;
            op->done_ = true;
            loads_.erase(loads_.begin());
            return;
        }
    }
    // Progress goes 0, 0.45, 0.9 over two calls, so activation comes in the third at the earliest.
    if (op->progress_ < 0.9f) {
        op->progress_ = std::min(0.9f, op->progress_ + 0.45f);
        return;
    }
    // A load held here stays at the front and holds back those queued behind it.
    if (!op->allow_) return;
    // op refers into loads_, so this copy keeps the operation alive past the erase. It is marked
    // done after activate, when the new scene stands.
    auto ready = op;
    loads_.erase(loads_.begin());
    activate(ready->buildIndex_);
    ready->progress_ = 1.f;
    ready->done_ = true;
}

// Expects an index that hasScene accepted; both load functions check it before storing or passing
// it on.
bool SceneLoader::prepare(int buildIndex) {
    const SceneDefinition& scene = scenes_[static_cast<size_t>(buildIndex)];
    if (!scene.prepare) return true;
    std::string error = scene.prepare(engine_);
    if (error.empty()) return true;
    // Straight to stderr: the menu switches the logger off, and this must still be seen.
    std::fprintf(stderr, "could not load the scene \"%s\": %s\n", scene.name.c_str(), error.c_str());
    lastLoadError_ = std::move(error);
    return false;
}

void SceneLoader::activate(int buildIndex) {
    engine_.destroyAllSceneObjects();
    engine_.notifySceneUnloaded();
    // Set before the build, so code run by it already sees the new scene as the active one.
    active_ = buildIndex;
    engine_.beginSceneBuild();
    scenes_[static_cast<size_t>(buildIndex)].build(engine_);
    engine_.notifySceneLoaded();
    engine_.endSceneBuild();
    // The wiring is checked once every creation hook has run and before any first-frame set-up.
    engine_.checkSceneReferences();
}

} // namespace holdout
