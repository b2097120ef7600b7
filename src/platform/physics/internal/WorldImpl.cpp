#include "platform/physics/internal/WorldImpl.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/internal/BroadphaseWalk.h"
#include "platform/physics/internal/BulletConvert.h"
#include "platform/physics/internal/WorldKey.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace holdout::physics_internal {

namespace {

constexpr float defaultFriction = 0.6f;

// Which pairs Bullet should look at. Triggers watch every solid collider; only dynamic bodies
// need contacts with the rest. Static, kinematic and character objects never collide among
// themselves, which keeps a town of static houses and a crowd of kinematic walkers cheap.
bool pairWanted(Kind a, Kind b) {
    if (a == Kind::Trigger || b == Kind::Trigger) return a != b;
    return a == Kind::Dynamic || b == Kind::Dynamic;
}

// Each object's kind also goes into its broadphase entry's group, so that the pairs of a crowd
// whose boxes overlap are turned away without reading the objects behind them. Never zero, and
// every mask takes every group: Bullet's own filters by group and mask let everything through.

Kind kindOfGroup(int group) { return static_cast<Kind>(std::countr_zero(static_cast<unsigned>(group)) - 1); }

template <class T>
void eraseValue(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

bool sameTransform(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-10f &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.f - 1e-7f;
}

const SurfaceMaterial* materialOf(const ColliderState& c) { return c.collider->commonMaterial().get(); }

void applyMaterial(btCollisionObject& object, const SurfaceMaterial* m) {
    object.setFriction(m ? m->dynamicFriction : defaultFriction);
    object.setRestitution(m ? m->bounciness : 0.f);
}

vec3 scaleOf(const Transform& t) { return glm::max(glm::abs(t.worldScale()), vec3(1e-4f)); }

// Bullet damps by (1 - d) per second, compounded; drag here is a rate per second.
float dampingFromDrag(float drag) { return 1.f - std::exp(-std::max(drag, 0.f)); }

std::unique_ptr<btConvexShape> makeCapsule(int axis, float radius, float straight) {
    switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, straight);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, straight);
    default: return std::make_unique<btCapsuleShape>(radius, straight);
    }
}

// A body with no solid part of its own (a spent case that only tumbles away) has nothing to
// touch anything with. Its parts changing re-adds it to the world, which asks again.
bool touchesNothing(const Entry& e) {
    return (e.kind == Kind::Kinematic || e.kind == Kind::Dynamic) && static_cast<const BodyState&>(e).children.empty();
}

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!pairWanted(kindOfGroup(p0->m_collisionFilterGroup), kindOfGroup(p1->m_collisionFilterGroup))) return false;
        const Entry* a = entryOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Entry* b = entryOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || !pairWanted(a->kind, b->kind) || touchesNothing(*a) || touchesNothing(*b)) return false;
        // A trigger carried by a body does not watch that body.
        if (a->kind == Kind::Trigger && static_cast<const ColliderState*>(a)->owner == b) return false;
        if (b->kind == Kind::Trigger && static_cast<const ColliderState*>(b)->owner == a) return false;
        return true;
    }
};

// Bullet's pools hold 4096 contact manifolds and 4096 pair algorithms by default, about 4 MB made
// at start. A day here keeps some fifty manifolds alive and a few thousand only for a step now and
// then; a pool that runs out hands the rest out of the heap, so the pools are sized to the usual
// load and the rare crowded step pays a few allocations instead.
constexpr int kManifoldPool = 512;
constexpr int kPairAlgorithmPool = 512;

btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kManifoldPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPairAlgorithmPool;
    return info;
}

} // namespace

WorldImpl::WorldImpl(const Engine& engine)
    : engine_(engine), config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        config_.get())),
      pairFilter_(std::make_unique<PairFilter>()) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static objects sleep; their boxes are refreshed by hand when code moves them.
    world_->setForceUpdateAllAabbs(false);
    // Moving boxes are stretched ahead along their motion, so the broadphase re-sorts them
    // less often.
    broadphase_->setVelocityPrediction(0.5f);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
}

WorldImpl::~WorldImpl() {
    for (auto& c : colliders_) {
        if (c->object) world_->removeCollisionObject(c->object.get());
        c->collider->worldClosed(WorldKey());
    }
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->rb->worldClosed(WorldKey());
    }
}

// ---- registration ------------------------------------------------------------------------

