#pragma once
// Timed routines: C++20 coroutines that wait in game time, for a frame, or for a scene load.
//
//   Routine countdown() { co_await seconds(6); ... co_await nextFrame(); ... }
//   startRoutine(countdown());
#include <coroutine>
#include <memory>
#include <utility>

namespace holdout {

class LoadOperation;

struct RoutineWait {
    enum class Kind { None, Seconds, Frame, Load } kind = Kind::None;
    double resumeAt = 0.0; // game time, for Seconds
    std::shared_ptr<LoadOperation> operation;
    long frame = 0; // the frame in which the routine suspended; it resumes in a later one
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

double currentGameTime();
long currentFrameCount();

struct WaitSecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Seconds, currentGameTime() + seconds, nullptr, currentFrameCount()};
    }
    void await_resume() const noexcept {}
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Frame, 0.0, nullptr, currentFrameCount()};
    }
    void await_resume() const noexcept {}
};

struct SceneLoadAwaiter {
    std::shared_ptr<LoadOperation> operation;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Load, 0.0, operation, currentFrameCount()};
    }
    void await_resume() const noexcept {}
};

// Waits this many seconds of game time (time that stops while the time scale is 0).
inline WaitSecondsAwaiter seconds(double s) { return {s}; }
// Waits until the routines of the next frame run.
inline NextFrameAwaiter nextFrame() { return {}; }
// Waits until an asynchronous scene load is done.
inline SceneLoadAwaiter sceneLoad(std::shared_ptr<LoadOperation> op) { return {std::move(op)}; }

} // namespace holdout
