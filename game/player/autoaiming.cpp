#include "game/player/autoaiming.h"
#include "game/core/controlnames.h"

#include <algorithm>
#include <optional>

#include "engine/controls/controls.h"
#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/physics.h"
#include "game/player/playernames.h"
#include "packages/enemyai/enemynames.h"

using namespace engine;
using enemyai::EnemyNames;

namespace {

// The look area's axes: the same ones the look controllers turn by.

// Both look points start this far out along the current aim line.
constexpr float kAimLineReach = 100.0f;

constexpr float kSnapStep = 0.05f;
constexpr double kSnapStepSeconds = 0.1;

bool lookInput() {
    return Controls::axis(controlnames::kLookY) != 0.0f || Controls::axis(controlnames::kLookX) != 0.0f;
}

bool lockable(const Transform& t) {
    const std::string& tag = t.object().tag;
    return tag == EnemyNames::kHitBoxTag || tag == EnemyNames::kHeadshotTag;
}

}  // namespace

const engine::FieldTable& AutoAiming::publishedFields() {
    using C = AutoAiming;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<AutoAiming>()},
        FPS_FIELD(C, sphereRadius),
        FPS_FIELD(C, maxDistance),
        FPS_FIELD(C, layerMask),
        FPS_FIELD(C, weapons),
        FPS_FIELD(C, target),
        FPS_FIELD(C, locked),
        {"_target", &C::keptTarget},
        FPS_FIELD(C, targetNull),
        FPS_FIELD(C, tmp),
        FPS_FIELD(C, tmp1),
        FPS_FIELD(C, x),
    });
    return table;
}

AutoAiming::AutoAiming() {
    engine::Shared::set(this);

    operation("checkTarget", [this](const Value&) { checkTarget(); });
    operation("settarsnap", [this](const Value&) { snap_ = startSequence(settarsnap()); });
}

void AutoAiming::start() {
    if (!weapons) Log::info("AutoAiming: no weapon holder set; only the view turns towards a target");
}

void AutoAiming::fixedUpdate() {
    if (lookInput()) {
        target = nullptr;
        locked = false;
    } else if (!locked) {
        x = 0.0f;
        checkTarget();
    }
    if (locked && x != 0.0f) snapTowardsTarget();
}

void AutoAiming::checkTarget() {
    if (targetNull) return;
    const Transform& self = transform();
    const std::optional<RaycastHit> hit =
        Physics::sphereCast(self.position(), sphereRadius, self.forward(), maxDistance, layerMask);
    if (!hit || !lockable(*hit->transform)) {
        locked = false;
        return;
    }
    locked = true;
    target = hit->transform;
    const Vec3 aimLine = self.forward() * kAimLineReach;
    if (weapons) tmp = weapons->position() + aimLine;
    tmp1 = self.position() + aimLine;
    // A lock taken again after look input starts its snap afresh: two snaps
    // at once would close the gap twice as fast.
    stopSequence(snap_);
    snap_ = startSequence(settarsnap());
}

Sequence AutoAiming::settarsnap() {
    co_await nextFrame();
    while (x < 1.0f) {
        x += kSnapStep;
        co_await seconds(kSnapStepSeconds);
    }
}

void AutoAiming::snapTowardsTarget() {
    // After a kill the target is gone: the view rests where it is.
    const Transform* aimed = target.get();
    if (!aimed) return;
    const float d = std::clamp(x, 0.0f, 1.0f);
    const Vec3 goal = aimed->position();

    tmp1 = tmp1 + (goal - tmp1) * d;
    transform().lookAt(tmp1);

    // Turned after the view, its parent, so this step's view turn cannot tilt it.
    if (Transform* holder = weapons.get()) {
        tmp = {tmp.x + (goal.x - tmp.x) * d, holder->position().y, tmp.z + (goal.z - tmp.z) * d};
        holder->lookAt(tmp);
    }
}
