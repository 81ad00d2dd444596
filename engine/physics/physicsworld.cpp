#include "engine/physics/physicsworld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/loop/engine.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/bodyproxy.h"
#include "engine/physics/bulletmath.h"
#include "engine/physics/charactermover.h"
#include "engine/physics/collider.h"
#include "engine/physics/finite.h"
#include "engine/physics/meshcollider.h"
#include "engine/physics/physicstuning.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

// A solid, living collider on one of the mask's layers: what every query may hit.
bool queryable(const ColliderProxy* p, LayerMask mask) {
    // Accepts null, so callers can pass on whatever a lookup gave. The layer is read from the
    // object at each query, so changing it needs no rebuild.
    return p && p->alive() && !p->trigger && mask.contains(p->owner->object().layer);
}

const ColliderProxy* proxyOfHandle(const btBroadphaseProxy* bp) {
    return engine::proxyOf(static_cast<const btCollisionObject*>(bp->m_clientObject));
}

// Scenery, triggers and movers are plain collision objects without a rigid body, so they count as
// not dynamic. Unlike queryable, this needs a non-null proxy.
bool isDynamicBody(const ColliderProxy* p) {
    const btRigidBody* rb = p->rigid();
    return rb && !rb->isStaticOrKinematicObject();
}

// A collider of the mover's own object tree never blocks it.
bool inTree(const ColliderProxy* p, const Transform& root) { return p->owner->transform().isChildOf(&root); }

// Bullet's damping is the share of velocity lost per second; our drag is a rate.
float dampingFor(float drag) { return drag > 0 ? 1.0f - std::exp(-drag) : 0.0f; }

// Asking for the bounding box catches a NaN or infinite size whatever the type of shape. It is
// taken at the identity pose, so it judges the size alone; the place is checked in placeObject.
bool hasFiniteBox(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    return isFinite(lo) && isFinite(hi);
}

// The broadphase keeps every box grown by Bullet's contact threshold, so a
// walker resting a skin above the floor still finds the floor's box in each of
// its sweeps and runs the full convex cast against it. The box round the shape
// itself is tight: a shape that stays farther than `kMoverApartGap` outside the
// region `lo`..`hi` on some axis cannot come within Bullet's hit distance, and
// skipping it changes nothing the sweep or the overlap test would find.
bool apartFrom(const btBroadphaseProxy* bp, const btVector3& lo, const btVector3& hi) {
    const auto* o = static_cast<const btCollisionObject*>(bp->m_clientObject);
    btVector3 olo, ohi;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), olo, ohi);
    for (int i = 0; i < 3; ++i)
        if (olo[i] > hi[i] + kMoverApartGap || ohi[i] < lo[i] - kMoverApartGap) return true;
    return false;
}

// Walkers' capsules stand upright, so two of them can only meet where the
// moving one's axis, on its way from `from` to `to`, comes within the sum of
// their radii of the other's axis seen from above. Most walkers next to a
// walker are beside it, not in its way: their boxes overlap its sweep, their
// capsules cannot meet it.
bool walkerOutOfReach(const btBroadphaseProxy* bp, const ColliderProxy& q, const btVector3& from, const btVector3& to,
                      float radius) {
    if (!q.mover) return false;
    const auto* o = static_cast<const btCollisionObject*>(bp->m_clientObject);
    const auto* capsule = static_cast<const btCapsuleShape*>(o->getCollisionShape());
    const btVector3& c = o->getWorldTransform().getOrigin();
    const float ax = from.x(), az = from.z();
    const float dx = to.x() - ax, dz = to.z() - az;
    const float length2 = dx * dx + dz * dz;
    float t = length2 > 0 ? ((c.x() - ax) * dx + (c.z() - az) * dz) / length2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ox = c.x() - (ax + t * dx), oz = c.z() - (az + t * dz);
    const float reach = radius + capsule->getRadius() + kMoverApartGap;
    return ox * ox + oz * oz > reach * reach;
}

// Bullet reports a normal either in world space or in the hit object's own frame. Rotating is
// enough for the second case, because scale is built into the shape and is not part of the
// object's pose.
Vec3 hitNormal(const btCollisionObject* o, const btVector3& n, bool inWorld) {
    return fromBt(inWorld ? n : o->getWorldTransform().getBasis() * n);
}

// Collects the colliders a temporary shape touches, each once.
struct TouchCollector : btCollisionWorld::ContactResultCallback {
    // Tells the temporary object from the one it touches. The collector keeps a bare pointer, so
    // the probe has to outlive it.
    const btCollisionObject* probe;
    std::function<bool(const ColliderProxy*)> accept;
    std::vector<ColliderProxy*> found;

    TouchCollector(const btCollisionObject* p, std::function<bool(const ColliderProxy*)> a)
        : probe(p), accept(std::move(a)) {}

    // Replaces Bullet's own group and mask test, so accept alone decides. That is how scenery,
    // which enters the world with a narrow pair mask, is still found.
    bool needsCollision(btBroadphaseProxy* bp) const override { return accept(proxyOfHandle(bp)); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Bullet also reports points that are merely near each other, with a positive distance. A
        // gap of 0.0005 counts as touching here, a gap of 0.01 does not; overlaps have negative
        // distances.
        if (cp.getDistance() > kTouchTolerance) return 0;
        // Bullet may hand over the pair in either order, so the other object is found by comparing
        // with the probe.
        const btCollisionObject* other =
            w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
        auto* p = const_cast<ColliderProxy*>(engine::proxyOf(other));
        // One pair of shapes can give several contact points, so a collider already listed is not
        // added again.
        if (p && std::find(found.begin(), found.end(), p) == found.end()) found.push_back(p);
        return 0;
    }
};

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, several
// megabytes laid out (and paged in) when the world is made, which is during the load frame
// of the first scene with physics. A match or a campaign level keeps under a hundred pairs; past
// the pools Bullet takes memory from the heap, with the same results.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
    world_->setGravity(toBt(kDefaultGravity));
    // Scenery boxes are refreshed when it moves; Bullet need only refresh the bodies it moves.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Bullet's world touches its objects when it goes, so they leave it first.
    for (auto& p : proxies_) {
        removeFromWorld(*p);
        // With the link cut, a later remove() for this collider finds no proxy and returns at once
        // instead of reaching into a world that is gone. The bodies below are unlinked for the
        // same reason. No exit events are sent.
        p->owner->proxy_ = nullptr;
    }
    for (BodyProxy* b : bodies_) {
        b->world = nullptr;
        b->carrier = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::current() { return Engine::require("physics").system<PhysicsWorld>(); }

// ---- registration -------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
    if (c.proxy_) return;
    auto p = std::make_unique<ColliderProxy>();
    p->world = this;
    p->owner = &c;
    p->life = c.life();
    p->id = nextId_++;
    p->index = proxies_.size();
    c.proxy_ = p.get();
    proxies_.push_back(std::move(p));
    ++layout_;
    watches_.push_back({&c.transform(), 0, false});
    // A body on this object that has no shape yet takes this one.
    if (Rigidbody* rb = c.object().getComponent<Rigidbody>(); rb && rb->body_->world && !rb->body_->carrier)
        for (auto& q : proxies_)
            if (&q->owner->object() == &c.object()) q->needsRebuild = true;
    // Colliders below a walker move with it.
    if (c.isCharacterMover()) markTreeForRebuild(c.transform());
    structureDirty_ = true;
}

