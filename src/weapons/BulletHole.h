#pragma once
// One bullet-hole decal. After each placement it sticks itself to the surface right behind it (a
// short ray into the surface), so it moves, hides and dies with what was hit; where nothing lies
// behind it, it destroys itself and its pool refills the slot later. A decal outside a pool
// (usePooling false) fades out after startFadeTime and is destroyed at lifetime; pooled ones
// live until reused. A decal on a zombie goes with that zombie's life (ShotMark): it is destroyed
// when the zombie dies or is handed out again, and its pool refills the slot when the ring
// comes round.
#include "combat/ShotMark.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace holdout {

class BulletHole : public ComponentOf<BulletHole>, public ShotMark {
public:
    ObjectRef bulletHoleMesh;    // the visible decal (this object or a child), with a renderer
    bool usePooling = true;      // belongs to a pool: neither fades nor dies by time
    float lifetime = 28.f;       // seconds until an unpooled decal destroys itself
    float startFadeTime = 10.f;  // seconds until an unpooled decal begins to fade
    float fadeRate = 0.001f;     // fading speed, per second

    // Notes the decal's colour with alpha 0 as where fading leads; a decal fades its own copy.
    void onSetUp() override;
    // Unpooled decals: ages, fades, and dies at lifetime.
    void onTick() override;
    // Sticks the decal to the collider right behind it, or destroys it when there is none.
    void AttachToParent();
    // The same as AttachToParent.
    void Refresh() { AttachToParent(); }
    // Destroys the decal; its pool slot is refilled when the ring reaches it.
    void clearFromBody() override;
    // The decal's age in seconds.
    float age() const { return timer; }

private:
    class Drawable* meshDrawable() const; // the renderer on bulletHoleMesh, or none

    float timer = 0.f;
    Color targetColor{0.f, 0.f, 0.f, 0.f};
};

} // namespace holdout
