// The beam: a line from the muzzle that bounces off surfaces, takes health from everything it
// touches while it is on, heats up while it runs and must cool down to half before it runs again.
#include "weapons/Weapon.h"

#include "platform/audio/SoundSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineDrawable.h"
#include "platform/render/MeshDrawable.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace holdout {
namespace {

// A ray leaving a surface starts this far off it, so that it does not meet the surface it leaves
// (a ray cast reaches a little behind its origin).
constexpr float kLeaveSurface = 0.01f;

} // namespace

// The heat decides between a beam step and a stop; an overheated beam stays off until its heat
// has fallen to half the maximum.
void Weapon::beamFiring() {
    if (beamHeat <= maxBeamHeat && !coolingDown) Beam();
    else StopBeam();
    if (beamHeat >= maxBeamHeat) coolingDown = true;
    else if (beamHeat <= maxBeamHeat * 0.5f) coolingDown = false;
}

void Weapon::Beam() {
    const float dt = engine().time().stepLength();
    object().sendUpward("OnOrdnaxBeaming");
    beaming = true;
    if (!infiniteBeam) beamHeat += dt;
    LineDrawable& line = beamLine();
    line.startWidth = startBeamWidth;
    line.endWidth = endBeamWidth;
    const std::vector<vec3> points = traceBeam();
    line.setPositions(points);
    beamMuzzleEffects(points);
    if (SoundSource* source = audio(); source && !source->isPlaying()) {
        source->clip = fireSound;
        source->play();
    }
}

// The line object, made when there is none; its material is the beam's, in a copy of its own
// that carries the tint.
LineDrawable& Weapon::beamLine() {
    SceneObject* beam = beamGO.get();
    if (!beam || beam->isDestroying()) {
        beam = &engine().createObject(beamTypeName, &object());
        beam->addComponent<LineDrawable>();
        beamGO = ObjectRef(*beam);
        beamTintedFrom.reset();
    }
    LineDrawable& line = *beam->getComponent<LineDrawable>();
    if (beamTintedFrom != beamMaterial) {
        line.setCommonMaterial(beamMaterial);
        beamTintedFrom = beamMaterial;
    }
    if (const std::shared_ptr<Material>& own = line.material()) own->setColor("tint", beamColor);
    return line;
}

std::vector<vec3> Weapon::traceBeam() {
    const Transform& start = raycastStartSpot.get() ? raycastStartSpot->transform() : transform();
    PhysicsWorld& physics = engine().service<PhysicsWorld>();
    std::vector<vec3> points{start.position()};
    vec3 origin = start.position();
    vec3 direction = start.forward();
    vec3 previous = origin;
    for (int touched = 0;;) {
        const auto hit = physics.raycast(origin, direction, range, LayerBits::defaultRaycast());
        if (!hit) {
            points.push_back(origin + direction * range);
            break;
        }
        const vec3 d = hit->point - previous;
        const vec3 bounce = d - 2.f * glm::dot(d, hit->normal) * hit->normal;
        direction = glm::length(bounce) > 0.f ? glm::normalize(bounce) : hit->normal;
        origin = hit->point + direction * kLeaveSurface;
        previous = hit->point;
        touchWithBeam(*hit);
        points.push_back(hit->point);
        ++touched;
        if (touched >= maxReflections || !reflect || !bouncesBeam(*hit)) break;
    }
    return points;
}

void Weapon::touchWithBeam(const RayHit& hit) {
    SceneObject* struck = hit.object();
    if (!struck) return;
    if (makeHitEffects)
        for (const ObjectRef& effect : hitEffects)
            if (const SceneObject* e = effect.get()) engine().cloneObject(*e, hit.point, rotationFromUpTo(hit.normal));
    struck->sendUpward("ChangeHealth", -beamPower);
    if (shooterAIEnabled) {
        RigidBody* body = hit.rigidbody.get();
        (body ? body->object() : *struck).sendUpward("Damage", beamPower / 100.f);
    }
}

bool Weapon::bouncesBeam(const RayHit& hit) const {
    if (!reflectionMaterial) return true;
    SceneObject* struck = hit.object();
    const MeshDrawable* renderer = struck ? FindMeshDrawable(*struck) : nullptr;
    return renderer && renderer->commonMaterial() == reflectionMaterial;
}

// A flash at every point the beam reaches (each surface and the far end), and one at the muzzle
// that follows the weapon.
void Weapon::beamMuzzleEffects(const std::vector<vec3>& points) {
    if (!makeMuzzleEffects || muzzleEffects.empty()) return;
    const Transform& at = muzzleEffectsPosition.get() ? muzzleEffectsPosition->transform() : transform();
    const auto pick = [this]() -> const SceneObject* {
        return muzzleEffects[static_cast<size_t>(Random::range(0, static_cast<int>(muzzleEffects.size())))].get();
    };
    for (size_t i = 1; i < points.size(); ++i)
        if (const SceneObject* effect = pick()) engine().cloneObject(*effect, points[i], at.rotation());
    if (const SceneObject* effect = pick())
        engine().cloneObject(*effect, at.position(), at.rotation(), raycastStartSpot.get());
}

void Weapon::StopBeam() {
    const float dt = engine().time().stepLength();
    beamHeat = std::max(beamHeat - dt, 0.f);
    if (SoundSource* source = audio()) source->stop();
    if (SceneObject* beam = beamGO.get()) engine().destroy(*beam);
    beamGO = ObjectRef();
    object().sendUpward("OnOrdnaxStopBeaming");
}

} // namespace holdout