void PhysicsWorld::remove(Collider& c, bool silently) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    std::vector<Contact> gone;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->second.a == &c || it->second.b == &c) {
            gone.push_back(it->second);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    Rigidbody* carried = p->carries;
    removeFromWorld(*p);
    std::size_t i = p->index;
    c.proxy_ = nullptr;
    proxies_[i] = std::move(proxies_.back());
    proxies_[i]->index = i;
    proxies_.pop_back();
    watches_[i] = watches_.back();
    watches_.pop_back();
    structureDirty_ = true;
    // The lists of colliders under each tree may hold this one: they go, and are made again when asked for.
    trees_.clear();
    ++layout_;
    if (silently) return;
    if (carried && carried->body_->world) attachBody(*carried);
    for (const Contact& g : gone) deliver(TriggerEvent::Exit, *g.a, *g.b);
}

// A collider not yet added needs no mark, since it is built after add() anyway.
void PhysicsWorld::markRebuild(Collider& c) {
    if (!c.proxy_) return;
    c.proxy_->needsRebuild = true;
    structureDirty_ = true;
}

void PhysicsWorld::add(Rigidbody& rb) {
    BodyProxy& b = *rb.body_;
    // The world pointer doubles as the mark of being registered, so a second add changes nothing.
    // It also has to be set before the next sync, because eligibleCarrier ignores bodies without
    // it.
    if (b.world) return;
    b.world = this;
    bodies_.push_back(&b);
    attachBody(rb);
    // Colliders below the body now move with it. Their moves flag is worked out in rebuild(), so
    // they have to go through one.
    markTreeForRebuild(rb.transform());
}

void PhysicsWorld::remove(Rigidbody& rb, bool silently) {
    BodyProxy& b = *rb.body_;
    if (!b.world) return;
    // The collider goes out of the world at once, as its Bullet body stands for a Rigidbody that
    // is leaving. The next sync builds it again without a body. Its velocity is saved on the way,
    // so adding the same Rigidbody again resumes it.
    if (b.carrier) {
        ColliderProxy* p = b.carrier;
        removeFromWorld(*p);
        p->needsRebuild = true;
    }
    b.world = nullptr;
    std::erase(bodies_, &b);
    structureDirty_ = true;
    // While the engine tears down, parents may already be gone: walk no trees.
    if (silently) return;
    // The colliders of the object and below it no longer ride on a body.
    markTreeForRebuild(rb.transform());
}

// Costs one tree test for each registered collider. The test uses the transforms kept in watches_,
// and the work itself is left to the next sync.
void PhysicsWorld::markTreeForRebuild(const Transform& root) {
    for (std::size_t i = 0; i < proxies_.size(); ++i)
        if (watches_[i].transform->isChildOf(&root)) proxies_[i]->needsRebuild = true;
    structureDirty_ = true;
}

void PhysicsWorld::markRebuild(Rigidbody& rb) {
    // Mass, drag and the like live in the Bullet body, which the carrier owns, so just that
    // collider is rebuilt. Without a carrier there is nothing to update: the values are read when
    // one is built.
    if (rb.body_->carrier) {
        rb.body_->carrier->needsRebuild = true;
        structureDirty_ = true;
    }
}

// Flags the object's colliders without choosing one. At the next sync the first of them, in
// proxies_ order, that passes eligibleCarrier gets the body; the rest become plain collision
// objects. A body that already has a carrier is left alone.
void PhysicsWorld::attachBody(Rigidbody& rb) {
    if (rb.body_->carrier) return;
    for (auto& q : proxies_)
        if (&q->owner->object() == &rb.object()) q->needsRebuild = true;
    structureDirty_ = true;
}

// Decides whether this collider may be the one that stands for its object's body. Triggers, movers
// and mesh colliders may not, and the body has to be on the very same object: a collider on a
// child follows the body but adds nothing to its shape.
Rigidbody* PhysicsWorld::eligibleCarrier(ColliderProxy& p) const {
    Collider& c = *p.owner;
    if (c.isTrigger_ || c.isCharacterMover() || dynamic_cast<MeshCollider*>(&c)) return nullptr;
    Rigidbody* rb = c.object().getComponent<Rigidbody>();
    if (!rb || !rb->body_->world) return nullptr;
    // One body has one carrier. The collider that already holds it may keep it through its own
    // rebuild.
    if (rb->body_->carrier && rb->body_->carrier != &p) return nullptr;
    return rb;
}

// ---- the mirror -----------------------------------------------------------------

std::uint64_t PhysicsWorld::transformEpoch() { return Transform::latestStamp(); }

void PhysicsWorld::sync() {
    std::uint64_t epoch = transformEpoch();
    bool moved = epoch != seenEpoch_;
    seenEpoch_ = epoch;
    if (!moved && !structureDirty_) return;
    if (!structureDirty_) {
        // Only poses changed: what was written, and what hangs under it, is all
        // that can differ. Taken in the world's own order, as a full scan would.
        std::vector<ColliderProxy*>& stale = stale_;
        stale.clear();
        engine_.scene().takeWritten([&](Transform& t) {
            for (ColliderProxy* p : collidersUnder(t)) {
                if (!p->alive()) continue;
                const Watch& w = watches_[p->index];
                if (p->needsRebuild || w.transform->worldStamp() != w.stamp) stale.push_back(p);
            }
        });
        std::sort(stale.begin(), stale.end(),
                  [](const ColliderProxy* a, const ColliderProxy* b) { return a->index < b->index; });
        // Two written transforms, one under the other, list the colliders below both.
        stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
        for (ColliderProxy* p : stale) syncProxy(*p);
        moved = false;
    }
    // A rebuild can hand a body to another collider, which then needs a rebuild of its own.
    for (int pass = 0; pass < 2 && (moved || structureDirty_); ++pass) {
        if (pass == 0) engine_.scene().forgetWritten();
        structureDirty_ = false;
        moved = false;
        for (std::size_t i = 0; i < proxies_.size(); ++i) {
            ColliderProxy& p = *proxies_[i];
            if (p.needsRebuild || watches_[i].transform->worldStamp() != watches_[i].stamp) syncProxy(p);
        }
    }
    // After a level's worth of scenery came in at once, rebuild Bullet's box
    // tree in one go: grown one object at a time it makes casts walk far more of it.
    if (builtSinceTreeRebuild_ >= kTreeRebuildAfter) {
        broadphase_->optimize();
        builtSinceTreeRebuild_ = 0;
    }
}

