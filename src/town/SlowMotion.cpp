/*
 * Turns the edges of one held key into paired writes of time scale and physics step; slowed
 * records the last write, so onTick acts only on a difference and onDestroy undoes only a slowdown
 * still in force.
 */
#include "town/SlowMotion.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "state/DeveloperKeys.h"

namespace holdout {

namespace {

bool frozen(const Time& time) { return time.timeScale() == 0.f; }

} // namespace

void SlowMotion::apply(float scale) {
    Time& time = engine().time();
    time.setTimeScale(scale);
    // Slowed, 0.25 * 0.02 gives steps of 0.005 s.
    time.setStepLength(scale * kNormalStep);
}

void SlowMotion::onTick() {
    if (!enableSloMo || !developerKeysOn(engine())) return;
    const Input* in = engine().findService<Input>();
    if (!in) return;
    const bool held = in->keyHeld(Key::Q);
    // A change while frozen waits: it is applied once time runs again.
    if (held == slowed || frozen(engine().time())) return;
    slowed = held;
    apply(slowed ? kSlowScale : 1.f);
}

void SlowMotion::onDestroy() {
    if (!slowed) return;
    slowed = false;
    Time& time = engine().time();
    if (!frozen(time)) time.setTimeScale(1.f);
    time.setStepLength(kNormalStep);
}

} // namespace holdout