ColliderState* WorldImpl::addCollider(Collider& c) {
    auto s = std::make_unique<ColliderState>();
    s->collider = &c;
    s->transform = &c.transform();
    s->seq = nextSeq_++;
    s->index = colliders_.size();
    const ColliderShape shape = c.shape();
    s->isMesh = shape.kind == ColliderShape::Kind::Mesh;
    s->isCharacter = shape.upright;
    ColliderState* record = s.get();
    colliders_.push_back(std::move(s));
    watch(*record);
    dirty_ = true;
    return record;
}

void WorldImpl::removeCollider(ColliderState& s) {
    // Leaving the world is not leaving a trigger: neither side hears of it.
    triggers_.drop(s);
    detach(s);
    setOwner(s, nullptr);
    unwatch(s);
    const size_t i = s.index;
    if (i + 1 != colliders_.size()) {
        colliders_[i] = std::move(colliders_.back());
        colliders_[i]->index = i;
        if (colliders_[i]->watchSlot >= 0) watchedInOrder_ = false;
    }
    colliders_.pop_back();
    dirty_ = true;
}

void WorldImpl::colliderChanged(ColliderState& s, bool triggerFlagChanged) {
    if (triggerFlagChanged) triggers_.drop(s);
    s.needsRebuild = true;
    watch(s);
    dirty_ = true;
}

BodyState* WorldImpl::addBody(RigidBody& rb) {
    auto b = std::make_unique<BodyState>();
    b->rb = &rb;
    b->transform = &rb.transform();
    b->seq = nextSeq_++;
    b->index = bodies_.size();
    b->kind = rb.isKinematic() ? Kind::Kinematic : Kind::Dynamic;
    BodyState* record = b.get();
    bodies_.push_back(std::move(b));
    unbuilt_.push_back(record);
    // Colliders below may belong to it now.
    for (const Collider* c : rb.object().allInSubtree<Collider>(true))
        if (ColliderState* s = c->physicsState()) {
            s->ownerKnown = false;
            watch(*s);
        }
    dirty_ = true;
    return record;
}

void WorldImpl::removeBody(BodyState& record) {
    BodyState* b = &record;
    // Its colliders become static (or join a body further up) at the next sync.
    for (ColliderState* c : std::vector<ColliderState*>(b->attached)) {
        detach(*c);
        setOwner(*c, nullptr);
        c->needsRebuild = true;
        c->ownerKnown = false;
        watch(*c);
    }
    eraseValue(unbuilt_, b);
    if (b->kinematicAwake) eraseValue(awakeKinematic_, b);
    else if (b->inWorld && b->kind == Kind::Kinematic) wakeBodiesTouching(*b->body);
    if (b->inWorld) world_->removeRigidBody(b->body.get());
    const size_t i = b->index;
    if (i + 1 != bodies_.size()) {
        bodies_[i] = std::move(bodies_.back());
        bodies_[i]->index = i;
    }
    bodies_.pop_back();
    dirty_ = true;
}

void WorldImpl::bodyChanged(BodyState& b, bool massToo) {
    (massToo ? b.massDirty : b.settingsDirty) = true;
    dirty_ = true;
}

void WorldImpl::characterMoved(ColliderState& c, const vec3& center) {
    c.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    world_->updateSingleAabb(c.object.get());
    c.stamp = c.transform->changeStamp();
}

// ---- colliders ---------------------------------------------------------------------------

Kind WorldImpl::ownKind(const ColliderState& c) const {
    if (c.isCharacter) return Kind::Character;
    return c.collider->isTrigger() ? Kind::Trigger : Kind::Static;
}

void WorldImpl::setOwner(ColliderState& c, BodyState* owner) {
    if (c.owner == owner) return;
    if (c.owner) eraseValue(c.owner->attached, &c);
    c.owner = owner;
    if (owner) owner->attached.push_back(&c);
}

BodyState* WorldImpl::findOwner(ColliderState& c) {
    c.chain.clear();
    if (c.isCharacter) return nullptr; // a character mover is its own kind of body
    const SceneObject* self = &c.collider->object();
    for (const SceneObject* o = self; o; o = o->parent()) {
        if (o != self) c.chain.push_back(o);
        if (const RigidBody* rb = o->getComponent<RigidBody>(); rb && rb->physicsState()) return rb->physicsState();
    }
    return nullptr;
}

bool WorldImpl::chainChanged(const ColliderState& c) const {
    if (c.isCharacter) return false;
    // Only live parents are followed; the kept pointers are compared, never read.
    const SceneObject* o = &c.collider->object();
    for (const SceneObject* p : c.chain) {
        if (o->parent() != p) return true;
        o = p;
    }
    return c.owner ? false : o->parent() != nullptr;
}

