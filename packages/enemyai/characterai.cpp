#include "packages/enemyai/characterai.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/math/quat.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/charactermover.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/rand/rand.h"
#include "engine/time/time.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/charactergun.h"
#include "packages/enemyai/characterregistry.h"
#include "packages/enemyai/enemylayers.h"
#include "packages/enemyai/rayfilter.h"

namespace enemyai {

using engine::SceneObject;
using engine::Vec3;

namespace {

// Looking around costs ray casts: each character does it a few times a second.
constexpr float kPerceptionInterval = 0.15f;
// A look at a crowd casts rays at most at this many of the foes in view, the
// nearest first: the cost of a look is bounded whatever the size of the fight,
// and no match of the game puts this many foes in front of one character.
constexpr int kMostSightChecks = 8;
// A foe this close is noticed whichever way the character faces.
constexpr float kCloseAwareness = 3.0f;
// Out of sight this long, a foe seen again needs a fresh reaction.
constexpr double kForgetTime = 2.0;
// Shots go only roughly where the body faces.
constexpr float kFireCone = 25.0f;
// Closer than this share of the fighting distance, it backs off while strafing.
constexpr float kTooCloseShare = 0.5f;
// Each strafing leg lasts a random time between these two, in seconds.
constexpr float kStrafeMinTime = 0.8f;
constexpr float kStrafeMaxTime = 2.2f;
// After a new leg starts, touching a wall is ignored for this long, so that the direction is not
// drawn again every frame along it.
constexpr float kStrafeMinHold = 0.3f;
constexpr float kDefaultEyeHeight = 1.6f;
constexpr float kDefaultAimHeight = 1.0f;
constexpr float kDefaultBodyRadius = 0.4f;
// Keeps a grounded walker pressed to the floor so it follows slopes down.
constexpr float kGroundedFall = -1.0f;
constexpr const char* kMovingParameter = "moving";
// What counts as cover: a block at least chest high and no taller than a
// wall, small enough to step round (floors and walls are not cover).
constexpr float kMinCoverHeight = 1.2f;
constexpr float kMaxCoverHeight = 4.0f;
constexpr float kMaxCoverWidth = 10.0f;
// How far behind the block's far face the character stops.
constexpr float kCoverStandOff = 0.9f;

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// Where a foe is aimed at: a character's chest, the middle of a player's capsule.
Vec3 aimPointOf(const SceneObject& o) {
    // The AI comes before the collider so that a character gives the same point here as through
    // its own aimPoint().
    if (const auto* ai = o.getComponent<CharacterAI>()) return ai->aimPoint();
    if (const auto* c = o.getComponent<engine::Collider>()) return o.transform().transformPoint(c->center());
    return o.transform().position() + Vec3::up() * kDefaultAimHeight;
}

// A character of ours stops being a foe when its AI is switched off (as a death does).
bool stillAFoe(const SceneObject* o, const CharacterAI* ai) {
    if (!o || !o->activeInHierarchy()) return false;
    return !ai || ai->isActiveAndEnabled();
}

}  // namespace

const engine::FieldTable& CharacterAI::publishedFields() {
    using C = CharacterAI;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, faction),
        FPS_FIELD(C, sightRange),
        FPS_FIELD(C, fieldOfView),
        FPS_FIELD(C, fightingDistance),
        FPS_FIELD(C, moveSpeed),
        FPS_FIELD(C, strafeSpeed),
        FPS_FIELD(C, turnSpeed),
        FPS_FIELD(C, takesCover),
        FPS_FIELD(C, coverSearchRadius),
        FPS_FIELD(C, coverHoldSeconds),
        FPS_FIELD(C, coverCooldown),
        {"enabled", [](const C& c) { return c.enabled(); }, [](C& c, bool on) { c.setEnabled(on); }},
    });
    return table;
}

