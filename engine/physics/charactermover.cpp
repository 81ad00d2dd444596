#include "engine/physics/charactermover.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/objects/sceneobject.h"
#include "engine/physics/finite.h"
#include "engine/physics/physicstuning.h"
#include "engine/physics/physicsworld.h"
#include "engine/time/time.h"

namespace engine {

namespace {

bool walkable(Vec3 normal, float slopeLimit) { return normal.y >= std::cos((slopeLimit + 0.01f) * kDeg2Rad); }

struct MoveOutcome {
    Vec3 position;
    unsigned flags = kCollidedNone;
    bool grounded = false;
    bool lifted = false;
};

// One collide-and-slide pass from `start`: up (a jump, or a step's height
// when `lift`), across with sliding, then down by what was lifted plus any fall.
MoveOutcome slideMove(PhysicsWorld& world, const CharacterMover& m, Vec3 start, Vec3 delta, bool lift) {
    MoveOutcome out;
    Vec3& pos = out.position;
    pos = start;
    const float skin = m.skinWidth();
    const float slopeLimit = m.slopeLimit();

    // Moves the capsule along `motion`, stopping a skin away from what it meets.
    auto sweep = [&](Vec3 motion) -> std::optional<PhysicsWorld::SweepHit> {
        if (motion.magnitude() < kMoverMinimumMove) return std::nullopt;
        auto hit = world.sweepMover(m, pos, pos + motion);
        if (!hit) {
            pos += motion;
            return std::nullopt;
        }
        pos += motion * hit->fraction + hit->normal * skin;
        return hit;
    };

    const Vec3 horizontal{delta.x, 0, delta.z};
    float lifted = 0;
    if (delta.y > 0) {
        if (sweep(Vec3::up() * delta.y)) out.flags |= kCollidedAbove;
    } else if (lift) {
        float before = pos.y;
        sweep(Vec3::up() * (m.stepHeight() + skin));
        lifted = std::max(0.0f, pos.y - before);
        out.lifted = lifted > 0;
    }

    Vec3 remaining = horizontal;
    for (int i = 0; i < kMoverSlideIterations && remaining.magnitude() >= kMoverMinimumMove; ++i) {
        auto hit = sweep(remaining);
        if (!hit) break;
        Vec3 n = hit->normal;
        if (!walkable(n, slopeLimit)) {
            // A wall is slid along level: it never lifts or sinks the walker.
            out.flags |= kCollidedSides;
            n = Vec3{n.x, 0, n.z}.normalized();
            if (n == Vec3{}) break;
        }
        Vec3 left = remaining * (1.0f - hit->fraction);
        remaining = left - n * dot(left, n);
        // Never turn back against the asked direction (corners).
        if (dot(remaining, horizontal) <= 0) break;
    }

    Vec3 fall = Vec3::down() * (lifted + std::max(0.0f, -delta.y));
    for (int i = 0; i < kMoverSlideIterations && fall.magnitude() >= kMoverMinimumMove; ++i) {
        auto hit = sweep(fall);
        if (!hit) break;
        out.flags |= kCollidedBelow;
        if (walkable(hit->normal, slopeLimit)) {
            out.grounded = true;
            break;
        }
        // Too steep to stand on: slide down along it with what is left of the fall.
        Vec3 left = fall * (1.0f - hit->fraction);
        fall = left - hit->normal * dot(left, hit->normal);
        if (fall.y >= 0) break;
    }
    return out;
}

}  // namespace

const FieldTable& CharacterMover::publishedFields() {
    using C = CharacterMover;
    static const FieldTable table = publish<C>({
        {Collider::publishedFields()},
        {"height", &C::height_},
        {"radius", &C::radius_},
        {"stepHeight", &C::stepHeight_},
        {"slopeLimit", &C::slopeLimit_},
        {"skinWidth", &C::skinWidth_},
        // Where the body stands, for a script or a run to print.
        {"position", [](const C& c) { return c.transform().position(); }},
    });
    return table;
}

void CharacterMover::setHeight(float h) {
    if (height_ == h) return;
    height_ = h;
    shapeChanged();
}

void CharacterMover::setRadius(float r) {
    if (radius_ == r) return;
    radius_ = r;
    shapeChanged();
}

std::unique_ptr<btCollisionShape> CharacterMover::makeShape(Vec3 s) const {
    float r = std::fabs(radius_) * std::max(std::fabs(s.x), std::fabs(s.z));
    float h = std::fabs(height_) * std::fabs(s.y);
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
}

unsigned CharacterMover::move(Vec3 delta) {
    // A NaN or endless delta cannot be worked out in floats: the walker stays.
    if (!isActiveAndEnabled() || !isFinite(delta)) return kCollidedNone;
    PhysicsWorld& world = PhysicsWorld::current();
    const std::uint64_t begun = world.beginOwnMoves();

    const Vec3 start = transform().transformPoint(center());
    const Vec3 from = world.depenetrateMover(*this, start);
    const float across = Vec3{delta.x, 0, delta.z}.magnitude();
    const bool walking = across >= kMoverMinimumMove;
    // Where the sweeps below mostly go: up by a jump or a step, across, down by
    // the step and the fall and a feel for the ground, each sweep pushed off a
    // skin from what it meets.
    const float slack = skinWidth_ * (2.0f * static_cast<float>(kMoverSlideIterations) + 2.0f) + kMoverApartGap;
    const float lift = std::max(std::max(delta.y, 0.0f), stepHeight_ + skinWidth_);
    const float drop = stepHeight_ + skinWidth_ + std::max(-delta.y, 0.0f) + skinWidth_ * kMoverGroundProbeSkins;
    world.gatherMoverNeighbours(*this, from - Vec3{across + slack, drop + slack, across + slack},
                                from + Vec3{across + slack, lift + slack, across + slack});
    MoveOutcome result = slideMove(world, *this, from, delta, walking && delta.y <= 0 && stepHeight_ > 0);
    // Lifted against something too high to step onto, the walker would end up
    // perched on its edge: walk at ground level instead.
    if (result.lifted && (result.flags & kCollidedSides) && !result.grounded)
        result = slideMove(world, *this, from, delta, false);
    // Ground a hair below still counts: for a walker that stood on the ground
    // and asked for no fall (standing still, walking level), and for one that
    // falls and stopped just short of it. Feel just below; take it only if it is there.
    if (!result.grounded && (delta.y < 0 || (delta.y == 0 && grounded_))) {
        float reach = skinWidth_ * kMoverGroundProbeSkins;
        if (auto hit = world.sweepMover(*this, result.position, result.position + Vec3::down() * reach);
            hit && walkable(hit->normal, slopeLimit_)) {
            result.position += Vec3::down() * (reach * hit->fraction) + hit->normal * skinWidth_;
            result.grounded = true;
            result.flags |= kCollidedBelow;
        }
    }

    world.forgetMoverNeighbours();
    // Nor does it move when the sums overflow or it was put at NaN.
    if (!isFinite(result.position)) {
        world.endOwnMove(begun, transform());
        return kCollidedNone;
    }
    Vec3 moved = result.position - start;
    transform().setPosition(transform().position() + moved);
    world.endOwnMove(begun, transform());
    float dt = Time::deltaTime();
    velocity_ = dt > 0 ? moved / dt : Vec3{};
    grounded_ = result.grounded;
    flags_ = result.flags;
    return result.flags;
}

}  // namespace engine
