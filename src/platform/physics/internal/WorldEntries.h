#pragma once
// The physics world's records of colliders and bodies. Private to the physics service.
//
// Every Bullet collision object carries a pointer to an Entry: the record of one collider
// (static, trigger or character mover: an object of its own) or of one body (a rigid body whose
// compound shape holds the shapes of its colliders; each child shape points back at its
// collider's record). WorldImpl makes and owns the records; a component keeps a plain pointer to
// its own, given when it enters the world and forgotten when it leaves (in its onDeactivate, which
// the engine always runs before it frees a component), so neither side ever points at a freed one.
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMesh.h"
#include "platform/physics/LayerBits.h"
#include "platform/physics/RigidBody.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace holdout {
class SceneObject;
}

namespace holdout::physics_internal {

enum class Kind : uint8_t { Static, Trigger, Character, Kinematic, Dynamic };
// The broadphase group of each kind (one bit per kind), which the pair filter reads.
constexpr int kindGroup(Kind k) { return 1 << (static_cast<int>(k) + 1); }
// A body's broadphase entry keeps, in its mask, the layers its parts may be on (all of them
// until counted), so that a ray's walk can pass over a body with none it looks for unread.
inline bool bodyEntryOffLayers(const btBroadphaseProxy& proxy, uint32_t layers) {
    constexpr int bodies = kindGroup(Kind::Kinematic) | kindGroup(Kind::Dynamic);
    return (proxy.m_collisionFilterGroup & bodies) != 0 && (static_cast<uint32_t>(proxy.m_collisionFilterMask) & layers) == 0;
}

struct Entry {
    Kind kind = Kind::Static;
    uint64_t seq = 0; // order of registration, for reproducible event and result order
};

struct BodyState;

// How a collider takes part: not at all (yet), as an object of its own, or in a body's compound.
enum class Role : uint8_t { None, Own, Child };

struct ColliderState : Entry {
    Collider* collider = nullptr;
    Transform* transform = nullptr; // its object's, kept to spare a lookup per collider and step
    size_t index = 0; // in WorldImpl's list of colliders
    // In WorldImpl's list of colliders each sync looks at, or -1: a part of a body with a reach,
    // left to be placed when something asks.
    int watchSlot = -1;
    bool isCharacter = false;
    bool isMesh = false;
    // Declared so that each goes before what it points into.
    std::shared_ptr<const CollisionMesh> meshData; // the triangles the mesh shape reads
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // Role::Own
    Role role = Role::None;
    BodyState* owner = nullptr; // nearest body up the hierarchy (triggers keep one too)
    bool ownerKnown = false;
    // The parents walked to find the owner: up to the owner's object, or to the root when there
    // is none. Comparing against live parent pointers tells a re-parenting apart cheaply.
    std::vector<const SceneObject*> chain;
    uint64_t chainCheckedAt = ~uint64_t(0); // SceneObject::parentChanges() when the chain was last checked
    bool needsRebuild = true;
    bool woken = false; // a sleeper kept awake until the next step is over
    bool outOfReach = false; // left out of the world for a size or place Bullet cannot hold
    uint64_t stamp = 0;
    vec3 builtScale{-1.f};
    float volume = 0.f;
    btTransform local = btTransform::getIdentity(); // Role::Child: placement in the body's frame
    int childIndex = -1; // Role::Child: where in the compound it was last found
    int indexedLayer = -1; // the list of WorldImpl's index by layer it is on, or -1
    size_t layerSlot = 0;  // its place in that list
};

// A body's compound shape. While a body's parts wait to be placed, its box is the cube round the
// sphere of its reach about its object's place, which holds the parts in any pose.
class BodyShape : public btCompoundShape {
public:
    BodyShape() : btCompoundShape(false) {} // no tree over a dozen parts that all move
    void getAabb(const btTransform& t, btVector3& lo, btVector3& hi) const override {
        if (reach_ <= btScalar(0)) {
            btCompoundShape::getAabb(t, lo, hi);
            return;
        }
        const btVector3 c = t(reachCenter_);
        const btVector3 r(reach_, reach_, reach_);
        lo = c - r;
        hi = c + r;
    }
    // 0: the box of the parts as placed.
    void setReach(btScalar reach, const btVector3& center) {
        reach_ = reach;
        reachCenter_ = center;
    }
    btScalar reach() const { return reach_; }

private:
    btScalar reach_ = 0;
    btVector3 reachCenter_{0, 0, 0}; // the object's place in the body's frame
};

struct BodyState : Entry {
    RigidBody* rb = nullptr;
    Transform* transform = nullptr;
    size_t index = 0; // in WorldImpl's list of bodies
    std::unique_ptr<BodyShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderState*> children; // Role::Child colliders in its compound
    std::vector<ColliderState*> attached; // every collider whose owner this is
    vec3 com{0.f};                        // centre of mass in the object's frame (world units, no scale)
    // The inverse of the body's frame for its parts' placements, at this transform stamp (0: none).
    btTransform frameInverse = btTransform::getIdentity();
    uint64_t frameInverseAt = 0;
    uint64_t stamp = 0;
    bool inWorld = false;
    // A kinematic body sleeps in Bullet while it stands still, so that a step's passes over the
    // bodies (velocities from moves, boxes) pass over it; moved, it wakes for the step and one more.
    bool kinematicAwake = false;
    uint64_t movedForStep = 0; // the WorldImpl's count of steps done when it was last moved or built
    bool massDirty = true;     // shape, mass or kinematic flag changed: rebuild mass and re-add
    bool settingsDirty = true; // drag, gravity, rotation lock
    bool boundsDirty = false;  // a child moved: the compound's box is refreshed once, after all of them
    // The layers of the compound's parts, for queries to pass over a body with none they look for.
    uint32_t childLayers = 0;
    uint64_t childLayersAt = ~uint64_t(0); // SceneObject::layerChanges() when counted; ~0: count again
};

// The record behind a Bullet object, or none for objects the world did not make.
inline Entry* entryOf(const btCollisionObject* object) {
    return object ? static_cast<Entry*>(object->getUserPointer()) : nullptr;
}
// The collider behind a Bullet object, for compound bodies the child at `childIndex`.
ColliderState* colliderAt(const btCollisionObject* object, int childIndex);
// The collider behind a shape reported by a contact query.
ColliderState* colliderOf(const btCollisionObjectWrapper* wrapper);
// The collider's object is on a layer of `mask`.
bool layerAccepted(const ColliderState& c, LayerBits mask);
// Some part of the body's compound is on a layer of `mask`; the count is kept in its broadphase entry too.
bool someChildOn(BodyState& b, LayerBits mask);
// Its broadphase entry counts every layer again, until the parts are counted anew.
void markAllLayers(BodyState& b);

} // namespace holdout::physics_internal
