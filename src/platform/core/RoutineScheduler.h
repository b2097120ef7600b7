#pragma once
// The timed routines of one engine. Each routine belongs to a component (by handle); the
// scheduler owns the coroutine frames and frees each one when its routine ends, is stopped,
// or the scheduler goes. It never touches a component: the engine tells it which owners may run.
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <functional>
#include <vector>

namespace holdout {

class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait, and keeps it if it is not over yet.
    void start(HandleId owner, Routine routine);
    // Ends every routine of this owner for good (their frames go at the next step).
    void stop(HandleId owner);
    // Resumes every routine whose wait is over; a routine whose owner may no longer run ends.
    void step(const std::function<bool(HandleId owner)>& ownerMayRun);
    // Ends every routine at once and frees its frame.
    void clear();
    // How many routines are running (for tests and benchmarks).
    size_t count() const { return routines_.size() + started_.size(); }

private:
    struct Running {
        HandleId owner;
        Routine::Handle handle;
        bool killed = false;
        // The wait it suspended on, kept here so that a step need not visit the frames of
        // routines still waiting (a scene of a thousand sight checks).
        RoutineWait::Kind waitKind = RoutineWait::Kind::None;
        double resumeAt = 0.0;
        long waitFrame = 0;
    };

    bool resume(Running& r);
    bool ready(const Running& r) const;
    static void release(Running& r);

    const Time& time_;
    std::vector<Running> routines_;
    std::vector<Running> started_; // started while stepping; joined after the step
    bool stepping_ = false;
};

} // namespace holdout
