#pragma once
// Scenes by build index: a scene is a function that creates its objects.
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
};

// The state of an asynchronous scene load. Progress stops at 0.9 until activation is allowed.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allow_; }
    void setAllowSceneActivation(bool allow) { allow_ = allow; }
    int buildIndex() const { return buildIndex_; }

private:
    friend class SceneManager;
    int buildIndex_ = -1;
    float progress_ = 0.f;
    bool done_ = false;
    bool allow_ = true;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void registerScene(int buildIndex, SceneDefinition definition);
    bool hasScene(int buildIndex) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }

    // Replaces the current scene at the end of this frame (at once when no frame runs).
    void loadScene(int buildIndex);
    // Loads over the next frames; activates once progress has reached 0.9 and activation is allowed.
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);

    int activeSceneIndex() const { return active_; }
    const std::string& activeSceneName() const;

    // Called by the engine at the end of each frame.
    void endOfFrame();

private:
    void activate(int buildIndex);

    Engine& engine_;
    std::vector<SceneDefinition> scenes_;
    int active_ = -1;
    int pending_ = -1;
    std::vector<std::shared_ptr<AsyncOperation>> loads_;
};

} // namespace holdout