btTransform WorldImpl::bodyFrame(const BodyState& b) const {
    const Transform& t = *b.transform;
    const quat q = t.rotation();
    return toBt(t.position() + q * b.com, q);
}

const btTransform& WorldImpl::frameInverse(BodyState& b) const {
    const uint64_t stamp = b.transform->changeStamp();
    if (b.frameInverseAt != stamp) {
        b.frameInverse = bodyFrame(b).inverse();
        b.frameInverseAt = stamp;
    }
    return b.frameInverse;
}

btTransform WorldImpl::childLocal(const BodyState& b, const WorldShape& ws) const {
    return bodyFrame(b).inverseTimes(toBt(ws.center, ws.rotation));
}

void WorldImpl::updateCollider(ColliderState& c) {
    Collider& col = *c.collider;
    // The walk up the parents only when some object has changed parents since the last one.
    if (!c.ownerKnown || (c.chainCheckedAt != SceneObject::parentChanges() && chainChanged(c))) {
        BodyState* owner = findOwner(c);
        c.ownerKnown = true;
        if (owner != c.owner) {
            detach(c);
            setOwner(c, owner);
            c.needsRebuild = true;
        }
    }
    c.chainCheckedAt = SceneObject::parentChanges();
    const Transform& t = *c.transform;
    if (!c.needsRebuild && c.role == Role::Child && &col.object() == &c.owner->rb->object() &&
        sameScale(scaleOf(t), c.builtScale)) {
        c.stamp = t.changeStamp(); // it rides on its own object's body: nothing moved relative to it
        return;
    }
    const ColliderShape desc = col.shape();
    const WorldShape ws = worldShape(desc, t);
    if (!withinReach(ws)) {
        // Out of the world until it is back within reach; a huge or broken number never gets to Bullet.
        if (!c.outOfReach)
            Log::warning("a collider too large or too far out is left out of the physics: " + col.object().name());
        detach(c);
        c.outOfReach = true;
        c.needsRebuild = true;
        c.stamp = t.changeStamp();
        return;
    }
    c.outOfReach = false;
    if (c.needsRebuild || !sameScale(ws.scale, c.builtScale)) {
        detach(c);
        rebuildShape(c, desc, ws);
        attach(c, ws);
        c.needsRebuild = false;
    } else if (c.role == Role::Own) {
        c.object->setWorldTransform(toBt(ws.center, ws.rotation));
        if (c.kind == Kind::Static) wakeBodiesTouching(*c.object); // where it was
        world_->updateSingleAabb(c.object.get());
        if (restsWhenStill(c)) wake(c);
        if (c.kind == Kind::Static) wakeBodiesTouching(*c.object); // and where it is
    } else if (c.role == Role::Child) {
        BodyState& b = *c.owner;
        const btTransform local = frameInverse(b) * toBt(ws.center, ws.rotation);
        if (!sameTransform(local, c.local)) {
            c.local = local;
            // Where it was last found; parts removed before it move it.
            int i = c.childIndex;
            if (i < 0 || i >= b.compound->getNumChildShapes() || b.compound->getChildShape(i) != c.shape.get()) {
                i = 0;
                while (i < b.compound->getNumChildShapes() && b.compound->getChildShape(i) != c.shape.get()) ++i;
                c.childIndex = i;
            }
            if (i < b.compound->getNumChildShapes()) b.compound->updateChildTransform(i, local, false);
            // An animated figure moves most of its parts each step: one refresh for all of them.
            b.boundsDirty = true;
        }
    }
    c.stamp = t.changeStamp();
}

