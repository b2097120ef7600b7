#include "platform/core/RoutineScheduler.h"

#include "platform/core/Scenes.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace holdout {

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
    for (auto* list : {&routines_, &started_})
        for (Running& r : *list) release(r);
    routines_.clear();
    started_.clear();
}

void RoutineScheduler::release(Running& r) {
    if (r.handle) r.handle.destroy();
    r.handle = {};
}

void RoutineScheduler::start(HandleId owner, Routine routine) {
    Running r{owner, routine.release()};
    if (!r.handle || !resume(r)) return;
    (stepping_ ? started_ : routines_).push_back(r);
}

// Resumes once; returns false (and frees the frame) when the routine is over.
bool RoutineScheduler::resume(Running& r) {
    r.handle.promise().wait = {};
    r.handle.resume();
    if (r.handle.done() || r.killed) {
        release(r);
        return false;
    }
    const RoutineWait& w = r.handle.promise().wait;
    r.waitKind = w.kind;
    r.resumeAt = w.resumeAt;
    r.waitFrame = w.frame;
    return true;
}

void RoutineScheduler::stop(HandleId owner) {
    for (auto* list : {&routines_, &started_})
        for (Running& r : *list)
            if (r.owner == owner) r.killed = true;
}

bool RoutineScheduler::ready(const Running& r) const {
    if (r.waitFrame >= time_.frameCount()) return false;
    switch (r.waitKind) {
    case RoutineWait::Kind::Seconds:
        return time_.time() >= r.resumeAt - 1e-5; // frame deltas are floats: 50 x 0.02f is a hair under 1
    case RoutineWait::Kind::Load: {
        const RoutineWait& w = r.handle.promise().wait;
        return !w.operation || w.operation->isDone();
    }
    case RoutineWait::Kind::Frame:
    case RoutineWait::Kind::None:
        return true;
    }
    return true;
}

void RoutineScheduler::step(const std::function<bool(HandleId)>& ownerMayRun) {
    stepping_ = true;
    // By index: a resumed routine may start others, which wait in started_ until the step ends.
    for (size_t i = 0; i < routines_.size(); ++i) {
        Running& r = routines_[i];
        if (!r.handle || r.killed) continue;
        if (!ownerMayRun(r.owner)) {
            r.killed = true;
            continue;
        }
        if (!ready(r)) continue;
        resume(r); // in place: stop() during the resume marks this very entry
    }
    stepping_ = false;
    for (Running& r : routines_)
        if (r.killed) release(r);
    std::erase_if(routines_, [](const Running& r) { return !r.handle; });
    for (Running& r : started_) {
        if (r.killed)
            release(r);
        else
            routines_.push_back(r);
    }
    started_.clear();
}

} // namespace holdout
