/*
 * Ties a decal to the surface behind it and, outside a pool, ages it until it is destroyed. Set-up
 * fixes the colour that the fade in onTick heads for, while AttachToParent is called from outside
 * after each placement. Pooled decals skip the ageing entirely.
 */
#include "weapons/BulletHole.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Drawable.h"

#include <algorithm>

namespace holdout {

// Far enough to reach the surface the decal lies on, short enough to miss one behind a gap.
constexpr float kAttachReach = 0.1f;

Drawable* BulletHole::meshDrawable() const {
    SceneObject* mesh = bulletHoleMesh.get();
    return mesh ? mesh->getComponent<Drawable>() : nullptr;
}

void BulletHole::onSetUp() {
    timer = 0.f;
    if (Drawable* d = meshDrawable(); d && d->commonMaterial()) {
        targetColor = d->material()->color;
        targetColor.a = 0.f;
    }
}

void BulletHole::onTick() {
    if (usePooling) return;
    const float dt = engine().time().delta();
    timer += dt;
    if (timer >= startFadeTime)
        if (Drawable* d = meshDrawable(); d && d->commonMaterial()) {
            // A share of the remaining gap, not of the whole fade, so the change slows as it nears
            // the target. The clamp stops a long frame from overshooting.
            const float t = std::clamp(fadeRate * dt, 0.f, 1.f);
            Color& c = d->material()->color;
            c = {c.r + (targetColor.r - c.r) * t, c.g + (targetColor.g - c.g) * t, c.b + (targetColor.b - c.b) * t,
                 c.a + (targetColor.a - c.a) * t};
        }
    if (timer >= lifetime) engine().destroy(object());
}

void BulletHole::AttachToParent() {
    const SceneObject* mesh = bulletHoleMesh.get();
    const Transform& from = mesh ? mesh->transform() : transform();
    const auto hit =
        engine().service<PhysicsWorld>().raycast(from.position(), -from.up(), kAttachReach, LayerBits::defaultRaycast());
    SceneObject* surface = hit ? hit->object() : nullptr;
    // A hit on the decal itself or on its own child is no surface, and parenting to either would
    // make a loop.
    if (surface && surface != &object() && !surface->isChildOf(object())) {
        object().setParent(surface, true);
        return;
    }
    engine().destroy(object());
}

void BulletHole::clearFromBody() { engine().destroy(object()); }

} // namespace holdout