void WorldImpl::rebuildShape(ColliderState& c, const ColliderShape& desc, const WorldShape& ws) {
    c.shape.reset();
    c.meshInterface.reset();
    c.meshData.reset();
    switch (ws.kind) {
    case ColliderShape::Kind::Box: {
        const vec3 half = glm::max(ws.halfExtents, vec3(1e-4f));
        auto box = std::make_unique<btBoxShape>(toBt(half));
        // Bullet keeps its margin inside the box; thin boxes need a thinner one.
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        c.shape = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere: c.shape = std::make_unique<btSphereShape>(std::max(ws.radius, 1e-4f)); break;
    case ColliderShape::Kind::Capsule:
        if (ws.halfHeight <= 1e-5f) c.shape = std::make_unique<btSphereShape>(std::max(ws.radius, 1e-4f));
        else c.shape = makeCapsule(ws.axis, std::max(ws.radius, 1e-4f), 2.f * ws.halfHeight);
        break;
    case ColliderShape::Kind::Mesh: {
        const CollisionMesh* mesh = desc.mesh.get();
        const size_t triangles = mesh ? mesh->triangleCount() : 0;
        if (triangles == 0) break;
        if (!meshWithinReach(*mesh, ws.scale)) {
            Log::warning("a mesh collider too large or too far out is left out of the physics: " +
                         c.collider->object().name());
            return;
        }
        const size_t vertexCount = mesh->vertices.size();
        for (size_t i = 0; i < triangles * 3; ++i)
            if (mesh->indices[i] >= vertexCount) {
                Log::warning("mesh collider with an index past its vertices left out: " + c.collider->object().name());
                return;
            }
        c.meshData = desc.mesh;
        // Bullet only reads the arrays; its interface takes them without const.
        c.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(triangles), reinterpret_cast<int*>(const_cast<uint32_t*>(mesh->indices.data())),
            static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(vertexCount),
            const_cast<float*>(&mesh->vertices.front().x), static_cast<int>(sizeof(vec3)));
        const bool unitScale = sameScale(ws.scale, vec3(1.f));
        auto shape = std::make_unique<btBvhTriangleMeshShape>(c.meshInterface.get(), true, unitScale);
        if (!unitScale) shape->setLocalScaling(toBt(ws.scale)); // builds the tree at this scale
        c.shape = std::move(shape);
        break;
    }
    }
    c.builtScale = ws.scale;
    c.volume = shapeVolume(ws);
    if (c.shape) c.shape->setUserPointer(&c);
}

void WorldImpl::detach(ColliderState& c) {
    watch(c); // no longer a part that waits, whatever it becomes
    unindexLayer(c);
    if (c.woken) {
        eraseValue(woken_, &c);
        c.woken = false;
    }
    if (c.role == Role::Own && c.object) {
        // Bodies asleep on a static collider would hang in the air once it is gone.
        if (c.kind == Kind::Static) wakeBodiesTouching(*c.object);
        world_->removeCollisionObject(c.object.get());
    }
    c.object.reset();
    if (c.role == Role::Child && c.owner) {
        BodyState& b = *c.owner;
        // Nor on a part of a body asleep (see sleepStillKinematic).
        if (b.inWorld && b.kind == Kind::Kinematic && !b.kinematicAwake) wakeBodiesTouching(*b.body);
        b.compound->removeChildShape(c.shape.get());
        eraseValue(b.children, &c);
        b.childLayersAt = ~uint64_t(0);
        markAllLayers(b);
        b.massDirty = true;
        dirty_ = true;
        if (b.inWorld) world_->updateSingleAabb(b.body.get());
    }
    c.role = Role::None;
}

void WorldImpl::attach(ColliderState& c, const WorldShape& ws) {
    if (!c.shape) return;
    BodyState* owner = c.owner;
    if (owner && !c.isCharacter && !c.isMesh && !c.collider->isTrigger()) {
        c.local = childLocal(*owner, ws);
        owner->compound->addChildShape(c.local, c.shape.get());
        owner->children.push_back(&c);
        owner->childLayersAt = ~uint64_t(0);
        markAllLayers(*owner);
        owner->massDirty = true;
        c.role = Role::Child;
        indexLayer(c);
        return;
    }
    if (owner && c.isMesh)
        Log::warning("a mesh collider under a rigid body stays a static surface: " + c.collider->object().name());
    c.kind = ownKind(c);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape.get());
    object->setUserPointer(static_cast<Entry*>(&c));
    object->setWorldTransform(toBt(ws.center, ws.rotation));
    applyMaterial(*object, materialOf(c));
    switch (c.kind) {
    case Kind::Trigger:
        object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        break;
    case Kind::Character: object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT); break;
    default: object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT); break;
    }
    world_->addCollisionObject(object.get(), kindGroup(c.kind), btBroadphaseProxy::AllFilter);
    ++addedSinceRebalance_;
    c.object = std::move(object);
    c.role = Role::Own;
    indexLayer(c);
    // Movers and triggers on bodies stay awake so their pairs are looked at every step.
    // Static colliders and static triggers sleep: a pair of two sleepers is not looked at,
    // and keeps the contacts it had, which stay right while neither moves. Added or moved,
    // they wake for one step.
    if (restsWhenStill(c)) wake(c);
    else c.object->forceActivationState(DISABLE_DEACTIVATION);
}

void WorldImpl::wakeBodiesTouching(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    const btDbvtVolume box = btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax);
    forEachObjectIn(*broadphase_, box, boxStack_, [&](btCollisionObject& other) {
        if (const Entry* e = entryOf(&other); e && e->kind == Kind::Dynamic) other.activate(true);
    });
}

