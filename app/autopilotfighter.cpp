#include "app/autopilotfighter.h"

#include <cmath>
#include <cstdio>

#include "engine/camera/camera.h"
#include "engine/physics/charactermover.h"
#include "engine/store/keyvaluestore.h"
#include "engine/ui/text.h"
#include "game/core/controlnames.h"
#include "game/player/playernames.h"

namespace app {

namespace {

using engine::Vec3;

constexpr double kPlanEvery = 1.0;     // seconds between new paths to a moving goal
constexpr double kStrafeEvery = 1.4;   // seconds between changes of side step
constexpr double kReloadWait = 2.5;    // a reload takes about this long
constexpr double kStuckSeconds = 1.5;  // no headway for this long: try elsewhere
constexpr float kStuckDistance = 0.4f;
constexpr float kGrenadeNear = 8, kGrenadeFar = 25;
constexpr float kScanDegrees = 35;      // the sweep of the view while walking
constexpr float kWalkTurnShare = 0.5f;  // walking looks round slower than a fight turns
// A clip down to this share of the fullest one seen is worth topping up between fights.
constexpr float kTopUpShare = 0.5f;
// Short of ammunition: less than this many full clips left in all. A fight against a
// full wave takes about that many, so the boxes are fetched before it.
constexpr float kShortClips = 3.0f;
// The last place an enemy was seen is worth walking to for this long.
constexpr double kMemorySeconds = 6;
// A boss is worth a grenade this often.
constexpr double kBossGrenadeEvery = 3;
// A gun that scatters its pellets is fought with from close by.
constexpr float kScatterDistance = 6;
// Closer than this, the fight is fought stepping back.
constexpr float kTooClose = 7;
// Hit by someone out of sight: the view turns round to find them for this long.
constexpr double kLookBehindSeconds = 2;

std::optional<int> number(const std::string& s) {
    int v = 0;
    if (std::sscanf(s.c_str(), "%d", &v) != 1) return std::nullopt;
    return v;
}

const std::string* shownText(const engine::Scene& scene, const char* name) {
    const engine::SceneObject* o = scene.find(name);
    if (!o || !o->activeInHierarchy()) return nullptr;
    const auto* t = o->getComponent<engine::Text>();
    return t ? &t->text : nullptr;
}

// The HUD names the gun in hand.
std::string gunInHand(const engine::Scene& scene) {
    const std::string* name = shownText(scene, "GunName");
    return name ? *name : std::string();
}

}  // namespace

HudNumbers readHud(const engine::Scene& scene) {
    HudNumbers h;
    if (const std::string* ammo = shownText(scene, "AmmoText")) {
        int clip = 0, reserve = 0;
        if (std::sscanf(ammo->c_str(), "%d / %d", &clip, &reserve) == 2) {
            h.clip = clip;
            h.reserve = reserve;
        }
    }
    if (const std::string* g = shownText(scene, "GrenadeText")) h.grenades = number(*g);
    if (const std::string* hp = shownText(scene, "HealthText")) h.health = number(*hp);
    return h;
}

void AutopilotFighter::reset() {
    sight_.forgetAll();
    moves_.stop();
    aim_.rest();
    target_.reset();
    lastSeenEnemy_ = -1;
    lastEnemyEye_.reset();
    largestClip_ = 0;
    gunName_.clear();
    lastHealth_.reset();
    hurtUnseenAt_ = -100;
    fetching_ = inCover_ = dry_ = false;
    dryGuns_.clear();
    nextGrenade_ = now_ + skill_.grenadeEverySeconds * 0.5;
}

bool AutopilotFighter::step(double now, double dt) {
    now_ = now;
    engine::Scene& scene = eng_.scene();
    engine::SceneObject* body = scene.findWithTag(playernames::kPlayerTag);
    engine::Camera* camera = engine::Camera::main();
    if (!body || !body->activeInHierarchy() || !body->getComponent<engine::CharacterMover>() || !camera) return false;

    const engine::Transform& eye = camera->object().transform();
    View view{eye.position(), eye.forward(), camera->fieldOfView * 0.5f, camera->aspect};
    const Vec3 at = body->transform().position();
    const Vec3 bodyForward = body->transform().forward();
    aim_.setSensitivity(eng_.store().getFloat("CameraSensitivityX", 6), eng_.store().getFloat("CameraSensitivityY", 6));

    const HudNumbers hud = readHud(scene);
    // Another gun in hand: its clip is its own.
    if (std::string gun = gunInHand(scene); gun != gunName_) {
        gunName_ = std::move(gun);
        largestClip_ = 0;
    }
    if (hud.clip && *hud.clip > largestClip_) largestClip_ = *hud.clip;
    sight_.notePickups(scene, view, body);
    const std::vector<SeenEnemy> seen = sight_.enemies(scene, view, body);

    // The one already aimed at stays the target while it is in sight; else the nearest.
    const SeenEnemy* pick = seen.empty() ? nullptr : &seen.front();
    for (const SeenEnemy& e : seen)
        if (target_ && e.body.get() == target_.get()) pick = &e;
    if (pick && pick->body.get() != target_.get()) {
        target_ = pick->body.get();
        targetSeen_ = now;
        aim_.newAim(random_, skill_.aimErrorDegrees);
    }
    if (!pick) target_.reset();
    if (pick) {
        lastSeenEnemy_ = now;
        lastEnemyEye_ = pick->aimPoint;
    }

    noteHurt(hud, view, pick != nullptr);
    manageAmmo(hud, pick != nullptr);
    // With nothing left to fire there is no fight: the ammunition comes first.
    const bool dry = hud.clip && hud.reserve && *hud.clip == 0 && *hud.reserve == 0;
    dry_ = dry;
    if (!dry) dryGuns_.clear();
    if (pick && !dry && now - targetSeen_ >= skill_.reactionSeconds) fight(*pick, at, bodyForward, view, dt);
    else roam(at, bodyForward, view, dt);
    checkStuck(at);
    return true;
}

void AutopilotFighter::manageAmmo(const HudNumbers& hud, bool enemyInSight) {
    if (!hud.clip || !hud.reserve) return;
    const int clip = *hud.clip, reserve = *hud.reserve;
    const bool empty = clip == 0 && reserve > 0;
    const bool topUp = !enemyInSight && reserve > 0 && largestClip_ > 0 && clip <= largestClip_ * kTopUpShare;
    if ((empty || topUp) && now_ >= nextReload_) {
        hands_.hold(controlnames::kFire, false);
        hands_.tap(controlnames::kReload);
        nextReload_ = now_ + kReloadWait;
        inCover_ = false;
    }
    fetching_ = largestClip_ > 0 && clip + reserve < largestClip_ * kShortClips;
}

// The health on the HUD fell with nobody in sight: the shot came from behind.
void AutopilotFighter::noteHurt(const HudNumbers& hud, const View& view, bool enemyInSight) {
    const bool hurt = hud.health && lastHealth_ && *hud.health < *lastHealth_;
    if (hud.health) lastHealth_ = hud.health;
    if (!hurt || enemyInSight || now_ - hurtUnseenAt_ < kLookBehindSeconds) return;
    hurtUnseenAt_ = now_;
    lookBackYaw_ = yawOf(view.forward) + 180;
}

float AutopilotFighter::fightingDistance() const {
    if (gunName_.find("Shotgun") != std::string::npos) return kScatterDistance;
    return skill_.fightingDistance;
}

void AutopilotFighter::fight(const SeenEnemy& enemy, Vec3 at, Vec3 bodyForward, const View& view, double dt) {
    const LookAxes look = aim_.toward(view.eye, view.forward, enemy.aimPoint, dt, skill_.turnDegreesPerSecond);
    hands_.axis(controlnames::kLookX, look.x);
    hands_.axis(controlnames::kLookY, look.y);
    const bool reloading = now_ < nextReload_;
    hands_.hold(controlnames::kFire, !reloading && look.offDegrees <= skill_.fireWithinDegrees);

    // While the gun reloads, out of the enemy's sight if there is a place near.
    if (reloading && !inCover_) {
        inCover_ = true;
        if (auto hide = AutopilotMoves::cover(at, enemy.aimPoint, random_)) moves_.goTo(at, *hide);
    } else if (!reloading) {
        inCover_ = false;
        if (enemy.distance > fightingDistance()) {
            if (now_ >= nextPlan_) {
                moves_.goTo(at, enemy.body->transform().position());
                nextPlan_ = now_ + kPlanEvery;
            }
        } else {
            moves_.stop();
            if (now_ >= nextStrafe_) {
                strafe_ = random_.value() < 0.5f ? -1.0f : 1.0f;
                nextStrafe_ = now_ + kStrafeEvery * (0.5 + random_.value());
            }
        }
    }
    if (moves_.walking()) walk(at, bodyForward);
    else {
        hands_.axis(controlnames::kHorizontal, strafe_);
        // One who came round a corner at arm's length is fought stepping back:
        // at a little distance he is easier to hit and his friends come in sight.
        hands_.axis(controlnames::kVertical, enemy.distance < kTooClose ? -1.0f : 0.0f);
    }

    if ((now_ >= nextGrenade_ || (enemy.big && now_ >= lastGrenade_ + kBossGrenadeEvery)) &&
        enemy.distance > kGrenadeNear && enemy.distance < kGrenadeFar) {
        if (auto g = readHud(eng_.scene()).grenades; g && *g > 0 && look.offDegrees < skill_.fireWithinDegrees * 2) {
            hands_.tap("ThrowGrenade");
            lastGrenade_ = now_;
            nextGrenade_ = now_ + skill_.grenadeEverySeconds * (0.75 + 0.5 * random_.value());
        }
    }
}

void AutopilotFighter::roam(Vec3 at, Vec3 bodyForward, const View& view, double dt) {
    hands_.hold(controlnames::kFire, false);
    const bool recent = lastEnemyEye_ && now_ - lastSeenEnemy_ < kMemorySeconds;
    if (!moves_.walking() || now_ >= nextPlan_) {
        std::optional<Vec3> goal;
        if (fetching_) goal = sight_.nearestPickup(at);
        if (!goal && recent) goal = *lastEnemyEye_;
        if (goal && moves_.walking() && moves_.goal() && (*moves_.goal() - *goal).magnitude() < 1.0f) goal.reset();
        // A box it cannot walk to is no use to it.
        if (goal && !moves_.goTo(at, *goal) && fetching_) sight_.forgetPickup(*goal);
        if (!moves_.walking())
            if (auto p = AutopilotMoves::somewhere(at, random_)) moves_.goTo(at, *p);
        nextPlan_ = now_ + kPlanEvery * 3;
    }
    if (fetching_)
        if (auto p = sight_.nearestPickup(at); p && (*p - at).magnitude() < 1.0f) sight_.forgetPickup(*p);
    walk(at, bodyForward);
    if (now_ - hurtUnseenAt_ < kLookBehindSeconds) lookBehind(view, dt);
    else lookAlong(view, at, dt);
}

void AutopilotFighter::walk(Vec3 at, Vec3 bodyForward) {
    const StickAxes stick = moves_.step(at, bodyForward);
    hands_.axis(controlnames::kHorizontal, stick.horizontal);
    hands_.axis(controlnames::kVertical, stick.vertical);
}

// Walking, the eyes go where the feet go, sweeping a little to each side.
void AutopilotFighter::lookAlong(const View& view, Vec3 at, double dt) {
    std::optional<Vec3> ahead = moves_.heading(at);
    if (!ahead || ahead->magnitude() < 1e-3f) ahead = Vec3{view.forward.x, 0, view.forward.z};
    scan_ += static_cast<float>(dt);
    const float sweep = std::sin(scan_ * 0.8f) * kScanDegrees;
    const float yaw = yawOf(*ahead) + sweep;
    const float r = yaw / 57.2957795f;
    const Vec3 point = view.eye + Vec3{std::sin(r), 0, std::cos(r)} * 10.0f;
    const LookAxes look = aim_.toward(view.eye, view.forward, point, dt, skill_.turnDegreesPerSecond * kWalkTurnShare);
    hands_.axis(controlnames::kLookX, look.x);
    hands_.axis(controlnames::kLookY, look.y);
}

// At the full turn rate of a fight: whoever shoots is somewhere behind.
void AutopilotFighter::lookBehind(const View& view, double dt) {
    const float r = lookBackYaw_ / 57.2957795f;
    const Vec3 point = view.eye + Vec3{std::sin(r), 0, std::cos(r)} * 10.0f;
    const LookAxes look = aim_.toward(view.eye, view.forward, point, dt, skill_.turnDegreesPerSecond);
    hands_.axis(controlnames::kLookX, look.x);
    hands_.axis(controlnames::kLookY, look.y);
}

void AutopilotFighter::checkStuck(Vec3 at) {
    const bool pushing = moves_.walking();
    if (!pushing || (at - stuckAt_).magnitude() > kStuckDistance) {
        stuckAt_ = at;
        stuckSince_ = now_;
        return;
    }
    if (now_ - stuckSince_ < kStuckSeconds) return;
    hands_.tap(controlnames::kJump);
    moves_.stop();
    if (auto p = AutopilotMoves::somewhere(at, random_)) moves_.goTo(at, *p);
    stuckAt_ = at;
    stuckSince_ = now_;
}

}  // namespace app
