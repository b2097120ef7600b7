// The frame: input, fixed physics steps, ticks, routines, late ticks, and the runs of frames.
#include "platform/core/Engine.h"

#include "platform/core/Log.h"
#include "platform/core/ReferenceList.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/TypeName.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdio>
#include <cstdlib>


namespace holdout {

// ---- the frame -----------------------------------------------------------------------------

template <class F>
void Engine::forEachActive(uint8_t frameHook, F&& hook) {
    // The single bit set in frameHook gives the list index, matching the shifts in
    // registerComponent: a mask of 4 picks list 2.
    const std::vector<HandleId>& users = hookUsers_[static_cast<size_t>(std::countr_zero(frameHook))];
    const size_t n = users.size(); // components added by a hook wait for the next pass
    // Walked by index, resolving at each turn, because a hook may grow this vector or switch off a
    // component that comes later in it.
    for (size_t i = 0; i < n; ++i) {
        Component* c = resolveComponent(users[i]);
        if (c && c->started_ && c->enabled_ && !c->destroying_ && c->object_->activeInTree_) hook(*c);
    }
}

// Works in batches because onSetUp may activate further components, which the outer loop then
// picks up. A component that is off at its turn is dropped with started_ still false, so
// deliverEnable queues it again later.
void Engine::runPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<HandleId> batch;
        batch.swap(pendingStart_);
        for (HandleId id : batch) {
            Component* c = resolveComponent(id);
            if (!c || c->started_) continue;
            if (!c->enabled_ || c->destroying_ || !c->object().activeInTree()) continue;
            c->started_ = true;
            c->onSetUp();
        }
    }
}

void Engine::runFixedSteps(float scaledDelta) {
    time_.fixedAccumulator_ += scaledDelta;
    const double step = time_.stepLength_;
    // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 is carried over. The
    // tolerance accepts a sum a hair short of a step, which can leave a tiny negative rest, zeroed
    // after the loop.
    while (time_.fixedAccumulator_ >= step - 1e-7) {
        time_.fixedAccumulator_ -= step;
        ++time_.fixedStepCount_;
        time_.inFixedStep_ = true;
        forEachActive(frame_hooks::physicsStep, [](Component& c) { c.onPhysicsStep(); });
        forEachService([&](Service& s) { s.physicsStep(time_.stepLength_); });
        time_.inFixedStep_ = false;
        runPendingStarts();
    }
    if (time_.fixedAccumulator_ < 0.0) time_.fixedAccumulator_ = 0.0;
}

void Engine::frame(float realDelta) {
    // While this is set, destroy() only queues, so the walks below do not lose components midway.
    inFrame_ = true;
    const float unscaled = std::clamp(realDelta, 0.f, time_.longestDelta_);
    time_.realDelta_ = unscaled;
    time_.delta_ = unscaled * time_.timeScale_;
    time_.time_ += time_.delta_;
    ++time_.frameCount_;

    forEachService([&](Service& s) { s.beginFrame(); });
    runPendingStarts();
    runFixedSteps(time_.delta_);
    runPendingStarts();
    // A component first activated from here on is set up in the next frame and gets no late tick
    // or GUI pass in this one.
    forEachActive(frame_hooks::tick, [](Component& c) { c.onTick(); });
    forEachService([&](Service& s) { s.frameTick(time_.delta_); });
    // Asks about the object's activity, not enabled_: disabling a component leaves its routines
    // alone, while deactivating its object stops them.
    routines_->step([this](HandleId owner) {
        const Component* c = resolveComponent(owner);
        return c && !c->destroying_ && c->object().activeInTree();
    });
    forEachActive(frame_hooks::lateTick, [](Component& c) { c.onLateTick(); });
    forEachService([&](Service& s) { s.render(); });
    forEachActive(frame_hooks::guiPass, [](Component& c) { c.onGuiPass(); });
    forEachService([&](Service& s) { s.endFrame(); });

    // Runs before processDestroys so that timed requests now due go in the same pass.
    releaseDueDestroys();
    processDestroys();
    inFrame_ = false;
    scenes_.endOfFrame();
    compactComponents();
}

void Engine::runFrames(int count, float realDelta) {
    for (int i = 0; i < count; ++i) frame(realDelta);
}

void Engine::runFor(double secondsToRun, float realDelta) {
    // Rounds up to whole frames: 1 s at 0.3 s takes four. realDelta must be positive or the loop
    // does not end.
    for (double t = 0; t < secondsToRun - 1e-9; t += realDelta) frame(realDelta);
}


Engine::Census Engine::census() const {
    return {objects_.size(), componentSlots_.size(), routines_ ? routines_->count() : 0, timedDestroys_.size()};
}

} // namespace holdout
