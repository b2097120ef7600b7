#pragma once
// Slow motion for the developer: while Q is held game time runs at a quarter of its speed, with
// the physics step shortened to match, so the world moves as before, only slower.
//
// It writes the time scale only when Q changes state, and never while the game is frozen (the
// results panel and the game over set the time scale to 0), so it cannot undo a freeze. It acts
// only in a run with the developer keys on (state/DeveloperKeys.h). A town left while slowed
// gives the next scene back the normal step and, unless frozen, the normal speed.
#include "platform/core/Component.h"

namespace holdout {

struct SlowMotion : ComponentOf<SlowMotion> {
    static constexpr float kSlowScale = 0.25f;
    static constexpr float kNormalStep = 0.02f; // seconds of one physics step at full speed

    bool enableSloMo = true; // the scene may switch slow motion off

    // Slows time down when Q goes down, back to full speed when it comes up.
    void onTick() override;
    // Gives the next scene normal time back if the town ends slowed.
    void onDestroy() override;

private:
    void apply(float scale);
    bool slowed = false; // this component's last write was the slow scale
};

} // namespace holdout