bool WorldImpl::restsWhenStill(const ColliderState& c) const {
    return c.kind == Kind::Static || (c.kind == Kind::Trigger && !c.owner);
}

void WorldImpl::wake(ColliderState& c) {
    c.object->forceActivationState(ACTIVE_TAG);
    if (!c.woken) {
        c.woken = true;
        woken_.push_back(&c);
    }
}

void WorldImpl::sleepWoken() {
    for (ColliderState* c : woken_) {
        c->woken = false;
        if (c->object) c->object->forceActivationState(ISLAND_SLEEPING);
    }
    woken_.clear();
}

// ---- colliders by layer ------------------------------------------------------------------

void WorldImpl::indexLayer(ColliderState& c) {
    unindexLayer(c);
    const int layer = c.collider->object().layer();
    if (layer < 0 || layer >= 32) return;
    std::vector<ColliderState*>& list = byLayer_[static_cast<size_t>(layer)];
    c.indexedLayer = layer;
    c.layerSlot = list.size();
    list.push_back(&c);
}

void WorldImpl::unindexLayer(ColliderState& c) {
    if (c.indexedLayer < 0) return;
    std::vector<ColliderState*>& list = byLayer_[static_cast<size_t>(c.indexedLayer)];
    ColliderState* last = list.back();
    list[c.layerSlot] = last;
    last->layerSlot = c.layerSlot;
    list.pop_back();
    c.indexedLayer = -1;
}

void WorldImpl::forgetCountedLayers() {
    if (countedLayersAt_ == SceneObject::layerChanges()) return;
    for (auto& b : bodies_) markAllLayers(*b);
    countedLayersAt_ = SceneObject::layerChanges();
}

void WorldImpl::refreshLayerIndex() {
    if (byLayerChanges_ == SceneObject::layerChanges()) return;
    for (auto& list : byLayer_) list.clear();
    for (const auto& c : colliders_) {
        c->indexedLayer = -1;
        if (c->role != Role::None) indexLayer(*c);
    }
    byLayerChanges_ = SceneObject::layerChanges();
}

size_t WorldImpl::countOn(LayerBits mask) {
    refreshLayerIndex();
    size_t n = 0;
    for (size_t layer = 0; layer < byLayer_.size(); ++layer)
        if (mask.contains(static_cast<int>(layer))) n += byLayer_[layer].size();
    return n;
}

void WorldImpl::collidersOn(LayerBits mask, std::vector<ColliderState*>& out) {
    refreshLayerIndex();
    for (size_t layer = 0; layer < byLayer_.size(); ++layer)
        if (mask.contains(static_cast<int>(layer))) out.insert(out.end(), byLayer_[layer].begin(), byLayer_[layer].end());
}

// ---- bodies ------------------------------------------------------------------------------

void WorldImpl::buildBody(BodyState& b) {
    // Velocities given before the body was built; it reads its own built body once there is one.
    const vec3 velocity = b.rb->velocity();
    const vec3 angularVelocity = b.rb->angularVelocity();
    b.compound = std::make_unique<BodyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(static_cast<Entry*>(&b));
    b.body->setLinearVelocity(toBt(velocity));
    b.body->setAngularVelocity(toBt(angularVelocity));
    b.massDirty = true;
}

