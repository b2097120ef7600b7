#pragma once
// Scenes by build index: a scene is a function that creates its objects, with an optional
// prepare step before it (reading a data file, say).
//
// Policy: the prepare step runs while the current scene still stands; when it fails, the load
// stops there: the current scene stays as it was, the message is kept (lastLoadError) and written
// to stderr whether or not the logger is on, and an asynchronous load's operation ends with it.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace holdout {

class Engine;

struct SceneDefinition {
    std::string name;
    std::function<void(Engine&)> build;
    // Optional; returns why the scene cannot be loaded, or nothing when it can.
    std::function<std::string(Engine&)> prepare;
};

// The state of an asynchronous scene load. Progress stops at 0.9 until activation is allowed.
class LoadOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allow_; }
    void setAllowSceneActivation(bool allow) { allow_ = allow; }
    int buildIndex() const { return buildIndex_; }
    // Why the load failed (it is then done, and the old scene stays); empty otherwise.
    const std::string& error() const { return error_; }

private:
    friend class SceneLoader;
    int buildIndex_ = -1;
    float progress_ = 0.f;
    bool done_ = false;
    bool allow_ = true;
    bool prepared_ = false;
    std::string error_;
};

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}

    void registerScene(int buildIndex, SceneDefinition definition);
    bool hasScene(int buildIndex) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }

    // Replaces the current scene at the end of this frame (at once when no frame runs).
    void loadScene(int buildIndex);
    // Loads over the next frames; activates once progress has reached 0.9 and activation is allowed.
    std::shared_ptr<LoadOperation> loadSceneAsync(int buildIndex);

    int activeSceneIndex() const { return active_; }
    const std::string& activeSceneName() const;
    // The message of the last load whose prepare step failed; empty when none has.
    const std::string& lastLoadError() const { return lastLoadError_; }

    // Called by the engine at the end of each frame.
    void endOfFrame();

private:
    // Runs the scene's prepare step; false (and the failure recorded) when it fails.
    bool prepare(int buildIndex);
    void activate(int buildIndex);

    Engine& engine_;
    std::vector<SceneDefinition> scenes_;
    int active_ = -1;
    int pending_ = -1;
    std::vector<std::shared_ptr<LoadOperation>> loads_;
    std::string lastLoadError_;
};

} // namespace holdout
