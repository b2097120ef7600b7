#pragma once
// The physics world (Engine::service<PhysicsWorld>()): colliders, bodies and triggers of the
// running scene, stepped once per fixed physics step, and the queries game code asks of it.
//
// Each step: transforms moved by code since the last step go into their colliders and bodies,
// the world advances by exactly the step length, dynamic bodies write their placement back,
// then trigger enter and exit calls go out. Queries see the scene as it is at the moment they
// are asked (moved objects are brought in first).
#include "platform/core/Math.h"
#include "platform/core/Service.h"
#include "platform/physics/LayerBits.h"
#include "platform/physics/RayHit.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace holdout {

class Engine;
class SceneObject;

namespace physics_internal {
class WorldImpl;
class WorldQueries;
} // namespace physics_internal

class PhysicsWorld : public Service {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Rays longer than this are cut to it: far beyond any scene, short enough to stay precise.
    static constexpr float longestRay = 10000.f;

    void physicsStep(float dt) override;

    vec3 gravity() const;
    void setGravity(const vec3& g);

    // The nearest collider on a layer of `mask` along the ray, within `maxDistance`.
    std::optional<RayHit> raycast(const vec3& origin, const vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerBits mask = LayerBits::defaultRaycast(), bool includeTriggers = false);
    // Every collider along the ray, nearest first.
    std::vector<RayHit> raycastAll(const vec3& origin, const vec3& direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       LayerBits mask = LayerBits::defaultRaycast(), bool includeTriggers = false);
    // Colliders on a layer of `mask` that touch or lie inside the sphere, each once, in the
    // order they were added to the world.
    std::vector<Ref<Collider>> overlapSphere(const vec3& center, float radius, LayerBits mask = LayerBits::everything(),
                                             bool includeTriggers = false);

    // Brings moved transforms into the world now (queries and steps do it themselves).
    void syncTransforms();
    // Before the parts of a figure whose reach is known are placed for whatever comes near,
    // `poser` is handed the body's object to bring their pose up to date (a figure not drawn may
    // not have been posed); it says whether it moved them. Wired once, where the services are made.
    void setPartsPoser(std::function<bool(SceneObject&)> poser);

    // World triangles of every enabled static, non-trigger collider on a layer of `mask`:
    // the ground and buildings, for building a navigation mesh.
    void collectStaticTriangles(std::vector<vec3>& vertices, std::vector<uint32_t>& indices,
                                LayerBits mask = LayerBits::everything());

    size_t colliderCount() const;
    size_t bodyCount() const;

    // The service's insides, for its own components: registration and the step, and the queries.
    physics_internal::WorldImpl& impl() { return *impl_; }
    physics_internal::WorldQueries& queries() { return *queries_; }

private:
    std::unique_ptr<physics_internal::WorldImpl> impl_;
    std::unique_ptr<physics_internal::WorldQueries> queries_; // reads impl_, so made after it and gone first
};

} // namespace holdout
