#pragma once
// The mark round the crosshair that says a round struck a zombie: four short diagonal strokes
// for a moment, gold and a little wider for a head shot, red, thicker and longer-lasting for a
// kill. A stronger mark takes over from a weaker one still showing, never the other way round.
// Drawn in the GUI pass with a dark outline, like the crosshair, so it reads on sky and on road.
#include "platform/core/Math.h"

namespace holdout {

enum class HitMarkKind { None = 0, Body = 1, Head = 2, Kill = 3 };

class HitMarker {
public:
    static constexpr float kHitSeconds = 0.1f;  // a body or head hit
    static constexpr float kKillSeconds = 0.3f; // a kill

    // Shows `kind`, unless a stronger one is still showing.
    void show(HitMarkKind kind);
    // Ages the mark by `dt` seconds of game time.
    void advance(float dt);
    HitMarkKind kind() const { return left_ > 0.f ? kind_ : HitMarkKind::None; }
    float secondsLeft() const { return left_ > 0.f ? left_ : 0.f; }
    // Draws the showing mark round `centre` (screen pixels) with the crosshair's gap `gap`.
    void draw(vec2 centre, float gap) const;

private:
    HitMarkKind kind_ = HitMarkKind::None;
    float left_ = 0.f;
};

} // namespace holdout