// Opens a stretch in which the world itself writes transforms. Syncing first puts outside changes
// into Bullet, so what differs at the end comes from those writes. The returned epoch has to be
// handed to endOwnMoves.
std::uint64_t PhysicsWorld::beginOwnMoves() {
    sync();
    return seenEpoch_;
}

void PhysicsWorld::endOwnMoves(std::uint64_t begun) {
    std::uint64_t epoch = transformEpoch();
    // Only the world's own writes came in between: they touched bodies,
    // walkers and what rides on them, nothing else.
    if (begun != seenEpoch_ || structureDirty_) return;
    syncMoving();
    seenEpoch_ = epoch;
    // The world now holds every write listed so far: a walk of the list would find nothing.
    engine_.scene().forgetWritten();
}

void PhysicsWorld::endOwnMove(std::uint64_t begun, Transform& moved) {
    std::uint64_t epoch = transformEpoch();
    if (begun != seenEpoch_ || structureDirty_) return;
    std::vector<ColliderProxy*>& stale = stale_;
    stale.clear();
    for (ColliderProxy* p : collidersUnder(moved)) {
        const Watch& w = watches_[p->index];
        if (p->alive() && w.moves && w.transform->worldStamp() != w.stamp) stale.push_back(p);
    }
    // In the world's own order, as a scan of every collider would take them:
    // the order boxes are updated in shapes Bullet's tree, and with it what a
    // step of the bodies comes to.
    std::sort(stale.begin(), stale.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->index < b->index; });
    for (ColliderProxy* p : stale) syncProxy(*p);
    seenEpoch_ = epoch;
    // What was listed before the move was synced by `beginOwnMoves`, the move's
    // own writes just now: the next query need not walk them again.
    engine_.scene().forgetWritten();
}

const std::vector<ColliderProxy*>& PhysicsWorld::collidersUnder(Transform& root) {
    const std::uint64_t hierarchy = Transform::hierarchyStamp();
    if (trees_.size() > kMostTreesKept) trees_.clear();
    Tree& tree = trees_[&root];
    if (tree.built && tree.hierarchy == hierarchy && tree.layout == layout_) return tree.colliders;
    tree.colliders.clear();
    collectTree(root, tree.colliders);
    tree.built = true;
    tree.hierarchy = hierarchy;
    tree.layout = layout_;
    return tree.colliders;
}

void PhysicsWorld::collectTree(Transform& t, std::vector<ColliderProxy*>& out) const {
    if (t.object().isDestroyed()) return;
    for (const auto& comp : t.object().components()) {
        auto* c = comp->alive() ? comp->asCollider() : nullptr;
        ColliderProxy* p = c ? c->proxy_ : nullptr;
        if (p && p->world == this) out.push_back(p);
    }
    for (Transform* child : t.children()) collectTree(*child, out);
}

void PhysicsWorld::syncMoving() {
    for (std::size_t i = 0; i < proxies_.size(); ++i)
        if (watches_[i].moves && watches_[i].transform->worldStamp() != watches_[i].stamp) syncProxy(*proxies_[i]);
}

// Picks the cheapest update that will do: nothing for an unchanged stamp, a new pose for a plain
// move, a full rebuild when the shape, the scale or the kind of object has to change.
void PhysicsWorld::syncProxy(ColliderProxy& p) {
    // Comes before any use of the owner, which may be gone once the proxy is no longer alive.
    if (!p.alive()) return;
    Collider& c = *p.owner;
    if (p.needsRebuild || c.shapeVersion_ != p.shapeVersion) return rebuild(p);
    Transform& t = c.transform();
    std::uint64_t s = t.worldStamp();
    if (s == p.stamp) return;
    // Scale is built into the shape by makeShape, so a new scale cannot be applied by moving the
    // object.
    if (t.lossyScale() != p.scale) return rebuild(p);
    // Put under a body or a walker since it was built (an item picked up): from now on it moves with it.
    if (!p.moves && (c.getComponentInParent<Rigidbody>() || c.getComponentInParent<CharacterMover>()))
        return rebuild(p);
    // The stamp is kept in two places: sync filters on the one in watches_, the check above on the
    // one in the proxy. If they drifted apart, the collider would be looked at again and again or
    // not at all.
    p.stamp = s;
    watches_[p.index].stamp = s;
    placeObject(p);
}

// Takes the collider out but keeps its object and shape. A body's velocities are saved in its
// BodyProxy, from which the next Bullet body starts, so changing the mass in mid flight does not
// stop it.
void PhysicsWorld::removeFromWorld(ColliderProxy& p) {
    if (btRigidBody* rb = p.rigid()) {
        BodyProxy& b = *p.carries->body_;
        b.velocity = fromBt(rb->getLinearVelocity());
        b.angularVelocity = fromBt(rb->getAngularVelocity());
        // Checked because the body may already belong to another collider, whose link must stay.
        if (b.carrier == &p) b.carrier = nullptr;
    }
    leaveWorld(p);
    // Cleared last, as the steps above still read it to reach the body.
    p.carries = nullptr;
}