void CharacterAI::awake() {
    // Any of these may be absent; each use tests its reference first.
    mover_ = getComponent<engine::CharacterMover>();
    gun_ = getComponent<CharacterGun>();
    health_ = getComponent<CharacterDamage>();
    difficulty_ = getComponent<Difficulty>();
    animator_ = getComponent<engine::Animator>();
    walker_.setBody(&transform(), mover_ ? mover_->radius() : kDefaultBodyRadius);
    // Spread the looking around of characters made together over the frames.
    perceptionClock_ = engine::Rand::range(0.0f, kPerceptionInterval);
    // Hits counted before this moment are not taken for new ones by noticeHits().
    if (health_) hitsSeen_ = health_->hitsTaken;
}

void CharacterAI::onEnable() { CharacterRegistry::current().add(this); }

void CharacterAI::onDisable() {
    CharacterRegistry::current().remove(this);
    walker_.stop();
    // The target and the last seen place stay, but sight must be won again by perceive() once the
    // component is back on.
    sees_ = false;
    showMoving(false);
}

DifficultySettings CharacterAI::difficulty() const {
    if (Difficulty* d = difficulty_.get()) return d->settings();
    return {};
}

Vec3 CharacterAI::eyePosition() const {
    if (engine::Transform* e = eyes.get()) return e->position();
    return transform().position() + Vec3::up() * kDefaultEyeHeight;
}

Vec3 CharacterAI::aimPoint() const {
    if (engine::CharacterMover* m = mover_.get()) return transform().transformPoint(m->center());
    return transform().position() + Vec3::up() * kDefaultAimHeight;
}

// Filters the stored reference on every call, so a foe that was switched off since the last look
// around already counts as none.
SceneObject* CharacterAI::target() const {
    SceneObject* t = target_.get();
    return stillAFoe(t, targetAI_.get()) ? t : nullptr;
}

// Needs a target that is set; attack() calls it only with a foe in hand.
Vec3 CharacterAI::aimPointOfTarget() const {
    if (CharacterAI* ai = targetAI_.get()) return ai->aimPoint();
    return aimPointOf(*target_);
}

// Casts from the eyes as far as the point, passing over this character's own parts. Sight is clear
// if nothing is hit or if the first hit belongs to the target.
bool CharacterAI::hasLineOfSight(const SceneObject& target, Vec3 point) const {
    Vec3 eye = eyePosition();
    Vec3 towards = point - eye;
    float distance = towards.magnitude();
    if (distance < 1e-4f) return true;
    auto hit = RayFilter::firstHitOutside(eye, towards, distance, EnemyLayers::shotMask(), &transform());
    return !hit || (hit->transform && hit->transform->isChildOf(&target.transform()));
}

void CharacterAI::update() {
    if (health_ && !health_->hasHitPointsLeft()) return;  // the health check turns it into a body this frame
    float dt = engine::Time::deltaTime();
    perceptionClock_ -= dt;
    if (perceptionClock_ <= 0) {
        // Keeps the overshoot so the average rate holds: 0.01 left and a frame of 0.03 give -0.02,
        // then 0.13. After a very long frame the clock stops at 0 instead of building up a debt of
        // looks.
        perceptionClock_ = std::max(0.0f, perceptionClock_ + kPerceptionInterval);
        perceive();
    }
    // Runs after perceive() and before the foe is read, so that the rest of the frame does not act
    // on a foe that is gone.
    dropLostTarget();
    noticeHits();
    reactionLeft_ -= dt;

    // Null for a foe that is only remembered; movement then heads for the last seen place and
    // attack() does nothing.
    SceneObject* foe = seesTarget() ? target() : nullptr;
    Vec3 facing{};
    Vec3 velocity = chooseVelocity(foe, dt, facing);
    turnTowards(facing, dt);
    moveBy(velocity, dt);
    attack(foe);
}

