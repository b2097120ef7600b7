/*
 * Ties a collider component to the physics world and answers questions about its shape. Activation
 * gets a record from the world and leaving gives it back; in between, changes to the trigger flag,
 * shape or material are passed on through that record, and a null `state_` means there is nothing
 * to tell. The bounding box and the triangles don't use the record: they are worked out from
 * `shape()` and the object's transform on each call.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/internal/ShapeMath.h"
#include "platform/physics/internal/WorldImpl.h"
#include "platform/physics/internal/WorldKey.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <limits>

namespace holdout {

using physics_internal::WorldShape;

namespace {

// Null when there is no engine or it has no physics service; callers then skip the world and only
// update the collider itself.
PhysicsWorld* currentWorld() {
    Engine* e = Engine::current();
    return e ? e->findService<PhysicsWorld>() : nullptr;
}

vec3 axisVector(const WorldShape& s) {
    vec3 a(0.f);
    a[s.axis] = 1.f;
    return s.rotation * a;
}

// Adds a triangle of a convex surface wound so that (b - a) x (c - a) points outwards.
void addOutward(std::vector<vec3>& vertices, std::vector<uint32_t>& indices, const vec3& a, vec3 b, vec3 c,
                const vec3& inside) {
    // The test needs `inside` to lie within a convex surface. With it at the origin, a (0,0,1), b
    // (0,1,1), c (1,0,1) give the cross product (0,0,-1), which points inwards, so b and c trade
    // places.
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.f - inside) < 0.f) std::swap(b, c);
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

// A capsule (a sphere when halfHeight is 0) as rings of points from the top pole down.
void addRound(const WorldShape& s, std::vector<vec3>& vertices, std::vector<uint32_t>& indices) {
    constexpr int segments = 8;
    const vec3 ax = s.kind == ColliderShape::Kind::Capsule ? axisVector(s) : s.rotation * axis::up;
    // Crossing with a nearly parallel vector would give almost zero length and a useless normal,
    // so an axis close to X uses the other reference.
    const vec3 u = glm::normalize(glm::cross(ax, std::abs(ax.x) < 0.9f ? axis::right : axis::forward));
    const vec3 v = glm::cross(ax, u);
    constexpr std::array<float, 7> latitudes{90.f, 60.f, 30.f, 0.f, -30.f, -60.f, -90.f};
    std::vector<std::vector<vec3>> rows;
    auto ring = [&](float latitude, float offset) {
        const float lat = glm::radians(latitude);
        std::vector<vec3> row;
        for (int k = 0; k < segments; ++k) {
            const float lon = glm::two_pi<float>() * static_cast<float>(k) / segments;
            row.push_back(s.center + ax * (offset + s.radius * std::sin(lat)) +
                          (u * std::cos(lon) + v * std::sin(lon)) * (s.radius * std::cos(lat)));
        }
        rows.push_back(std::move(row));
    };
    for (float lat : latitudes) {
        if (lat >= 0.f) ring(lat, s.halfHeight);
        // A capsule gets two rings at latitude 0, one at each end of its straight part, and the
        // band between them is its side: 8 rows in all. A sphere skips the second, which would
        // coincide with the first, and has 7.
        if (lat <= 0.f && (lat < 0.f || s.halfHeight > 1e-5f)) ring(lat, -s.halfHeight);
    }
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (int k = 0; k < segments; ++k) {
            const int n = (k + 1) % segments;
            const vec3 &a = rows[r][k], &b = rows[r][n], &c = rows[r + 1][k], &d = rows[r + 1][n];
            // All points of a pole ring fall together, so one triangle of each quad there has no
            // area and is dropped; the first test catches the top pole, the second the bottom one.
            if (glm::dot(b - a, b - a) > 1e-12f) addOutward(vertices, indices, a, b, c, s.center);
            if (glm::dot(d - c, d - c) > 1e-12f) addOutward(vertices, indices, b, d, c, s.center);
        }
}

} // namespace

// `state_` is not copied and stays null: two colliders sharing one record would both try to remove
// it.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger_(other.isTrigger_), material_(other.material_) {}

Collider::~Collider() {
    // The engine runs onDeactivate first; this only guards a collider freed some other way.
    leaveWorld();
}

void Collider::setTrigger(bool on) {
    // The second argument below is true for a trigger flip and false for a shape or material
    // change.
    if (on == isTrigger_) return;
    isTrigger_ = on;
    if (state_)
        if (PhysicsWorld* w = currentWorld()) w->impl().colliderChanged(*state_, true);
}

void Collider::setCommonMaterial(std::shared_ptr<SurfaceMaterial> material) {
    material_ = std::move(material);
    shapeChanged();
}

void Collider::shapeChanged() {
    if (state_)
        if (PhysicsWorld* w = currentWorld()) w->impl().colliderChanged(*state_, false);
}

RigidBody* Collider::attachedRigidbody() const {
    // The world's record answers first once its owner is known; otherwise the walk up the parents
    // finds the nearest live body, passing over those that aren't live.
    if (state_ && state_->ownerKnown) return state_->owner ? state_->owner->rb : nullptr;
    if (shape().upright) return nullptr; // a character mover moves itself
    for (const SceneObject* o = &object(); o; o = o->parent())
        for (RigidBody* rb : o->getComponents<RigidBody>())
            if (rb->isLive()) return rb;
    return nullptr;
}

int Collider::layer() const { return object().layer(); }

Aabb Collider::bounds() const {
    const ColliderShape desc = shape();
    const WorldShape s = physics_internal::worldShape(desc, transform());
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        const glm::mat3 r = glm::mat3_cast(s.rotation);
        // Each rotated half axis adds its absolute reach. Half extents (2,1,1) turned 90 degrees
        // about Y give (1,1,2).
        const vec3 e = glm::abs(r[0]) * s.halfExtents.x + glm::abs(r[1]) * s.halfExtents.y + glm::abs(r[2]) * s.halfExtents.z;
        return {s.center - e, s.center + e};
    }
    case ColliderShape::Kind::Sphere: return {s.center - vec3(s.radius), s.center + vec3(s.radius)};
    case ColliderShape::Kind::Capsule: {
        const vec3 e = glm::abs(axisVector(s)) * s.halfHeight + vec3(s.radius);
        return {s.center - e, s.center + e};
    }
    case ColliderShape::Kind::Mesh: {
        // Without vertices the loop below would return its inverted starting box, so the box
        // shrinks to a point.
        if (!desc.mesh || desc.mesh->vertices.empty()) return {s.center, s.center};
        const mat4& m = transform().localToWorld();
        Aabb box{vec3(std::numeric_limits<float>::max()), vec3(std::numeric_limits<float>::lowest())};
        for (const vec3& p : desc.mesh->vertices) {
            const vec3 w = vec3(m * vec4(p, 1.f));
            box.min = glm::min(box.min, w);
            box.max = glm::max(box.max, w);
        }
        return box;
    }
    }
    return {s.center, s.center};
}

void Collider::appendTriangles(std::vector<vec3>& vertices, std::vector<uint32_t>& indices) const {
    const ColliderShape desc = shape();
    const WorldShape s = physics_internal::worldShape(desc, transform());
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        std::array<vec3, 8> corners;
        for (int i = 0; i < 8; ++i) {
            // Bits 0, 1 and 2 of the corner number choose the side in x, y and z: corner 5 is
            // (+,-,+).
            const vec3 sign((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
            corners[i] = s.center + s.rotation * (sign * s.halfExtents);
        }
        // Faces by corner bits: each quad is two triangles.
        constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
        // Corners are listed around each face, so both triangles share the diagonal f[0]-f[2];
        // `addOutward` settles the winding.
        for (const auto& f : faces) {
            addOutward(vertices, indices, corners[f[0]], corners[f[1]], corners[f[2]], s.center);
            addOutward(vertices, indices, corners[f[0]], corners[f[2]], corners[f[3]], s.center);
        }
        break;
    }
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule: addRound(s, vertices, indices); break;
    case ColliderShape::Kind::Mesh: {
        if (!desc.mesh) break;
        const CollisionMesh& mesh = *desc.mesh;
        const mat4& m = transform().localToWorld();
        // Mesh indices shift past what the caller already has: with 8 vertices present, mesh index
        // 2 becomes 10.
        const auto base = static_cast<uint32_t>(vertices.size());
        for (const vec3& p : mesh.vertices) vertices.push_back(vec3(m * vec4(p, 1.f)));
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            // An index past the mesh's own vertices would point outside them in the shared list,
            // so that triangle is left out.
            if (mesh.indices[i] >= mesh.vertices.size() || mesh.indices[i + 1] >= mesh.vertices.size() ||
                mesh.indices[i + 2] >= mesh.vertices.size())
                continue;
            indices.insert(indices.end(), {base + mesh.indices[i], base + mesh.indices[i + 1], base + mesh.indices[i + 2]});
        }
        break;
    }
    }
}

void Collider::onActivate() {
    if (!state_) state_ = engine().service<PhysicsWorld>().impl().addCollider(*this);
}

void Collider::onDeactivate() { leaveWorld(); }

void Collider::leaveWorld() {
    if (!state_) return;
    if (PhysicsWorld* w = currentWorld()) w->impl().removeCollider(*state_);
    // Cleared even when no world was found, so a second call, as from the destructor after
    // `onDeactivate`, does nothing.
    state_ = nullptr;
}

// Only forgets the record, so a later `leaveWorld` doesn't hand the world one that is gone.
void Collider::worldClosed(physics_internal::WorldKey) { state_ = nullptr; }

} // namespace holdout