void WorldImpl::rebuildMass(BodyState& b) {
    if (!b.body) buildBody(b);
    RigidBody& rb = *b.rb;
    const Transform& t = *b.transform;
    const vec3 p = t.position();
    const quat qi = glm::inverse(t.rotation());

    // Centre of mass: the colliders' centres weighed by their volumes.
    vec3 sum(0.f);
    float total = 0.f;
    for (const ColliderState* c : b.children) {
        const WorldShape ws = worldShape(c->collider->shape(), *c->transform);
        const float w = std::max(c->volume, 1e-9f);
        sum += (qi * (ws.center - p)) * w;
        total += w;
    }
    b.com = total > 0.f ? sum / total : vec3(0.f);
    b.frameInverseAt = 0;
    const btTransform frameInverse = bodyFrame(b).inverse();
    for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
        auto* c = static_cast<ColliderState*>(b.compound->getChildShape(i)->getUserPointer());
        const WorldShape ws = worldShape(c->collider->shape(), *c->transform);
        c->local = frameInverse * toBt(ws.center, ws.rotation);
        b.compound->updateChildTransform(i, c->local, false);
    }
    b.compound->recalculateLocalAabb();
    // Placed afresh; whether they wait for placement from now on is the next sync's to say.
    for (ColliderState* c : b.children) watch(*c);

    const bool wasKinematic = b.kind == Kind::Kinematic;
    const bool kinematic = rb.isKinematic();
    b.kind = kinematic ? Kind::Kinematic : Kind::Dynamic;
    // A kinematic figure whose reach is known keeps that sphere as its box and places its parts
    // when asked; a dynamic one needs them every step.
    b.compound->setReach(kinematic ? rb.partsReach() : 0.f, toBt(rb.partsReachCenter() - b.com));
    btRigidBody& body = *b.body;
    if (b.inWorld && wasKinematic && !b.kinematicAwake) wakeBodiesTouching(body);
    if (b.inWorld) world_->removeRigidBody(&body);
    if (kinematic) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.f, btVector3(0, 0, 0));
        if (!wasKinematic || !b.inWorld) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
    } else {
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(rb.mass(), inertia);
        else inertia = btVector3(1, 1, 1) * (0.1f * rb.mass());
        body.setMassProps(rb.mass(), inertia);
    }
    body.updateInertiaTensor();
    const btTransform frame = bodyFrame(b);
    body.setWorldTransform(frame);
    body.setInterpolationWorldTransform(frame);
    applySettings(b);
    // Not counted towards a rebuild of the trees: a body moves, and the broadphase keeps the tree
    // of moving boxes in shape itself, step by step (a zombie handed out or made kinematic would
    // otherwise have the whole town's tree rebuilt every few dozen).
    world_->addRigidBody(&body, kindGroup(b.kind), btBroadphaseProxy::AllFilter);
    if (!kinematic && !rb.useGravity()) body.setGravity(btVector3(0, 0, 0));
    b.inWorld = true;
    if (kinematic) {
        wakeKinematic(b, true); // added afresh, it has Bullet's default state
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    b.massDirty = false;
    b.stamp = t.changeStamp();
}

