#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/WorldImpl.h"
#include "platform/physics/internal/WorldQueries.h"

#include <algorithm>
#include <cmath>

namespace holdout {

using namespace physics_internal;

namespace {

// A trigger call is made only while both colliders are still in the scene: a handler may have
// destroyed or deactivated either side, and neither then hears anything more of the pair.
bool present(const Collider* c) {
    return c && !c->isDestroying() && !c->object().isDestroying() && c->object().activeInTree();
}

void callComponents(SceneObject& target, const Ref<Collider>& self, const Ref<Collider>& other, bool enter) {
    std::vector<Ref<Component>> receivers;
    receivers.reserve(target.components().size());
    for (const auto& c : target.components()) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers) {
        Component* receiver = r.get();
        if (!receiver || receiver->isDestroying()) continue;
        Collider* o = other.get();
        if (!present(self.get()) || !present(o)) return;
        // Disabled components hear contacts too, so that one can wake itself up on them.
        if (enter) receiver->onTriggerEntered(*o);
        else receiver->onTriggerExited(*o);
    }
}

// The collider's own object, then its body's object when that is another one.
void deliverSide(const Ref<Collider>& self, const Ref<Collider>& other, bool enter) {
    Collider* s = self.get();
    if (!present(s) || !present(other.get())) return;
    const ObjectRef own(&s->object());
    RigidBody* rb = s->attachedRigidbody();
    const ObjectRef bodyObject = rb && &rb->object() != &s->object() ? ObjectRef(&rb->object()) : ObjectRef();
    if (SceneObject* o = own.get()) callComponents(*o, self, other, enter);
    if (SceneObject* o = bodyObject.get()) callComponents(*o, self, other, enter);
}

float castLength(float maxDistance) {
    if (std::isnan(maxDistance)) return 0.f;
    return std::min(maxDistance, PhysicsWorld::longestRay);
}

// Rays start this far behind their origin, so a ray cast from a point on a surface into it
// (a decal finding what it lies on) meets that surface; hits behind the origin count as at it.
constexpr float surfaceTolerance = 1e-3f;

RayHit makeHit(const WorldImpl& impl, const QueryHit& h, const vec3& origin, const vec3& dir, float length) {
    RayHit hit;
    hit.distance = std::max(h.fraction * (length + surfaceTolerance) - surfaceTolerance, 0.f);
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(toGlm(h.normal));
    hit.collider = Ref<Collider>(h.state->collider);
    hit.rigidbody = Ref<RigidBody>(impl.rigidbodyOf(*h.state));
    hit.material = h.state->collider->commonMaterial();
    hit.triangleIndex = h.triangleIndex;
    return hit;
}

} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : impl_(std::make_unique<WorldImpl>(engine)), queries_(std::make_unique<WorldQueries>(*impl_)) {}

PhysicsWorld::~PhysicsWorld() = default;

// Trigger rules: a trigger reports every solid collider that overlaps it (static, kinematic,
// dynamic or a character mover), never another trigger; each pair hears one enter and one exit.
// A collider that leaves the world while inside (disabled, deactivated or destroyed) ends the
// pair silently: neither side gets an exit, and a collider that comes back inside enters again.
void PhysicsWorld::physicsStep(float dt) {
    impl_->step(dt);
    const std::vector<TriggerEvent> events = impl_->collectTriggerEvents();
    for (const TriggerEvent& e : events) {
        deliverSide(e.trigger, e.other, e.enter);
        deliverSide(e.other, e.trigger, e.enter);
    }
}

vec3 PhysicsWorld::gravity() const { return toGlm(impl_->world().getGravity()); }

void PhysicsWorld::setGravity(const vec3& g) { impl_->world().setGravity(toBt(g)); }

std::optional<RayHit> PhysicsWorld::raycast(const vec3& origin, const vec3& direction, float maxDistance,
                                                LayerBits mask, bool includeTriggers) {
    const float length = castLength(maxDistance);
    const float d = glm::length(direction);
    if (!(length > 0.f) || !(d > 1e-12f)) return std::nullopt;
    impl_->sync();
    const vec3 dir = direction / d;
    std::vector<QueryHit>& found = queries_->hitScratch(); // no allocation per ray
    found.clear();
    queries_->rayTest(toBt(origin - dir * surfaceTolerance), toBt(origin + dir * length), mask, includeTriggers, false,
                   [](const ColliderState&) { return true; }, found);
    if (found.empty()) return std::nullopt;
    return makeHit(*impl_, found.front(), origin, dir, length);
}

std::vector<RayHit> PhysicsWorld::raycastAll(const vec3& origin, const vec3& direction, float maxDistance,
                                                 LayerBits mask, bool includeTriggers) {
    std::vector<RayHit> hits;
    const float length = castLength(maxDistance);
    const float d = glm::length(direction);
    if (!(length > 0.f) || !(d > 1e-12f)) return hits;
    impl_->sync();
    const vec3 dir = direction / d;
    std::vector<QueryHit> found;
    queries_->rayTest(toBt(origin - dir * surfaceTolerance), toBt(origin + dir * length), mask, includeTriggers, true,
                   [](const ColliderState&) { return true; }, found);
    // A mesh may report one collider more than once; keep its nearest hit.
    std::sort(found.begin(), found.end(), [](const QueryHit& a, const QueryHit& b) { return a.fraction < b.fraction; });
    for (const QueryHit& h : found) {
        if (std::any_of(hits.begin(), hits.end(), [&](const RayHit& r) { return r.collider.get() == h.state->collider; }))
            continue;
        hits.push_back(makeHit(*impl_, h, origin, dir, length));
    }
    return hits;
}

std::vector<Ref<Collider>> PhysicsWorld::overlapSphere(const vec3& center, float radius, LayerBits mask,
                                                       bool includeTriggers) {
    impl_->sync();
    std::vector<ColliderState*> found;
    queries_->sphereTest(toBt(center), std::max(radius, 0.f), mask, includeTriggers, found);
    std::vector<Ref<Collider>> out;
    out.reserve(found.size());
    for (ColliderState* c : found) out.emplace_back(c->collider);
    return out;
}

void PhysicsWorld::syncTransforms() { impl_->sync(); }

void PhysicsWorld::setPartsPoser(std::function<bool(SceneObject&)> poser) { impl_->setPartsPoser(std::move(poser)); }

void PhysicsWorld::collectStaticTriangles(std::vector<vec3>& vertices, std::vector<uint32_t>& indices, LayerBits mask) {
    impl_->sync();
    for (const auto& c : impl_->colliders())
        if (c->role == Role::Own && c->kind == Kind::Static && !c->owner && layerAccepted(*c, mask))
            c->collider->appendTriangles(vertices, indices);
}

size_t PhysicsWorld::colliderCount() const { return impl_->colliders().size(); }

size_t PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }

} // namespace holdout