void PhysicsWorld::enterWorld(ColliderProxy& p) {
    // Does nothing for a collider that is already in, or that has no object because its shape was
    // unusable.
    if (p.inWorld || !p.object) return;
    if (btRigidBody* rb = p.rigid()) {
        world_->addRigidBody(rb);
    } else {
        // Scenery only needs pairs with moving bodies; queries look at everything anyway.
        world_->addCollisionObject(p.object.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    p.inWorld = true;
}

// The object and its shape stay alive, so placeObject can put the same object back later.
void PhysicsWorld::leaveWorld(ColliderProxy& p) {
    if (!p.inWorld) return;
    if (btRigidBody* rb = p.rigid()) world_->removeRigidBody(rb);
    else world_->removeCollisionObject(p.object.get());
    p.inWorld = false;
}

void PhysicsWorld::rebuild(ColliderProxy& p) {
    removeFromWorld(p);
    p.object.reset();
    p.offsetShape.reset();
    Collider& c = *p.owner;
    Transform& t = c.transform();
    p.needsRebuild = false;
    p.shapeVersion = c.shapeVersion_;
    p.stamp = t.worldStamp();
    p.scale = t.lossyScale();
    p.trigger = c.isTrigger_;
    p.mover = c.isCharacterMover();
    ++layout_;
    const CharacterMover* walker = c.getComponentInParent<CharacterMover>();
    p.moves = p.mover || c.getComponentInParent<Rigidbody>() || walker;
    p.walker = p.mover ? nullptr : walker;
    p.walkerLife = p.walker ? p.walker->life() : nullptr;
    watches_[p.index] = {&t, p.stamp, p.moves};
    p.shape = c.makeShape(p.scale);
    // A NaN or endless size keeps the collider out until it is mended.
    if (p.shape && !(isFinite(c.center()) && hasFiniteBox(*p.shape))) p.shape.reset();
    if (!p.shape) return;  // nothing to collide with yet (a mesh collider without triangles, a broken size)
    ++builtSinceTreeRebuild_;
    p.shape->setUserPointer(&p);

    if (Rigidbody* rb = eligibleCarrier(p)) {
        BodyProxy& b = *rb->body_;
        btCollisionShape* bodyShape = p.shape.get();
        Vec3 offset = scale(c.center(), p.scale);
        if (offset != Vec3{}) {
            p.offsetShape = std::make_unique<btCompoundShape>(false, 1);
            p.offsetShape->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(offset)), p.shape.get());
            bodyShape = p.offsetShape.get();
        }
        bool kinematic = rb->isKinematic();
        float mass = kinematic ? 0.0f : std::max(rb->mass(), kMinimumMass);
        btVector3 inertia(0, 0, 0);
        if (mass > 0) bodyShape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, bodyShape, inertia);
        info.m_startWorldTransform = makeBtTransform(t.position(), t.rotation());
        info.m_linearDamping = dampingFor(rb->drag());
        info.m_angularDamping = dampingFor(rb->angularDrag());
        auto body = std::make_unique<btRigidBody>(info);
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
        } else {
            body->setLinearVelocity(toBt(b.velocity));
            body->setAngularVelocity(toBt(b.angularVelocity));
            // Small fast things (cases, grenades) would pass through thin walls in one step.
            btVector3 lo, hi;
            bodyShape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 extent = hi - lo;
            float smallest = std::min({extent.x(), extent.y(), extent.z()});
            body->setCcdMotionThreshold(smallest * 0.5f);
            body->setCcdSweptSphereRadius(smallest * 0.4f);
        }
        if (!rb->useGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setUserPointer(&p);
        p.carries = rb;
        b.carrier = &p;
        p.object = std::move(body);
        if (!rb->useGravity()) p.rigid()->setGravity(btVector3(0, 0, 0));
        placeObject(p);
    } else {
        p.object = std::make_unique<btCollisionObject>();
        p.object->setCollisionShape(p.shape.get());
        int flags = p.mover ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        p.object->setCollisionFlags(flags);
        // Bullet refreshes the boxes of active objects every step; these are refreshed when they move.
        p.object->setActivationState(ISLAND_SLEEPING);
        p.object->setUserPointer(&p);
        placeObject(p);
    }
}

// Copies the transform's pose to Bullet, and puts the object into the world if it is not there
// yet. The collider's centre is added to the position just for objects without a body; a body has
// it in its compound shape.
void PhysicsWorld::placeObject(ColliderProxy& p) {
    if (!p.object) return;
    Collider& c = *p.owner;
    Transform& t = c.transform();
    btTransform pose;
    if (p.carries) {
        pose = makeBtTransform(t.position(), t.rotation());
    } else {
        // The mover's capsule stays upright whichever way its object faces.
        Quat r = p.mover ? Quat::identity() : t.rotation();
        pose = makeBtTransform(t.transformPoint(c.center()), r);
    }
    // Put at a NaN or endless place, it waits outside the world until it is put somewhere real.
    if (!isFinite(pose)) return leaveWorld(p);
    p.object->setWorldTransform(pose);
    // Both poses are set alike, so Bullet takes the change as a jump and not as motion from the
    // old place.
    p.object->setInterpolationWorldTransform(pose);
    if (btRigidBody* rb = p.rigid()) {
        if (rb->getMotionState()) rb->getMotionState()->setWorldTransform(pose);
        // A sleeping body that is moved would otherwise hang where it was put.
        rb->activate(true);
    }
    // Bullet was told not to refresh the boxes of resting objects. Without this call, queries
    // would go on finding a moved wall at its old place.
    if (p.inWorld) world_->updateSingleAabb(p.object.get());
    else enterWorld(p);
}

// ---- stepping ---------------------------------------------------------------------

void PhysicsWorld::fixedStep(float dt) {
    // Outside changes go in before the forces, since a rebuild here may give a body its first
    // carrier, which applyPushes needs. Triggers come last and so see the poses after the step.
    sync();
    applyPushes();
    // With zero substeps Bullet advances by exactly dt, once, and keeps no time of its own; the
    // caller's fixed step is the clock.
    world_->stepSimulation(dt, 0);
    std::uint64_t begun = beginOwnMoves();
    writeBackBodies();
    // Brings along the colliders that ride on the moved bodies, so that updateTriggers tests them
    // at their new places.
    endOwnMoves(begun);
    updateTriggers();
}

void PhysicsWorld::applyPushes() {
    for (BodyProxy* b : bodies_) {
        btRigidBody* rb = b->carrier ? b->carrier->rigid() : nullptr;
        bool pushed = b->force != Vec3{} || b->torque != Vec3{};
        if (rb && pushed && !rb->isStaticOrKinematicObject() && b->carrier->alive()) {
            // Bullet ignores forces on a sleeping body, so it is woken first.
            rb->activate(true);
            rb->applyCentralForce(toBt(b->force));
            rb->applyTorque(toBt(b->torque));
        }
        // Cleared whether applied or not. A force counts for one step, and what is given to a
        // kinematic body or to one without a shape does not pile up for later.
        b->force = {};
        b->torque = {};
    }
}