void WorldImpl::applySettings(BodyState& b) {
    const RigidBody& rb = *b.rb;
    btRigidBody& body = *b.body;
    body.setDamping(dampingFromDrag(rb.drag()), dampingFromDrag(rb.angularDrag()));
    body.setAngularFactor(rb.freezeRotation() ? 0.f : 1.f);
    if (rb.useGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        if (b.kind == Kind::Dynamic) body.setGravity(world_->getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // The solver takes one material per body: the first collider's.
    applyMaterial(body, b.children.empty() ? nullptr : materialOf(*b.children.front()));
    // Swept collision keeps small fast bodies (shells) out of walls.
    if (b.kind == Kind::Dynamic && b.compound->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        b.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float smallest = std::min({half.x(), half.y(), half.z()});
        body.setCcdMotionThreshold(smallest);
        body.setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        body.setCcdMotionThreshold(0.f);
    }
    b.settingsDirty = false;
}

void WorldImpl::pushBody(BodyState& b, bool forStep) {
    btRigidBody& body = *b.body;
    const btTransform frame = bodyFrame(b);
    body.setWorldTransform(frame);
    if (b.kind == Kind::Dynamic) {
        // Moved by code: a jump, not a motion.
        body.setInterpolationWorldTransform(frame);
        body.activate(true);
    }
    if (b.kind == Kind::Kinematic) wakeKinematic(b);
    // A step refreshes the boxes of awake bodies itself.
    if (!forStep) world_->updateSingleAabb(&body);
    b.stamp = b.transform->changeStamp();
}

// Awake, Bullet takes a kinematic body's velocity from its move in the next step, and refreshes
// its box; asleep, it passes over both and keeps it where it stands, with no velocity.
// Whatever came to rest on it while it slept (a spent case on a shoulder) is woken where it
// stood, before its box leaves: sleeping bodies do not notice their support going.
void WorldImpl::wakeKinematic(BodyState& b, bool added) {
    b.movedForStep = stepsDone_;
    if ((b.kinematicAwake && !added) || !b.inWorld) return;
    if (!b.kinematicAwake && !added) wakeBodiesTouching(*b.body);
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    if (!b.kinematicAwake) awakeKinematic_.push_back(&b);
    b.kinematicAwake = true;
}

// After a step: a kinematic body not moved for it has just had its velocity set to none and its
// box to where it stands, so it sleeps until it moves again. Awake objects (a dynamic body, the
// player's capsule, a trigger on a body) still meet it; only a pair of two sleepers is not looked
// at, and keeps the contacts it had, which stay right while neither moves.
void WorldImpl::sleepStillKinematic() {
    std::erase_if(awakeKinematic_, [&](BodyState* b) {
        if (b->kind != Kind::Kinematic || !b->inWorld) {
            b->kinematicAwake = false;
            return true;
        }
        if (b->movedForStep == stepsDone_) return false;
        b->body->forceActivationState(ISLAND_SLEEPING);
        b->kinematicAwake = false;
        return true;
    });
    ++stepsDone_;
}

void WorldImpl::applyPendingForces(BodyState& b) {
    // A kinematic body has none to give (RigidBody::push refuses them and turning kinematic drops
    // them): a crowd's bodies are passed over without a look at their components.
    if (b.kind == Kind::Kinematic) return;
    if (!b.rb->hasPendingForces()) return;
    const PendingForces f = b.rb->takePendingForces(WorldKey());
    if (b.kind != Kind::Dynamic || !b.inWorld) return; // a kinematic body drops them
    btRigidBody& body = *b.body;
    body.activate(true);
    body.applyCentralForce(toBt(f.force));
    body.applyCentralImpulse(toBt(f.impulse));
    body.applyTorque(toBt(f.torque));
    body.applyTorqueImpulse(toBt(f.torqueImpulse));
    body.setAngularVelocity(body.getAngularVelocity() + toBt(f.spinChange) * body.getAngularFactor());
    if (f.spinAcceleration != vec3(0.f)) {
        const btMatrix3x3& invInertia = body.getInvInertiaTensorWorld();
        if (std::abs(invInertia.determinant()) > 1e-12f) body.applyTorque(invInertia.inverse() * toBt(f.spinAcceleration));
    }
}

void WorldImpl::writeBack(BodyState& b) {
    if (b.kind != Kind::Dynamic || !b.inWorld || !b.body->isActive()) return;
    const btTransform& w = b.body->getWorldTransform();
    const quat q = toGlm(w.getRotation());
    b.rb->syncFromSimulation(toGlm(w.getOrigin()) - q * b.com, q, WorldKey());
    b.stamp = b.transform->changeStamp();
}

// ---- the step ----------------------------------------------------------------------------

void WorldImpl::sync(bool forStep) {
    if (!dirty_ && Transform::latestStamp() == syncedStamp_) return;
    for (BodyState* b : unbuilt_)
        if (!b->body) buildBody(*b);
    unbuilt_.clear();
    tidyWatched();
    checkParkedChains();
    tidyWatched();
    for (size_t i = 0; i < watched_.size(); ++i) {
        ColliderState* c = watched_[i];
        if (!c) continue;
        if (c->role == Role::Child && waitsForPlacement(*c)) {
            unwatch(*c);
            continue;
        }
        if (c->needsRebuild || !c->ownerKnown || c->transform->changeStamp() != c->stamp) updateCollider(*c);
    }
    // One pass over the bodies: in a crowd, visiting each costs more than what is done there.
    for (auto& b : bodies_) {
        if (b->boundsDirty) {
            b->boundsDirty = false;
            if (b->compound) {
                b->compound->recalculateLocalAabb();
                // A step refreshes the boxes of awake bodies itself.
                if (b->inWorld && !(forStep && b->body->isActive())) world_->updateSingleAabb(b->body.get());
            }
        }
        if (b->massDirty) {
            rebuildMass(*b);
            continue;
        }
        if (b->settingsDirty) applySettings(*b);
        if (b->transform->changeStamp() != b->stamp) pushBody(*b, forStep);
    }
    dirty_ = false;
    syncedStamp_ = Transform::latestStamp();
}

void WorldImpl::watch(ColliderState& c) {
    if (c.watchSlot >= 0) return;
    if (!watched_.empty() && watched_.back() && watched_.back()->index > c.index) watchedInOrder_ = false;
    c.watchSlot = static_cast<int>(watched_.size());
    watched_.push_back(&c);
}

void WorldImpl::unwatch(ColliderState& c) {
    if (c.watchSlot < 0) return;
    watched_[static_cast<size_t>(c.watchSlot)] = nullptr;
    c.watchSlot = -1;
    ++watchedHoles_;
}

void WorldImpl::tidyWatched() {
    if (watchedInOrder_ && watchedHoles_ == 0) return;
    watched_.erase(std::remove(watched_.begin(), watched_.end(), nullptr), watched_.end());
    if (!watchedInOrder_)
        std::sort(watched_.begin(), watched_.end(), [](const ColliderState* a, const ColliderState* b) { return a->index < b->index; });
    for (size_t i = 0; i < watched_.size(); ++i) watched_[i]->watchSlot = static_cast<int>(i);
    watchedInOrder_ = true;
    watchedHoles_ = 0;
}

// A parked part whose line of parents changed may no longer belong to its body: the sync looks
// at it again. (The list of watched colliders has no holes here.)
void WorldImpl::checkParkedChains() {
    const uint64_t changes = SceneObject::parentChanges();
    if (parkedChainsAt_ == changes) return;
    const uint64_t since = parkedChainsAt_;
    parkedChainsAt_ = changes;
    if (watched_.size() == colliders_.size()) return;
    // A part can only have left its body if it lies under an object moved since: look under those
    // (a bullet hole, a spent case) rather than up from every part of a crowd of figures. A
    // part not looked at keeps its older check, and is checked again when it is placed.
    const auto lookUnder = [&](const SceneObject& moved) {
        for (const Collider* collider : moved.allInSubtree<Collider>(true)) {
            ColliderState* c = collider->physicsState();
            if (c && c->watchSlot < 0 && chainChanged(*c)) watch(*c);
        }
    };
    if (engine_.forEachReparentedSince(since, lookUnder)) return;
    for (const auto& c : colliders_) {
        if (c->watchSlot >= 0 || c->chainCheckedAt == changes) continue;
        if (chainChanged(*c)) watch(*c);
        else c->chainCheckedAt = changes;
    }
}

// A moved part of a kinematic body with a reach, which nothing has changed but its pose. Objects
// re-parented elsewhere (a shot's mark, an effect) leave its own line of parents as it was.
bool WorldImpl::waitsForPlacement(ColliderState& c) const {
    if (c.needsRebuild || !c.ownerKnown || c.role != Role::Child || !c.owner || !c.owner->compound ||
        c.owner->compound->reach() <= 0.f || c.owner->massDirty || &c.collider->object() == &c.owner->rb->object())
        return false;
    if (c.chainCheckedAt != SceneObject::parentChanges()) {
        if (chainChanged(c)) return false;
        c.chainCheckedAt = SceneObject::parentChanges();
    }
    return true;
}

void WorldImpl::placeParts(BodyState& b) {
    // A body without a reach has its parts placed by every sync.
    if (!b.compound || b.compound->reach() <= 0.f) return;
    if (poser_) poser_(b.rb->object());
    // A part whose shape must be rebuilt leaves and rejoins the list: walk a copy.
    partsScratch_.assign(b.children.begin(), b.children.end());
    for (ColliderState* c : partsScratch_)
        if (c->needsRebuild || !c->ownerKnown || c->transform->changeStamp() != c->stamp) updateCollider(*c);
    b.boundsDirty = false; // the box is the reach's, whatever the pose
}

void WorldImpl::placePartsIn(const btDbvtVolume& box) {
    forEachObjectIn(*broadphase_, box, partsStack_, [&](btCollisionObject& object) {
        if (Entry* e = entryOf(&object); e && e->kind == Kind::Kinematic) placeParts(static_cast<BodyState&>(*e));
    });
}

// Contacts with dynamic bodies are found from the parts as they stand: place those a dynamic
// body may reach in this step.
void WorldImpl::placePartsNearDynamicBodies(float dt) {
    for (auto& b : bodies_) {
        if (b->kind != Kind::Dynamic || !b->inWorld || b->children.empty() || !b->body->getBroadphaseHandle()) continue;
        const btBroadphaseProxy* proxy = b->body->getBroadphaseHandle();
        const btVector3 travel = b->body->getLinearVelocity().absolute() * dt + btVector3(0.1f, 0.1f, 0.1f);
        placePartsIn(btDbvtVolume::FromMM(proxy->m_aabbMin - travel, proxy->m_aabbMax + travel));
    }
}

void WorldImpl::step(float dt) {
    sync(true);
    placePartsNearDynamicBodies(dt);
    for (auto& b : bodies_) applyPendingForces(*b);
    world_->stepSimulation(dt, 0); // exactly one step of dt
    sleepWoken();
    sleepStillKinematic();
    for (auto& b : bodies_) writeBack(*b);
    rebalanceWhenSettled();
}

void WorldImpl::rebalanceWhenSettled() {
    // Objects that stay put move to the broadphase's fixed tree two steps after they were added.
    constexpr int batch = 32;
    constexpr int settleSteps = 3;
    if (addedSinceRebalance_ >= batch) {
        addedSinceRebalance_ = 0;
        stepsUntilRebalance_ = settleSteps;
    }
    if (stepsUntilRebalance_ > 0 && --stepsUntilRebalance_ == 0) {
        broadphase_->optimize();
        broadphase_->m_fixedleft = 0; // the broadphase's own gradual reshuffling would undo it
    }
}

} // namespace holdout::physics_internal
