// One shot: the hitscan shot with its pellets, damage, push, hit effects and bullet holes; the
// projectile launch; and the muzzle flash and ejected shell that both share.
#include "weapons/Weapon.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshDrawable.h"
#include "state/nilaiplayer.h"
#include "combat/DamageTarget.h"
#include "weapons/BulletHolePool.h"
#include "weapons/ScopeView.h"
#include "weapons/WeaponSystem.h"

#include <glm/geometric.hpp>

namespace holdout {

// Runs one hitscan shot for both the player's trigger and the delayed remote shot. The bookkeeping
// comes before the ammunition test, so a pull on an empty magazine also restarts the fire timer
// and counts towards the burst; dry fire therefore keeps the weapon's rate instead of sounding on
// every physics step.
void Weapon::Fire() {
    shotBookkeeping();
    if (currentAmmo < 1) {
        DryFire();
        return;
    }
    if (!infiniteAmmo) currentAmmo -= 1;
    if (nilaiplayer.lagibidik)
        if (ScopeView* scope = ownScope()) {
            scope->kondisikanpenglihatan(false);
            startRoutine(sniperafterreload());
        }
    // Cleared before the pellets, raised by hitSurface during them and read by feedBackHits after
    // them; a mark left from the last shot would otherwise show again on a miss.
    shotMark = HitMarkKind::None;
    for (int pellet = 0; pellet < shotPerRound; ++pellet) firePellet();
    feedBackHits();
    if (recoil) Recoil();
    muzzleFlash();
    ejectShell();
    playOnce(fireSound);
}

// Casts one ray within a cone set by the current accuracy. The offsets are drawn before the
// accuracy drops, so the first pellet flies at the accuracy the shot began with and each later one
// spreads a little wider, until onPhysicsStep lets the accuracy recover.
void Weapon::firePellet() {
    const Transform& start = raycastStartSpot.get() ? raycastStartSpot->transform() : transform();
    // Accuracy 80 gives offsets of up to 0.02 on each axis, and accuracy 0 gives 0.1.
    const float spread = (100.f - currentAccuracy) / 1000.f;
    const float dx = Random::range(-spread, spread);
    const float dy = Random::range(-spread, spread);
    const float dz = Random::range(-spread, spread);
    currentAccuracy = std::max(currentAccuracy - accuracyDropPerShot, 0.f);
    LayerBits mask = LayerBits::defaultRaycast();
    if (const WeaponSystem* system = ws.get()) mask = system->invertMask ? system->mask : ~system->mask;
    // Normalised again because the offsets change the length, and hitSurface multiplies this
    // vector by the push strength.
    const vec3 direction = glm::normalize(start.forward() + vec3(dx, dy, dz));
    const auto hit = engine().service<PhysicsWorld>().raycast(start.position(), direction, range, mask);
    if (hit) hitSurface(*hit, direction);
}

// Settles everything one pellet does to what it struck: damage first, because the outcome decides
// the flesh spray and the marker, then hole, effects and push.
void Weapon::hitSurface(const RayHit& hit, const vec3& direction) {
    SceneObject* struck = hit.object();
    if (!struck) return;
    float hitDamage = damage;
    if (warmup) {
        // A charge held for 2 seconds with a power multiplier of 1.5 turns 10 damage into 30.
        hitDamage = damage * (heat * powerMultiplier);
        heat = 0.f;
    }
    Log::debug(struck->name());
    HitOutcome outcome;
    if (DamageTarget* target = struck->getComponent<DamageTarget>()) outcome = target->struck(hitDamage, direction);
    RigidBody* body = hit.rigidbody.get();
    // Goes to the rigid body's object when there is one, otherwise to the struck object, as a
    // fraction: 25 damage is sent as 0.25.
    if (shooterAIEnabled) (body ? body->object() : *struck).sendUpward("Damage", hitDamage / 100.f);
    placeBulletHole(hit);
    if (makeHitEffects)
        for (const ObjectRef& effect : hitEffects)
            if (const SceneObject* e = effect.get()) engine().cloneObject(*e, hit.point, rotationFromUpTo(hit.normal));
    if (outcome.flesh)
        if (const SceneObject* spray = fleshHitEffect.get()) engine().cloneObject(*spray, hit.point, rotationFromUpTo(hit.normal));
    if (outcome.alive) {
        // Kill is tested before Head, so a fatal head hit is marked as a kill.
        const HitMarkKind mark = outcome.kill ? HitMarkKind::Kill : outcome.head ? HitMarkKind::Head : HitMarkKind::Body;
        // The strongest mark among the pellets wins. This compares enumerator values, so
        // HitMarkKind must stay declared from weakest to strongest.
        if (static_cast<int>(mark) > static_cast<int>(shotMark)) shotMark = mark;
    }
    if (body) body->push(direction * power * forceMultiplier, PushKind::Steady);
}

// One marker and one sound per shot, however many of its pellets struck: a shotgun's eight
// pellets in one body are one hit to the ear.
void Weapon::feedBackHits() {
    if (shotMark == HitMarkKind::None) return;
    marker.show(shotMark);
    const bool head = shotMark == HitMarkKind::Head;
    // Without a head sound of its own, a head hit falls back to the flesh sound.
    playOnce(head && headHitSound ? headHitSound : fleshHitSound);
    playOnce(hitTickSound);
}

// Finds the mesh that stands for a struck object, since the collider may sit on a different object
// from the mesh. A drawable on the object itself settles it, giving null if it is not a mesh;
// otherwise the subtree is searched, then the parents, nearest first. The beam's bounce test
// relies on it too.
MeshDrawable* Weapon::FindMeshDrawable(SceneObject& hit) const {
    if (Drawable* any = hit.getComponent<Drawable>()) return dynamic_cast<MeshDrawable*>(any);
    MeshDrawable* found = hit.findInSubtree<MeshDrawable>();
    for (SceneObject* at = &hit; !found && at->parent(); at = at->parent()) found = at->parent()->getComponent<MeshDrawable>();
    return found;
}

// One test serves both the exceptions and the hole groups, so bhSystem changes the meaning of both
// lists together.
bool Weapon::groupMatches(const SmartBulletHoleGroup& group, const RayHit& hit) const {
    SceneObject* struck = hit.object();
    if (!struck) return false;
    switch (bhSystem) {
    case BulletHoleSystem::Tag: return struck->hasTag(group.tag);
    case BulletHoleSystem::Material: {
        const MeshDrawable* renderer = FindMeshDrawable(*struck);
        return renderer && renderer->commonMaterial() == group.material;
    }
    case BulletHoleSystem::Surface_Material: {
        const Collider* collider = hit.collider.get();
        return collider && collider->commonMaterial() == group.surfaceMaterial;
    }
    }
    return false;
}

// An exception wins over any matching group. The default pools are used only when no group
// matches, and when several match, one is drawn at random.
void Weapon::placeBulletHole(const RayHit& hit) {
    for (const SmartBulletHoleGroup& exception : bulletHoleExceptions)
        if (groupMatches(exception, hit)) return;
    if (!makeBulletHoles) return;
    // Points into the weapon's own lists, which must not change before the chosen pool is used.
    std::vector<const Ref<BulletHolePool>*> candidates;
    for (const SmartBulletHoleGroup& group : bulletHoleGroups)
        if (groupMatches(group, hit)) candidates.push_back(&group.bulletHole);
    if (candidates.empty())
        for (const Ref<BulletHolePool>& pool : defaultBulletHoles) candidates.push_back(&pool);
    if (candidates.empty()) return;
    // The upper bound has to be exclusive: three candidates need an index from 0 to 2. The empty
    // list has already returned above.
    const auto chosen = static_cast<size_t>(Random::range(0, static_cast<int>(candidates.size())));
    if (BulletHolePool* pool = candidates[chosen]->get()) pool->PlaceBulletHole(hit.point, rotationFromUpTo(hit.normal));
}

void Weapon::muzzleFlash() {
    if (!makeMuzzleEffects || muzzleEffects.empty()) return;
    const auto pick = static_cast<size_t>(Random::range(0, static_cast<int>(muzzleEffects.size())));
    const SceneObject* effect = muzzleEffects[pick].get();
    const Transform& at = muzzleEffectsPosition.get() ? muzzleEffectsPosition->transform() : transform();
    // An unset entry can be picked, and that shot then has no flash.
    if (effect) engine().cloneObject(*effect, at.position(), at.rotation());
}

void Weapon::ejectShell() {
    if (!spitShells) return;
    const SceneObject* shellTemplate = shell.get();
    if (!shellTemplate) return;
    const Transform& at = shellSpitPosition.get() ? shellSpitPosition->transform() : transform();
    SceneObject& clone = engine().cloneObject(*shellTemplate, at.position(), at.rotation());
    RigidBody* body = clone.getComponent<RigidBody>();
    // A shell without a rigid body still appears, but gets no throw or spin.
    if (!body) return;
    // The random part only adds: force 2 with a random 0.5 throws at 2 to 2.5, while the spin
    // below varies both ways round its base.
    body->pushLocal({shellSpitForce + Random::range(0.f, shellForceRandom), 0.f, 0.f}, PushKind::Kick);
    const float spinX = Random::range(-shellTorqueRandom, shellTorqueRandom);
    const float spinY = Random::range(-shellTorqueRandom, shellTorqueRandom);
    body->twistLocal({shellSpitTorqueX + spinX, shellSpitTorqueY + spinY, 0.f}, PushKind::Kick);
}

// Follows the same order as Fire, but creates objects instead of casting rays, so accuracy plays
// no part and each projectile starts with the spawn spot's exact rotation.
void Weapon::Launch() {
    shotBookkeeping();
    if (currentAmmo <= 0) {
        DryFire();
        return;
    }
    if (!infiniteAmmo) currentAmmo -= 1;
    const Transform& at = projectileSpawnSpot.get() ? projectileSpawnSpot->transform() : transform();
    for (int pellet = 0; pellet < shotPerRound; ++pellet) {
        const SceneObject* shot = projectile.get();
        if (!shot) {
            Log::debug("Projectile to be instantiated is null.  Make sure to set the Projectile field in the component's settings.");
            // The round is already spent, and recoil, flash, shell and sound still follow.
            continue;
        }
        SceneObject& clone = engine().cloneObject(*shot, at.position(), at.rotation());
        if (warmup) {
            // The charge reaches the projectile as a message to the new clone, which has to scale
            // its own damage: heat 2 with multiplier 1.5 sends 3.
            if (multiplyPower) clone.sendMessage("MultiplyDamage", heat * powerMultiplier);
            if (multiplyForce) clone.sendMessage("MultiplyInitialForce", heat * initialForceMultiplier);
            heat = 0.f;
        }
    }
    if (recoil) Recoil();
    muzzleFlash();
    ejectShell();
    playOnce(fireSound);
}

} // namespace holdout