void PhysicsWorld::writeBackBodies() {
    for (BodyProxy* b : bodies_) {
        ColliderProxy* p = b->carrier;
        if (!p || !p->alive() || !p->inWorld) continue;
        btRigidBody* rb = p->rigid();
        // Kinematic bodies get their pose from the transform, not the other way round. Sleeping
        // ones have not moved, and skipping them leaves their stamps alone, so a resting pile
        // costs the next sync nothing.
        if (rb->isStaticOrKinematicObject() || !rb->isActive()) continue;
        const btTransform& pose = rb->getWorldTransform();
        Transform& t = p->owner->transform();
        if (!isFinite(pose)) {
            // Pushed with a NaN or beyond what a float holds: it stops where it
            // last was, before Bullet sees the broken box and drops it for good.
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
            rb->clearForces();
            // Out and back in: its contacts go, and with them the NaN they keep for the next step.
            leaveWorld(*p);
            // The transform was not overwritten, so it still holds the last good pose, and
            // placeObject puts the body back there.
            placeObject(*p);
            continue;
        }
        t.setPositionAndRotation(fromBt(pose.getOrigin()), fromBt(pose.getRotation()));
        // Marks the new pose as known. Otherwise sync would take Bullet's own result for an
        // outside move, place the body again and wake it on each step.
        p->stamp = t.worldStamp();
        watches_[p->index].stamp = p->stamp;
    }
}

// ---- triggers -----------------------------------------------------------------------

void PhysicsWorld::updateTriggers() {
    struct Found {
        PairKey key;
        Contact contact;
    };
    std::vector<Found> found;
    // Nothing moves while the triggers are tested: the body and the walker
    // each collider rides on are looked up once, however many triggers meet it.
    struct Carriers {
        bool known = false;
        const Rigidbody* body = nullptr;
        const CharacterMover* walker = nullptr;
    };
    std::vector<Carriers> carriers(proxies_.size());
    auto carriersOf = [&](const ColliderProxy& q) -> const Carriers& {
        Carriers& c = carriers[q.index];
        if (!c.known) {
            c = {true, q.owner->attachedRigidbody(), q.owner->getComponentInParent<CharacterMover>()};
        }
        return c;
    };
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        ColliderProxy* p = proxies_[i].get();
        if (!p->trigger || !p->inWorld || !p->alive()) continue;
        const Rigidbody* ownBody = carriersOf(*p).body;
        const CharacterMover* ownMover = carriersOf(*p).walker;
        TouchCollector touch(p->object.get(), [&](const ColliderProxy* q) {
            if (!q || q == p || !q->alive() || !q->inWorld) return false;
            if (!p->moves && !q->moves) return false;  // two pieces of scenery never report
            if (&q->owner->object() == &p->owner->object()) return false;
            // Parts of one body or one walker do not trigger each other.
            if (ownBody && carriersOf(*q).body == ownBody) return false;
            if (ownMover && carriersOf(*q).walker == ownMover) return false;
            return true;
        });
        world_->contactTest(p->object.get(), touch);
        // Bullet's order shifts as things move; ours follows the order colliders were made.
        std::sort(touch.found.begin(), touch.found.end(),
                  [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
        for (ColliderProxy* q : touch.found) {
            PairKey key{std::min(p->id, q->id), std::max(p->id, q->id)};
            bool seen = std::any_of(found.begin(), found.end(), [&](const Found& f) { return f.key == key; });
            if (!seen) found.push_back({key, {p->owner, q->owner}});
        }
    }

    struct Event {
        TriggerEvent kind;
        PairKey key;
        Contact contact;
    };
    std::vector<Event> events;
    std::map<PairKey, Contact> now;
    for (const Found& f : found) {
        bool existed = contacts_.count(f.key) > 0;
        events.push_back({existed ? TriggerEvent::Stay : TriggerEvent::Enter, f.key, f.contact});
        now.emplace(f.key, f.contact);
    }
    for (const auto& [key, contact] : contacts_)
        if (!now.count(key)) events.push_back({TriggerEvent::Exit, key, contact});
    contacts_ = std::move(now);

    for (const Event& e : events) {
        // An earlier callback may have ended this contact (it then already got its exit).
        if (e.kind != TriggerEvent::Exit && !contacts_.count(e.key)) continue;
        deliver(e.kind, *e.contact.a, *e.contact.b);
    }
}

// Tells both sides about each other. A collider that belongs to a body on another object also
// reports to that object: a trigger on a child of a vehicle is heard by scripts on the child and
// on the vehicle.
void PhysicsWorld::deliver(TriggerEvent kind, Collider& self, Collider& other) {
    auto toBoth = [&](Collider& c, Collider& o) {
        deliverToObject(kind, c.object(), o);
        Rigidbody* rb = c.attachedRigidbody();
        if (rb && &rb->object() != &c.object()) deliverToObject(kind, rb->object(), o);
    };
    toBoth(self, other);
    toBoth(other, self);
}

void PhysicsWorld::deliverToObject(TriggerEvent kind, SceneObject& receiver, Collider& other) {
    // A destroyed or inactive object hears nothing, exits included.
    if (receiver.isDestroyed() || !receiver.activeInHierarchy()) return;
    std::vector<Component*> targets;
    // The pointers are copied first, since a callback may add components to the list being walked.
    // Whether each is enabled is asked just before its call, as an earlier callback may have
    // switched it off.
    for (const auto& c : receiver.components()) targets.push_back(c.get());
    for (Component* c : targets) {
        if (!c->isActiveAndEnabled()) continue;
        engine_.guard(c, Engine::kTrigger, [&] {
            switch (kind) {
                case TriggerEvent::Enter: c->onTriggerEnter(other); break;
                case TriggerEvent::Stay: c->onTriggerStay(other); break;
                case TriggerEvent::Exit: c->onTriggerExit(other); break;
            }
        });
    }
}

// ---- queries ------------------------------------------------------------------------

std::optional<PhysicsWorld::CastLine> PhysicsWorld::castLine(Vec3 origin, Vec3 direction, float maxDistance,
                                                             float pad) {
    sync();
    const Vec3 dir = direction.normalized();
    if (dir == Vec3{} || !(maxDistance > 0)) return std::nullopt;
    const float length = rayLength(origin, dir, maxDistance, pad);
    if (length <= 0) return std::nullopt;
    return CastLine{dir, length};
}

float PhysicsWorld::rayLength(Vec3 origin, Vec3 direction, float maxDistance, float pad) const {
    // An unlimited ray ends where it leaves the box around everything there
    // is, which keeps Bullet's hit fractions precise; a ray that misses the box
    // has nothing to hit.
    btVector3 lo, hi;
    broadphase_->getBroadphaseAabb(lo, hi);
    // Narrows the range between enter and exit axis by axis. Starting enter at 0 discards what
    // lies behind the origin: for a box there, exit turns negative and the result is 0.
    // maxDistance may be infinite.
    float enter = 0, exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        float o = (&origin.x)[axis], d = (&direction.x)[axis];
        // The pad widens the box for a swept sphere, whose surface reaches things its centre
        // misses.
        float a = lo[axis] - kRayMargin - pad, b = hi[axis] + kRayMargin + pad;
        // Along this axis the ray does not move, and dividing would give infinity or NaN. It is
        // either between the two planes all the way or misses the box.
        if (d == 0) {
            if (o < a || o > b) return 0;
            continue;
        }
        // From x = 0 along +x towards a box from 10 to 50, the widened planes lie at 9 and 51. The
        // ray enters at 9 and leaves at 51, and 51 is the length returned, measured from the
        // origin.
        float t0 = (a - o) / d, t1 = (b - o) / d;
        enter = std::max(enter, std::min(t0, t1));
        exit = std::min(exit, std::max(t0, t1));
    }
    return enter <= exit ? exit : 0;
}