std::vector<CharacterAI::Foe> CharacterAI::foes() {
    CharacterRegistry& registry = CharacterRegistry::current();
    Vec3 eye = eyePosition();
    std::vector<Foe> out;
    for (CharacterAI* other : registry.characters()) {
        if (other == this || !other->isActiveAndEnabled() || !hostileTo(other->faction)) continue;
        if (other->health_ && !other->health_->hasHitPointsLeft()) continue;
        Vec3 p = other->aimPoint();
        out.push_back({&other->object(), other, p, distance(eye, p)});
    }
    SceneObject* nearestPlayer = nullptr;
    float nearestPlayerDistance = 0;
    for (const auto& ref : registry.players()) {
        SceneObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        Vec3 p = aimPointOf(*o);
        float d = distance(eye, p);
        if (!nearestPlayer || d < nearestPlayerDistance) {
            nearestPlayer = o;
            nearestPlayerDistance = d;
        }
        if (hostileTo(kPlayerFaction)) out.push_back({o, nullptr, p, d});
    }
    player_ = nearestPlayer;
    return out;
}

void CharacterAI::perceive() {
    std::vector<Foe> list = foes();
    // Nearest first, ties in the order listed; a look seldom goes past the
    // first few, so the list is drawn from a heap instead of sorted whole.
    std::vector<std::size_t> order(list.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto fartherLater = [&](std::size_t a, std::size_t b) {
        return list[a].distance > list[b].distance || (list[a].distance == list[b].distance && a > b);
    };
    std::make_heap(order.begin(), order.end(), fartherLater);
    auto next = [&]() -> const Foe* {
        if (order.empty()) return nullptr;
        std::pop_heap(order.begin(), order.end(), fartherLater);
        const Foe* f = &list[order.back()];
        order.pop_back();
        return f;
    };
    const Foe* nearest = next();
    hunted_ = nearest ? nearest->object : nullptr;
    huntedAI_ = nearest ? nearest->ai : nullptr;
    Vec3 eye = eyePosition();
    Vec3 forward = transform().forward();
    const Foe* seen = nullptr;
    int checks = 0;
    for (const Foe* candidate = nearest; candidate; candidate = next()) {
        const Foe& f = *candidate;
        if (f.distance > sightRange || checks == kMostSightChecks) break;
        bool fighting = sees_ && target_.get() == f.object;
        bool inView =
            f.distance <= kCloseAwareness || engine::angleBetween(forward, f.point - eye) <= fieldOfView * 0.5f;
        if (!fighting && !inView) continue;
        ++checks;
        if (!hasLineOfSight(*f.object, f.point)) continue;
        seen = &f;
        break;
    }
    if (!seen) {
        sees_ = false;
        return;
    }
    double now = engine::Time::time();
    if (seen->object != target_.get() || (!sees_ && now - lastSightTime_ > kForgetTime))
        reactionLeft_ = difficulty().reactionTime;
    target_ = seen->object;
    targetAI_ = seen->ai;
    sees_ = true;
    lastSightTime_ = now;
    lastSeen_ = seen->object->transform().position();
    hasLastSeen_ = true;
}

void CharacterAI::dropLostTarget() {
    SceneObject* t = target();
    // The raw reference tells a foe that stopped being one from having had no target at all.
    if (!t && target_.get()) {
        target_ = nullptr;
        targetAI_ = nullptr;
        sees_ = false;
        hasLastSeen_ = false;
    }
    // Follows the foe every frame, not just at each look around, so the place is fresh when sight
    // breaks.
    if (sees_ && t) lastSeen_ = t->transform().position();
}

void CharacterAI::noticeHits() {
    // Compares counters, so several hits between two frames count as one event.
    if (!health_ || health_->hitsTaken == hitsSeen_) return;
    hitsSeen_ = health_->hitsTaken;
    if (takesCover && seesTarget() && !inCover_ && engine::Time::time() >= nextCoverAt_) seekCover();
    // Shot by something it does not see: go and look where the shot came from.
    if (!seesTarget() && health_->lastAttackerKnown && !health_->lastHitByExplosion) {
        // Replaces an older last seen place, so the newest shot decides where to look.
        lastSeen_ = health_->lastAttackerPosition;
        hasLastSeen_ = true;
    }
}

// Takes the candidate spot nearest to this character, each lying on the far side of a block as
// seen from the foe. If none fits, the cooldown is not started and the next hit searches again.
void CharacterAI::seekCover() {
    SceneObject* foe = target();
    if (!foe) return;
    const Vec3 position = transform().position();
    const Vec3 threat = foe->transform().position();
    bool found = false;
    float best = 0;
    for (engine::Collider* c : engine::Physics::overlapSphere(position, coverSearchRadius)) {
        // Triggers stop nothing, and rigid bodies and characters may move away.
        if (c->isTrigger() || c->attachedRigidbody() || c->getComponentInParent<engine::CharacterMover>()) continue;
        const engine::Bounds b = c->bounds();
        const Vec3 size = b.size();
        if (size.y < kMinCoverHeight || size.y > kMaxCoverHeight || size.x > kMaxCoverWidth || size.z > kMaxCoverWidth)
            continue;
        const Vec3 centre = (b.min + b.max) * 0.5f;
        Vec3 away = flat(centre - threat);
        // A foe at the block's centre gives no direction to hide in.
        if (away.magnitude() < 1e-3f) continue;
        away = away.normalized();
        // Past the block's extent along the line from the foe.
        const float reach = 0.5f * (std::fabs(away.x) * size.x + std::fabs(away.z) * size.z) + kCoverStandOff;
        // For a block 2 by 2 and a foe straight along x, the reach is 0.5 * 2 + 0.9 = 1.9 from the
        // centre; along the diagonal it grows to about 2.3.
        Vec3 spot = centre + away * reach;
        spot.y = position.y;
        const float d = distance(position, spot);
        if (!found || d < best) {
            found = true;
            best = d;
            coverPoint_ = spot;
        }
    }
    if (!found) return;
    inCover_ = true;
    const double now = engine::Time::time();
    // The straight run is added to the hold: 7 units at speed 3.5 take 2 seconds, so with a hold
    // of 2.5 cover ends after 4.5. The lower bound on speed avoids a division by zero.
    coverUntil_ = now + coverHoldSeconds + best / std::max(moveSpeed, 0.1f);
    nextCoverAt_ = now + coverCooldown;
}

// Running to cover, then holding there facing the foe; false once the hold is over.
bool CharacterAI::coverVelocity(SceneObject* foe, float dt, Vec3& velocity, Vec3& facing) {
    if (!inCover_) return false;
    if (engine::Time::time() >= coverUntil_) {
        inCover_ = false;
        return false;
    }
    const Vec3 position = transform().position();
    // Stands still only when the walker reports arrival and the spot is within 1 unit on the
    // ground; otherwise it keeps steering.
    velocity = walker_.arrived() && distance(flat(position), flat(coverPoint_)) < 1.0f
                   ? Vec3{}
                   : walker_.steer(position, coverPoint_, moveSpeed, dt);
    if (velocity.magnitude() < 1e-3f) walker_.stop();
    // With the foe in sight it runs facing it; otherwise it faces the way it runs.
    facing = foe ? flat(foe->transform().position() - position) : velocity;
    return true;
}

// Returns the horizontal velocity and sets the direction to face, which differs from the movement
// while fighting.
Vec3 CharacterAI::chooseVelocity(SceneObject* foe, float dt, Vec3& facing) {
    Vec3 position = transform().position();
    if (Vec3 toCover{}; coverVelocity(foe, dt, toCover, facing)) return toCover;
    if (foe) {
        Vec3 towards = flat(foe->transform().position() - position);
        facing = towards;
        // Beyond the fighting distance it closes in along the walker's path; within it the path is
        // dropped for strafing.
        if (towards.magnitude() > fightingDistance)
            return walker_.steer(position, foe->transform().position(), moveSpeed, dt);
        walker_.stop();
        return strafe(towards, dt);
    }
    Vec3 velocity{};
    if (hasLastSeen_) {
        velocity = walker_.steer(position, lastSeen_, moveSpeed, dt);
        // Once reached, the place is forgotten, so the next frame can turn to the hunt.
        if (walker_.arrived()) hasLastSeen_ = false;
    } else if (SceneObject* hunted = hunted_.get(); stillAFoe(hunted, huntedAI_.get())) {
        velocity = walker_.steer(position, hunted->transform().position(), moveSpeed, dt);
    } else {
        walker_.stop();
    }
    facing = velocity;
    return velocity;
}

Vec3 CharacterAI::strafe(Vec3 towardsTarget, float dt) {
    strafeLeft_ -= dt;
    sinceStrafeFlip_ += dt;
    bool blocked = mover_ && (mover_->collisionFlags() & engine::kCollidedSides) && sinceStrafeFlip_ >= kStrafeMinHold;
    if (strafeLeft_ <= 0 || blocked) {
        strafeSign_ = engine::Rand::value() < 0.5f ? -strafeSign_ : strafeSign_;
        if (blocked) strafeSign_ = -strafeSign_;
        strafeLeft_ = engine::Rand::range(kStrafeMinTime, kStrafeMaxTime);
        sinceStrafeFlip_ = 0;
    }
    Vec3 ahead = towardsTarget.normalized();
    Vec3 side = cross(Vec3::up(), ahead) * strafeSign_;
    Vec3 velocity = side * strafeSpeed;
    // At a fighting distance of 10 this starts below 5. Backing off adds to the sideways motion,
    // so a strafe speed of 2 gives about 2.8 diagonally.
    if (towardsTarget.magnitude() < fightingDistance * kTooCloseShare) velocity -= ahead * strafeSpeed;
    return velocity;
}

void CharacterAI::moveBy(Vec3 velocity, float dt) {
    engine::CharacterMover* mover = mover_.get();
    if (!mover || !mover->isActiveAndEnabled()) {
        // Without a working mover the body slides directly, with no gravity, collision or walking
        // animation.
        transform().setPosition(transform().position() + velocity * dt);
        walker_.moved(transform().position(), dt);
        return;
    }
    // Reset on the ground, so fall speed does not pile up while walking and a drop starts slowly.
    if (mover->isGrounded()) verticalSpeed_ = kGroundedFall;
    else verticalSpeed_ += engine::Physics::gravity().y * dt;
    mover->move(velocity * dt + Vec3::up() * (verticalSpeed_ * dt));
    // Told after the move, so the walker gets the position really reached, which a collision may
    // have cut short.
    walker_.moved(transform().position(), dt);
    showMoving(flat(velocity).magnitude() > 0.1f);
}

void CharacterAI::turnTowards(Vec3 direction, float dt) {
    Vec3 d = flat(direction);
    // No direction, as when standing idle, keeps the present heading.
    if (d.magnitude() < 1e-4f) return;
    float current = transform().eulerAngles().y;
    // x comes first because yaw 0 looks along z: a direction of (1, 0, 0) gives 90 degrees.
    float wanted = std::atan2(d.x, d.z) * engine::kRad2Deg;
    // Turns the shorter way and by a limited amount: 360 degrees per second allow 7.2 in a frame
    // of 0.02 seconds.
    float step = std::clamp(engine::deltaAngle(current, wanted), -turnSpeed * dt, turnSpeed * dt);
    transform().setRotation(engine::Quat::euler(0, current + step, 0));
}

void CharacterAI::attack(SceneObject* foe) {
    CharacterGun* gun = gun_.get();
    // The reaction time counts down in update() and must have run out before the first shot.
    if (!gun || !foe || !gun->isActiveAndEnabled() || reactionLeft_ > 0 || !gun->ready()) return;
    Vec3 point = aimPointOfTarget();
    if (distance(eyePosition(), point) > gun->range) return;
    // Height is left out of the angle, so a foe above or below can still be shot at once the body
    // faces it.
    if (engine::angleBetween(transform().forward(), flat(point - transform().position())) > kFireCone) return;
    gun->fireAt(point);
}

void CharacterAI::showMoving(bool moving) {
    // The animator is called only on a change, not every frame.
    if (moving == showingMoving_) return;
    showingMoving_ = moving;
    if (engine::Animator* a = animator_.get()) a->setBool(kMovingParameter, moving);
}

}  // namespace enemyai
