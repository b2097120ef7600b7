#pragma once
// The Bullet side of the physics world: registration of colliders and bodies, and the step.
// Private to the physics service: only its .cpp files include this header.
//
// It owns the Bullet world and the records of every collider and body in it (WorldEntries.h);
// a record is made when its component enters the world, which hands the component a pointer to
// it, and freed when the component leaves (in its onDeactivate, which the engine always runs before
// it frees a component), so Bullet never points at a freed one. It owns the TriggerTracker and
// drops a collider's pairs there before it frees the collider's record. It never writes into a
// component: it reads what a component hands over (shape, settings, pending forces) through the
// component's own interface and gives step results back the same way. Dying with components
// still in it, it tells each one so, and they forget their records.
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/ShapeMath.h"
#include "platform/physics/internal/TriggerTracker.h"
#include "platform/physics/internal/WorldEntries.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace holdout::physics_internal {

class WorldImpl {
public:
    // `engine` tells which objects changed parents (see checkParkedChains).
    explicit WorldImpl(const Engine& engine);
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    const btDbvtBroadphase& broadphase() const { return *broadphase_; }

    // Registration, from the components' hooks and setters. Adding returns the component's
    // record; removing frees it.
    ColliderState* addCollider(Collider& c);
    void removeCollider(ColliderState& c);
    void colliderChanged(ColliderState& c, bool triggerFlagChanged);
    BodyState* addBody(RigidBody& rb);
    void removeBody(BodyState& b);
    void bodyChanged(BodyState& b, bool massToo);
    // A character mover has put its capsule's centre at `center` and its transform to match.
    void characterMoved(ColliderState& c, const vec3& center);

    // Builds what is pending and brings transforms moved by code in. Before a step, the boxes of
    // awake bodies are left to the step.
    void sync(bool forStep = false);
    void step(float dt);
    // Places the parts of a kinematic body with a reach that moved since they were last placed
    // (the rest of a step's bringing in, done when something asks).
    void placeParts(BodyState& b);
    void setPartsPoser(std::function<bool(SceneObject&)> poser) { poser_ = std::move(poser); }
    // The same for every such body whose box meets `box`.
    void placePartsIn(const btDbvtVolume& box);
    // The trigger pairs that began and ended in the last step.
    std::vector<TriggerEvent> collectTriggerEvents() { return triggers_.collect(*dispatcher_); }

    const std::vector<std::unique_ptr<ColliderState>>& colliders() const { return colliders_; }
    // The colliders in the world (objects of their own and parts of bodies) whose objects are on
    // a layer of `mask`, in no set order; kept by layer, so a query for a rare layer (the
    // player's) need not walk a crowd.
    void collidersOn(LayerBits mask, std::vector<ColliderState*>& out);
    // How many colliders in the world are on a layer of `mask`.
    size_t countOn(LayerBits mask);
    size_t bodyCount() const { return bodies_.size(); }
    // After some object's layer changed, no body's count of its parts' layers holds: each of their
    // broadphase entries counts every layer again (bodyEntryOffLayers).
    void forgetCountedLayers();
    RigidBody* rigidbodyOf(const ColliderState& c) const { return c.owner ? c.owner->rb : nullptr; }

private:
    void updateCollider(ColliderState& c);
    void rebuildShape(ColliderState& c, const ColliderShape& desc, const WorldShape& ws);
    void detach(ColliderState& c);
    void attach(ColliderState& c, const WorldShape& ws);
    void setOwner(ColliderState& c, BodyState* owner);
    BodyState* findOwner(ColliderState& c);
    bool chainChanged(const ColliderState& c) const;
    Kind ownKind(const ColliderState& c) const;
    btTransform bodyFrame(const BodyState& b) const;
    btTransform childLocal(const BodyState& b, const WorldShape& ws) const;
    const btTransform& frameInverse(BodyState& b) const;
    void buildBody(BodyState& b);
    void rebuildMass(BodyState& b);
    void applySettings(BodyState& b);
    void pushBody(BodyState& b, bool forStep);
    void wakeKinematic(BodyState& b, bool added = false);
    void sleepStillKinematic();
    void applyPendingForces(BodyState& b);
    void writeBack(BodyState& b);
    void rebalanceWhenSettled();
    bool restsWhenStill(const ColliderState& c) const;
    void wake(ColliderState& c);
    void sleepWoken();
    void wakeBodiesTouching(const btCollisionObject& object);

    const Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;

    std::vector<std::unique_ptr<ColliderState>> colliders_;
    // The colliders a sync looks at: all but the parts of bodies with a reach that nothing but
    // their pose has changed. Those are left alone until something asks for them (placeParts),
    // so a crowd of figures costs a sync nothing per part; they are looked at again when they
    // change, leave their body, or some object changes parents. Walked in the order of the list
    // of colliders, as every sync has always walked them (Bullet's order of objects and parts
    // follows it); a collider no longer watched leaves a hole until the next sync.
    std::vector<ColliderState*> watched_;
    bool watchedInOrder_ = true;
    size_t watchedHoles_ = 0;
    void watch(ColliderState& c);
    void unwatch(ColliderState& c);
    void tidyWatched();
    void checkParkedChains();
    uint64_t parkedChainsAt_ = 0; // SceneObject::parentChanges() when the parked parts' parents were checked
    std::vector<BodyState*> unbuilt_; // bodies added since the last sync
    std::vector<std::unique_ptr<BodyState>> bodies_;
    TriggerTracker triggers_;
    std::vector<const btDbvtNode*> boxStack_;
    std::vector<const btDbvtNode*> partsStack_;
    std::vector<ColliderState*> partsScratch_;
    std::function<bool(SceneObject&)> poser_; // brings a figure's pose up to date before its parts are placed
    bool waitsForPlacement(ColliderState& c) const;
    void placePartsNearDynamicBodies(float dt);
    std::vector<ColliderState*> woken_;
    std::vector<BodyState*> awakeKinematic_; // kinematic bodies awake in Bullet (see BodyState)
    uint64_t stepsDone_ = 0;
    uint64_t nextSeq_ = 1;
    // Colliders added one by one leave the broadphase trees lopsided, which slows every ray and
    // every step; after a batch of additions they are rebuilt once things have settled.
    int addedSinceRebalance_ = 0;
    int stepsUntilRebalance_ = -1;
    bool dirty_ = true;
    uint64_t syncedStamp_ = 0;
    // Colliders in the world by layer: one joining or leaving takes or gives up its own place
    // (the last of its list moves into it); all are sorted again when some object's layer changed.
    void refreshLayerIndex();
    void indexLayer(ColliderState& c);
    void unindexLayer(ColliderState& c);
    std::array<std::vector<ColliderState*>, 32> byLayer_;
    uint64_t byLayerChanges_ = ~uint64_t(0);
    uint64_t countedLayersAt_ = ~uint64_t(0);
};

} // namespace holdout::physics_internal