RaycastHit PhysicsWorld::makeHit(ColliderProxy& p, Vec3 point, Vec3 normal, float distance) const {
    RaycastHit h;
    h.point = point;
    h.normal = normal.normalized();
    h.distance = distance;
    h.collider = p.owner;
    h.object = &p.owner->object();
    h.transform = &p.owner->transform();
    h.rigidbody = p.owner->attachedRigidbody();
    return h;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    const auto line = castLine(origin, direction, maxDistance);
    if (!line) return hits;
    const Vec3 dir = line->dir;
    const float length = line->length;

    struct AllRays : btCollisionWorld::RayResultCallback {
        LayerMask mask;
        std::vector<std::pair<float, std::pair<const btCollisionObject*, Vec3>>> raw;
        bool needsCollision(btBroadphaseProxy* bp) const override { return queryable(proxyOfHandle(bp), mask); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
            // A ray that starts inside a solid shape reports it at once: that one is not hit.
            if (r.m_hitFraction <= 0) return m_closestHitFraction;
            raw.push_back(
                {r.m_hitFraction, {r.m_collisionObject, hitNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorld)}});
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
    } cb;
    cb.mask = mask;
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    world_->rayTest(toBt(origin), toBt(origin + dir * length), cb);
    std::stable_sort(cb.raw.begin(), cb.raw.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [fraction, hit] : cb.raw) {
        ColliderProxy* p = const_cast<ColliderProxy*>(engine::proxyOf(hit.first));
        // A compound shape can report the same collider more than once.
        if (std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == p->owner; }))
            continue;
        float d = fraction * length;
        hits.push_back(makeHit(*p, origin + dir * d, hit.second, d));
    }
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::raycastPast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                    const Transform& ignored) {
    const auto line = castLine(origin, direction, maxDistance);
    if (!line) return std::nullopt;
    const Vec3 dir = line->dir;
    const float length = line->length;

    // The nearest of what `raycastAll` would list outside the tree, worked out
    // the same way (one ray over the whole length, each shape's own cast), so
    // it is the same hit: of equal distances the first met wins, as the
    // stable sort there keeps it first.
    struct ClosestOutside : btCollisionWorld::RayResultCallback {
        LayerMask mask;
        const Transform* ignored = nullptr;
        Vec3 normal;
        btVector3 from, to;
        btScalar slack = 0;
        bool needsCollision(btBroadphaseProxy* bp) const override {
            // A shape whose box the ray enters clearly beyond the nearest hit
            // so far cannot be nearer; the slack keeps a near tie in the test.
            btScalar enter = m_closestHitFraction + slack;
            btVector3 n;
            if (m_collisionObject && !btRayAabb(from, to, bp->m_aabbMin, bp->m_aabbMax, enter, n)) return false;
            const ColliderProxy* q = proxyOfHandle(bp);
            return queryable(q, mask) && !inTree(q, *ignored);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
            if (r.m_hitFraction <= 0) return m_closestHitFraction;
            if (m_collisionObject && r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = hitNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorld);
            return r.m_hitFraction;
        }
    } cb;
    cb.mask = mask;
    cb.ignored = &ignored;
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    cb.from = toBt(origin);
    cb.to = toBt(origin + dir * length);
    cb.slack = kRayCullSlack / length;
    world_->rayTest(cb.from, cb.to, cb);
    if (!cb.m_collisionObject) return std::nullopt;
    auto* p = const_cast<ColliderProxy*>(engine::proxyOf(cb.m_collisionObject));
    float d = cb.m_closestHitFraction * length;
    return makeHit(*p, origin + dir * d, cb.normal, d);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) {
    const auto line = castLine(origin, direction, maxDistance);
    if (!line) return std::nullopt;
    const Vec3 dir = line->dir;
    const float length = line->length;

    struct ClosestRay : btCollisionWorld::RayResultCallback {
        LayerMask mask;
        Vec3 normal;
        btVector3 from, to;
        bool needsCollision(btBroadphaseProxy* bp) const override {
            // Nothing whose box starts beyond the closest hit so far can be closer.
            btScalar enter = m_closestHitFraction;
            btVector3 n;
            if (!btRayAabb(from, to, bp->m_aabbMin, bp->m_aabbMax, enter, n)) return false;
            if (!queryable(proxyOfHandle(bp), mask)) return false;
            auto* o = static_cast<const btCollisionObject*>(bp->m_clientObject);
            if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
            // Boxes, most of a level, are met exactly with Bullet's slab test in
            // the box's own frame instead of its general convex cast.
            const auto* shape = static_cast<const btBoxShape*>(o->getCollisionShape());
            const btTransform& pose = o->getWorldTransform();
            btVector3 half = shape->getHalfExtentsWithMargin();
            btScalar f = m_closestHitFraction;
            // A ray from inside the box enters it at 0: that box is not hit.
            if (btRayAabb(pose.invXform(from), pose.invXform(to), -half, half, f, n) && f > 0 &&
                f < m_closestHitFraction) {
                // The callback is ours and not const; Bullet only hands it over as const here.
                auto* self = const_cast<ClosestRay*>(this);
                self->m_closestHitFraction = f;
                self->m_collisionObject = o;
                // Bullet gives the normal of the face entered pointing inwards.
                self->normal = -fromBt(pose.getBasis() * n);
            }
            return false;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
            if (r.m_hitFraction <= 0) return m_closestHitFraction;
            if (r.m_hitFraction >= m_closestHitFraction && m_collisionObject) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = hitNormal(r.m_collisionObject, r.m_hitNormalLocal, inWorld);
            return r.m_hitFraction;
        }
    } cb;
    // Bullet walks every box along the whole ray even after a near hit, so a
    // long ray goes out in growing pieces and stops at the first piece that hits.
    cb.mask = mask;
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    for (float start = 0, piece = kFirstRayPiece; start < length; start += piece, piece *= kRayPieceGrowth) {
        float end = std::min(length, start + piece);
        cb.from = toBt(origin + dir * start);
        cb.to = toBt(origin + dir * end);
        world_->rayTest(cb.from, cb.to, cb);
        if (!cb.hasHit()) continue;
        auto* p = const_cast<ColliderProxy*>(engine::proxyOf(cb.m_collisionObject));
        float d = start + cb.m_closestHitFraction * (end - start);
        return makeHit(*p, origin + dir * d, cb.normal, d);
    }
    return std::nullopt;
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   LayerMask mask) {
    if (radius <= 0) return raycast(origin, direction, maxDistance, mask);
    const auto line = castLine(origin, direction, maxDistance, radius);
    if (!line) return std::nullopt;
    const Vec3 dir = line->dir;
    const float length = line->length;

    btSphereShape sphere(radius);
    btCollisionObject startProbe;
    startProbe.setCollisionShape(&sphere);
    startProbe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(origin)));
    TouchCollector already(&startProbe, [&](const ColliderProxy* q) { return queryable(q, mask); });
    world_->contactTest(&startProbe, already);

    struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
        LayerMask mask;
        const std::vector<ColliderProxy*>* skip = nullptr;
        const btCollisionObject* object = nullptr;
        Vec3 normal, point;
        btVector3 from, to, grow;
        bool needsCollision(btBroadphaseProxy* bp) const override {
            // Nothing whose box the sphere reaches beyond the closest hit so far can be closer.
            btScalar enter = m_closestHitFraction;
            btVector3 n;
            if (!btRayAabb(from, to, bp->m_aabbMin - grow, bp->m_aabbMax + grow, enter, n)) return false;
            const ColliderProxy* q = proxyOfHandle(bp);
            return queryable(q, mask) && std::find(skip->begin(), skip->end(), q) == skip->end();
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            object = r.m_hitCollisionObject;
            normal = hitNormal(object, r.m_hitNormalLocal, inWorld);
            point = fromBt(r.m_hitPointLocal);  // already in world space for sweeps
            return r.m_hitFraction;
        }
    } cb;
    cb.mask = mask;
    cb.skip = &already.found;
    cb.grow = btVector3(radius, radius, radius);
    // In growing pieces, as rays go.
    for (float start = 0, piece = kFirstRayPiece; start < length; start += piece, piece *= kRayPieceGrowth) {
        float end = std::min(length, start + piece);
        cb.from = toBt(origin + dir * start);
        cb.to = toBt(origin + dir * end);
        world_->convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), cb.from),
                                btTransform(btQuaternion::getIdentity(), cb.to), cb);
        if (!cb.hasHit() || !cb.object) continue;
        auto* p = const_cast<ColliderProxy*>(engine::proxyOf(cb.object));
        return makeHit(*p, cb.point, cb.normal, start + cb.m_closestHitFraction * (end - start));
    }
    return std::nullopt;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 centre, float radius, LayerMask mask, bool withTriggers) {
    sync();
    std::vector<Collider*> out;
    if (radius < 0) return out;
    // A radius of 0 is allowed and asks what is at a point; it becomes a tiny sphere. A negative
    // one finds nothing.
    btSphereShape sphere(std::max(radius, kTouchTolerance));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
    TouchCollector touch(&probe, [&](const ColliderProxy* q) {
        // queryable leaves triggers out, so they are let in by a second test that still respects
        // the layer mask.
        return queryable(q, mask) ||
               (withTriggers && q && q->alive() && q->trigger && q->inWorld && mask.contains(q->owner->object().layer));
    });
    world_->contactTest(&probe, touch);
    // In the order the colliders were made, whatever Bullet's tree looks like today.
    std::sort(touch.found.begin(), touch.found.end(),
              [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    for (ColliderProxy* p : touch.found) out.push_back(p->owner);
    return out;
}

std::optional<float> PhysicsWorld::distanceToBody(const Rigidbody& rb, Vec3 point, float within) {
    sync();
    // Read after sync, which may have just built the carrier. Just this collider is measured;
    // others on the children of the body are not.
    ColliderProxy* carrier = rb.body_->carrier;
    if (!carrier || !carrier->object || !carrier->inWorld) return std::nullopt;
    btSphereShape sphere(within);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(point)));
    struct Nearest : btCollisionWorld::ContactResultCallback {
        float deepest = 1e30f;
        bool any = false;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            if (cp.getDistance() > kTouchTolerance) return 0;
            deepest = std::min(deepest, cp.getDistance());
            any = true;
            return 0;
        }
    } cb;
    world_->contactPairTest(&probe, carrier->object.get(), cb);
    if (!cb.any) return std::nullopt;
    // A sphere of radius within around the point sinks into the body by as much as the body is
    // nearer than that. With within 5 and a deepest contact of -2, the distance is 3. A point deep
    // inside would come out negative and gives 0; a body out of reach gives no value.
    return std::max(0.0f, within + cb.deepest);
}

