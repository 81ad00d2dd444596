// The running game's physics: one Bullet world mirroring the registered
// colliders and bodies. Each fixed step copies moved transforms in, steps the
// simulation, writes body poses back and delivers trigger contacts. Queries
// bring the mirror up to date first, so they see this frame's changes.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/loop/enginesystem.h"
#include "engine/objects/scene.h"
#include "engine/physics/colliderproxy.h"
#include "engine/physics/layermask.h"
#include "engine/physics/raycasthit.h"

namespace engine {

class CharacterMover;
class Collider;
class Rigidbody;
struct BodyProxy;

class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    // The running engine's world, made on first use.
    static PhysicsWorld& current();

    void fixedStep(float dt) override;

    void add(Collider& c);
    // `silently`: the engine is tearing down, nobody is told.
    void remove(Collider& c, bool silently);
    void markRebuild(Collider& c);
    void add(Rigidbody& rb);
    void remove(Rigidbody& rb, bool silently);
    void markRebuild(Rigidbody& rb);

    // Copies what changed in the scene since the last look into Bullet.
    void sync();
    // For the world's own transform writes (body poses, mover moves): call
    // `beginOwnMoves` right before and `endOwnMoves` right after, with no game
    // code between; the moved objects are then synced without a full scan.
    std::uint64_t beginOwnMoves();
    void endOwnMoves(std::uint64_t begun);
    // The same for a write to one object alone (a walker's move): only the
    // colliders of its tree are looked at, not every collider of the world.
    void endOwnMove(std::uint64_t begun, Transform& moved);

    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask);
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask);
    // The first of raycastAll's hits that is not on `ignored` or under it.
    std::optional<RaycastHit> raycastPast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                          const Transform& ignored);
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, LayerMask mask);
    std::vector<Collider*> overlapSphere(Vec3 centre, float radius, LayerMask mask, bool withTriggers = false);

    // For the character mover: the first solid surface the mover's capsule
    // meets going from `from` to `to` (capsule centres), ignoring the mover's
    // own object tree and surfaces it moves away from.
    struct SweepHit {
        float fraction = 1;
        Vec3 normal;
        Vec3 point;
    };
    std::optional<SweepHit> sweepMover(const CharacterMover& mover, Vec3 from, Vec3 to);
    // A walker's move sweeps its capsule several times round one place. The
    // colliders it may meet there are gathered once from Bullet's tree; its
    // sweeps whose capsule centres stay between `lo` and `hi` then look only
    // at those, any other sweep at the whole world. Nothing may change in the
    // world until `forgetMoverNeighbours`.
    void gatherMoverNeighbours(const CharacterMover& mover, Vec3 lo, Vec3 hi);
    void forgetMoverNeighbours();
    // Pushes the capsule at `centre` out of the solid scenery it overlaps
    // (not out of dynamic bodies: those do not push the mover).
    Vec3 depenetrateMover(const CharacterMover& mover, Vec3 centre);

    // Distance from `point` to the nearest point of the body's collider, or
    // none when that is farther than `within`.
    std::optional<float> distanceToBody(const Rigidbody& rb, Vec3 point, float within);

    Vec3 gravity() const;
    void setGravity(Vec3 g);

    std::size_t colliderCount() const { return proxies_.size(); }

private:
    struct PairKey {
        std::uint64_t a, b;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Contact {
        Collider* a;
        Collider* b;
    };
    enum class TriggerEvent { Enter, Stay, Exit };

    void syncProxy(ColliderProxy& p);
    void syncMoving();
    // The registered colliders on `root` and under it, kept from one look to
    // the next while no tree changes shape and no collider comes, goes or is
    // rebuilt: a walker's tree holds its whole figure, weapons and all, and
    // is looked through after every one of its moves.
    const std::vector<ColliderProxy*>& collidersUnder(Transform& root);
    void collectTree(Transform& t, std::vector<ColliderProxy*>& out) const;
    void markTreeForRebuild(const Transform& root);
    void rebuild(ColliderProxy& p);
    void placeObject(ColliderProxy& p);
    void removeFromWorld(ColliderProxy& p);
    // Bullet's world holds an object only while its place is finite; it keeps
    // its body and shape while out.
    void enterWorld(ColliderProxy& p);
    void leaveWorld(ColliderProxy& p);
    Rigidbody* eligibleCarrier(ColliderProxy& p) const;
    void attachBody(Rigidbody& rb);
    void detachCarrier(ColliderProxy& p);
    void applyPushes();
    void writeBackBodies();
    void updateTriggers();
    void deliver(TriggerEvent kind, Collider& self, Collider& other);
    void deliverToObject(TriggerEvent kind, SceneObject& receiver, Collider& other);
    std::uint64_t transformEpoch();
    // How far a cast needs to go: to `maxDistance`, or to where it leaves the
    // box around everything (grown by `pad`); 0 when it cannot meet anything.
    float rayLength(Vec3 origin, Vec3 direction, float maxDistance, float pad = 0) const;
    // A cast's unit direction and the length it needs, once the world holds every
    // written transform; none for a cast that goes nowhere or can meet nothing.
    struct CastLine {
        Vec3 dir;
        float length;
    };
    std::optional<CastLine> castLine(Vec3 origin, Vec3 direction, float maxDistance, float pad = 0);
    RaycastHit makeHit(ColliderProxy& p, Vec3 point, Vec3 normal, float distance) const;

    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<ColliderProxy>> proxies_;
    // Side by side with proxies_, packed so the scan for moved transforms is quick.
    struct Watch {
        const Transform* transform;
        std::uint64_t stamp;
        bool moves;
    };
    std::vector<Watch> watches_;
    std::vector<BodyProxy*> bodies_;
    std::map<PairKey, Contact> contacts_;
    std::uint64_t nextId_ = 1;
    bool structureDirty_ = true;
    int builtSinceTreeRebuild_ = 0;

    struct MoverNeighbours {
        const CharacterMover* mover = nullptr;
        btVector3 lo, hi;
        struct Near {
            btCollisionObject* object;
            const btDbvtNode* leaf;
        };
        std::vector<Near> objects;
        std::vector<const btDbvtNode*> stack;
        bool holds(const btVector3& p) const {
            return p.x() >= lo.x() && p.y() >= lo.y() && p.z() >= lo.z() && p.x() <= hi.x() && p.y() <= hi.y() &&
                   p.z() <= hi.z();
        }
    };
    MoverNeighbours near_;

    struct Tree {
        bool built = false;
        std::uint64_t hierarchy = 0;
        std::uint64_t layout = 0;
        std::vector<ColliderProxy*> colliders;
    };
    std::unordered_map<const Transform*, Tree> trees_;
    // The colliders a sync finds out of date, kept from one sync to the next.
    std::vector<ColliderProxy*> stale_;
    // Rises when a collider comes, goes or is rebuilt.
    std::uint64_t layout_ = 0;
    // Trees of objects long gone would pile up: past this many the lists start again.
    static constexpr std::size_t kMostTreesKept = 4096;

    // Any transform change anywhere raises Transform::latestStamp(), so a
    // query with nothing moved since the last one skips the scan.
    std::uint64_t seenEpoch_ = 0;
};

}  // namespace engine