// ---- the character mover --------------------------------------------------------------

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::sweepMover(const CharacterMover& mover, Vec3 from, Vec3 to) {
    ColliderProxy* self = mover.proxy_;
    if (!self || !self->shape) return std::nullopt;
    Vec3 motion = to - from;
    if (motion.sqrMagnitude() < 1e-12f) return std::nullopt;
    struct MoverSweep : btCollisionWorld::ConvexResultCallback {
        const ColliderProxy* self;
        const Transform* root;
        btVector3 dir, from, to, grow, sweptLo, sweptHi;
        float radius = 0;
        SweepHit hit;
        bool any = false;
        bool needsCollision(btBroadphaseProxy* bp) const override {
            btScalar enter = m_closestHitFraction;
            btVector3 n;
            if (!btRayAabb(from, to, bp->m_aabbMin - grow, bp->m_aabbMax + grow, enter, n)) return false;
            const ColliderProxy* q = proxyOfHandle(bp);
            return q && q != self && q->alive() && !q->trigger && !q->partOfWalkingWalker() && !inTree(q, *root) &&
                   !apartFrom(bp, sweptLo, sweptHi) && !walkerOutOfReach(bp, *q, from, to, radius);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
            Vec3 n = hitNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, inWorld);
            // Touching something it moves away from does not stop the capsule.
            if (dot(n, fromBt(dir)) >= -kMoverParallel) return m_closestHitFraction;
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            hit = {r.m_hitFraction, n, fromBt(r.m_hitPointLocal)};
            any = true;
            return r.m_hitFraction;
        }
    } cb;
    cb.self = self;
    cb.root = &mover.transform();
    cb.dir = toBt(motion.normalized());
    cb.from = toBt(from);
    cb.to = toBt(to);
    btVector3 lo, hi;
    self->shape->getAabb(btTransform::getIdentity(), lo, hi);
    cb.grow = hi;
    cb.radius = static_cast<const btCapsuleShape*>(self->shape.get())->getRadius();
    // The box the capsule passes through on its way: the capsule's box stretched along the motion.
    cb.sweptLo = cb.from;
    cb.sweptLo.setMin(cb.to);
    cb.sweptLo -= hi;
    cb.sweptHi = cb.from;
    cb.sweptHi.setMax(cb.to);
    cb.sweptHi += hi;
    btTransform a(btQuaternion::getIdentity(), toBt(from));
    btTransform b(btQuaternion::getIdentity(), toBt(to));
    const auto* capsule = static_cast<const btConvexShape*>(self->shape.get());
    if (near_.mover == &mover && near_.holds(cb.from) && near_.holds(cb.to)) {
        // What Bullet's own sweep does with each object in its tree, in the
        // order its walk meets them, with its ray test on each object's leaf.
        const btVector3 along = cb.to - cb.from;
        const btVector3 ray = along.fuzzyZero() ? btVector3(0, 0, 0) : along.normalized();
        btVector3 inverse;
        unsigned signs[3];
        for (int i = 0; i < 3; ++i) {
            inverse[i] = ray[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / ray[i];
            signs[i] = inverse[i] < btScalar(0) ? 1 : 0;
        }
        const btScalar reach = ray.dot(along);
        for (const MoverNeighbours::Near& n : near_.objects) {
            if (cb.m_closestHitFraction == btScalar(0)) break;
            const btVector3 bounds[2] = {n.leaf->volume.Mins() - hi, n.leaf->volume.Maxs() - lo};
            btScalar enter = 1;
            if (!btRayAabb2(cb.from, inverse, signs, bounds, enter, 0, reach)) continue;
            btCollisionObject* o = n.object;
            if (cb.needsCollision(o->getBroadphaseHandle()))
                btCollisionWorld::objectQuerySingle(capsule, a, b, o, o->getCollisionShape(), o->getWorldTransform(),
                                                    cb, 0);
        }
    } else {
        world_->convexSweepTest(capsule, a, b, cb);
    }
    if (!cb.any) return std::nullopt;
    return cb.hit;
}

void PhysicsWorld::gatherMoverNeighbours(const CharacterMover& mover, Vec3 lo, Vec3 hi) {
    near_.mover = nullptr;
    near_.objects.clear();
    ColliderProxy* self = mover.proxy_;
    if (!self || !self->shape) return;
    near_.mover = &mover;
    near_.lo = toBt(lo);
    near_.hi = toBt(hi);
    btVector3 shapeLo, shapeHi;
    self->shape->getAabb(btTransform::getIdentity(), shapeLo, shapeHi);
    const btVector3 pad(kMoverApartGap, kMoverApartGap, kMoverApartGap);
    const btDbvtVolume reach = btDbvtVolume::FromMM(near_.lo + shapeLo - pad, near_.hi + shapeHi + pad);
    const Transform& root = mover.transform();
    // Bullet's sweeps walk the moving set's tree, then the resting set's, each
    // depth first, the second child before the first: taken in that order, the
    // objects a sweep meets come in the order Bullet's walk would meet them.
    for (const btDbvt& tree : broadphase_->m_sets) {
        if (!tree.m_root) continue;
        near_.stack.clear();
        near_.stack.push_back(tree.m_root);
        while (!near_.stack.empty()) {
            const btDbvtNode* node = near_.stack.back();
            near_.stack.pop_back();
            if (!Intersect(node->volume, reach)) continue;
            if (node->isinternal()) {
                near_.stack.push_back(node->childs[0]);
                near_.stack.push_back(node->childs[1]);
                continue;
            }
            const auto* bp = static_cast<const btBroadphaseProxy*>(node->data);
            const ColliderProxy* q = proxyOfHandle(bp);
            if (q && q != self && q->alive() && !q->trigger && !q->partOfWalkingWalker() && !inTree(q, root))
                near_.objects.push_back({static_cast<btCollisionObject*>(bp->m_clientObject), node});
        }
    }
}

void PhysicsWorld::forgetMoverNeighbours() {
    near_.mover = nullptr;
    near_.objects.clear();
}

Vec3 PhysicsWorld::depenetrateMover(const CharacterMover& mover, Vec3 centre) {
    ColliderProxy* self = mover.proxy_;
    if (!self || !self->shape) return centre;
    btCollisionObject probe;
    probe.setCollisionShape(self->shape.get());
    const Transform* root = &mover.transform();
    for (int round = 0; round < kMoverDepenetrationRounds; ++round) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
        struct Deepest : btCollisionWorld::ContactResultCallback {
            const btCollisionObject* probe;
            const ColliderProxy* self;
            const Transform* root;
            btVector3 lo, hi;
            float radius = 0;
            float depth = 0;
            Vec3 push;
            bool needsCollision(btBroadphaseProxy* bp) const override {
                const ColliderProxy* q = proxyOfHandle(bp);
                return q && q != self && q->alive() && !q->trigger && !q->partOfWalkingWalker() && !isDynamicBody(q) &&
                       !inTree(q, *root) && !apartFrom(bp, lo, hi) &&
                       !walkerOutOfReach(bp, *q, probe->getWorldTransform().getOrigin(),
                                         probe->getWorldTransform().getOrigin(), radius);
            }
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                float d = cp.getDistance();
                if (d >= depth) return 0;
                depth = d;
                // The normal points from the second object to the first.
                float sign = w0->getCollisionObject() == probe ? 1.0f : -1.0f;
                push = fromBt(cp.m_normalWorldOnB) * sign;
                return 0;
            }
        } cb;
        cb.probe = &probe;
        cb.self = self;
        cb.root = root;
        self->shape->getAabb(probe.getWorldTransform(), cb.lo, cb.hi);
        cb.radius = static_cast<const btCapsuleShape*>(self->shape.get())->getRadius();
        world_->contactTest(&probe, cb);
        if (cb.depth > -kMoverPenetrationSlop) break;
        centre += cb.push * (-cb.depth + kMoverPenetrationSlop);
    }
    return centre;
}

Vec3 PhysicsWorld::gravity() const { return fromBt(world_->getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
    world_->setGravity(toBt(g));
    // Bullet passes a new gravity on to awake bodies only, so the sleeping ones are given it here
    // and woken, or they would go on resting under the old pull. Bodies without a carrier receive
    // it when they enter the world.
    for (BodyProxy* b : bodies_)
        if (btRigidBody* rb = b->carrier ? b->carrier->rigid() : nullptr)
            if (b->owner->useGravity()) {
                rb->setGravity(toBt(g));
                rb->activate(true);
            }
}

}  // namespace engine
