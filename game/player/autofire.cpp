/*
 * Turns what lies under the middle of the view into crosshair state, panel contents and the `fire`
 * flag. Each update casts one ray and takes one of two ways: showEnemy leads to detect when the
 * hit counts as an enemy, and anything else goes to leaveDetect. `temp` remembers which side the
 * last frame was on, so the animator triggers go out on the change only, while tint and `fire` are
 * written again each frame. The saved switch merely decides whether detect may raise `fire`;
 * detection itself runs either way.
 */
#include "game/player/autofire.h"

#include <algorithm>
#include <string>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/physics.h"
#include "engine/ui/colour.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/savedkeys.h"
#include "game/core/showobject.h"
#include "packages/enemyai/bodypart.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/deadbody.h"
#include "packages/enemyai/enemynames.h"

using namespace engine;
using enemyai::CharacterAI;
using enemyai::EnemyNames;

namespace {

// Saved "AutoFire" values; any other value leaves the switch as the scene placed it.
constexpr int kSavedOn = 0;
constexpr int kSavedOff = 1;

constexpr const char* kDetectTrigger = "detect";
constexpr const char* kVibrateTrigger = "vibrate";
constexpr const char* kDetectOffTrigger = "detectOff";

constexpr Colour kDetectTint = Colour::fromBytes(183, 0, 0, 255);
constexpr double kDetectOffSeconds = 0.1;

// The health bar is full at this many hit points or more.
constexpr float kFullHealthBar = 100.0f;

const Vec3 kViewCentre{0.5f, 0.5f, 0.0f};

void tint(const std::vector<Ref<Image>>& parts, Colour c) {
    for (const Ref<Image>& part : parts)
        if (part) part->colour = c;
}

}  // namespace

const engine::FieldTable& AutoFire::publishedFields() {
    using C = AutoFire;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<AutoFire>()},
        {"hit", &C::hitObject_},
        FPS_FIELD(C, cam),
        FPS_FIELD(C, RedCrosshair),
        FPS_FIELD(C, auto_Fire),
        FPS_FIELD(C, fire),
        FPS_FIELD(C, OnBtn),
        FPS_FIELD(C, OffBtn),
        FPS_FIELD(C, weapon_selector),
        FPS_FIELD(C, crosshair),
        FPS_FIELD(C, EnemyName),
        FPS_FIELD(C, EnemyHealthBar),
        FPS_FIELD(C, EnemyInfo),
        FPS_FIELD(C, temp),
    });
    return table;
}

AutoFire::AutoFire() {
    engine::Shared::set(this);

    operation("Autofirecheck", [this](const Value&) { Autofirecheck(); });
    operation("CrosshairDisable", [this](const Value&) { startSequence(CrosshairDisable()); });
}

void AutoFire::start() {
    if (!cam) Log::info("AutoFire: no view camera set; nothing is detected under the crosshair");
    const int saved = SavedKeys::AutoFire.read();
    if (saved == kSavedOff) auto_Fire = false;
    else if (saved == kSavedOn) auto_Fire = true;
    else return;
    // Reached only when a saved value was recognised, so otherwise the two switch faces also stay
    // as the scene placed them.
    showSwitch();
}

void AutoFire::Autofirecheck() {
    // Written before the flip, so the value stands for the state being entered: switching off
    // while auto_Fire is true stores 1, and the next start reads 1 as off.
    SavedKeys::AutoFire.write(auto_Fire ? kSavedOff : kSavedOn);
    auto_Fire = !auto_Fire;
    // Switched off over an enemy, the weapon must stop now, not when the crosshair leaves.
    if (!auto_Fire) fire = false;
    showSwitch();
}

void AutoFire::showSwitch() {
    show(OffBtn, !auto_Fire);
    show(OnBtn, auto_Fire);
}

void AutoFire::update() {
    hit = castCentreRay();
    // Renewed together with `hit` and emptied on a miss, so the published field follows the
    // current frame's ray.
    hitObject_ = hit ? hit->object : nullptr;
    if (!hit) {
        leaveDetect();
        return;
    }
    if (!showEnemy(*hit)) {
        leaveDetect();
        show(EnemyInfo, false);
    }
}

std::optional<RaycastHit> AutoFire::castCentreRay() const {
    const Camera* view = cam.get();
    if (!view) return std::nullopt;
    return Physics::raycast(view->viewportPointToRay(kViewCentre));
}

bool AutoFire::showEnemy(const RaycastHit& at) {
    SceneObject& struck = *at.object;
    // Two tags count as enemies. Flesh must belong to a hostile character and also fills the
    // panel; the enemy tag turns the crosshair red without touching the panel or asking about
    // sides.
    if (struck.tag == EnemyNames::kFleshTag) {
        auto* part = struck.getComponent<enemyai::BodyPart>();
        CharacterAI* ai = part ? part->characterAI() : nullptr;
        // The player's own side counts as scenery.
        if (!ai || !ai->hostileTo(CharacterAI::kPlayerFaction)) return false;
        show(EnemyInfo, true);
        // 45 hit points fill 0.45 of the bar; 150 are held at 1 and a negative count at 0.
        if (auto* health = part->characterDamage(); health && EnemyHealthBar)
            EnemyHealthBar->fillAmount = std::clamp(health->hitPoints / kFullHealthBar, 0.0f, 1.0f);
        auto* body = ai->getComponent<enemyai::DeadBody>();
        if (body && body->botRecord && EnemyName) EnemyName->text = body->botRecord->attackerName();
    } else if (struck.tag != EnemyNames::kEnemyTag) {
        return false;
    }
    detect();
    show(RedCrosshair, true);
    return true;
}

void AutoFire::detect() {
    // Triggers are sent once on entering the state; sending them each frame would keep restarting
    // the request while the aim rests on an enemy.
    if (!temp) {
        triggerCrosshair(kDetectTrigger);
        triggerCrosshair(kVibrateTrigger);
        temp = true;
    }
    if (auto_Fire) fire = true;
    // Repeated each frame because a CrosshairDisable still waiting from a moment ago may turn the
    // parts white after the enemy was found again; the next detect restores the red.
    tint(crosshair, kDetectTint);
}

void AutoFire::leaveDetect() {
    // The sequence clears `temp`, so further frames without an enemy do not start another one.
    // `fire` drops at once and does not wait for the off animation.
    if (temp) startSequence(CrosshairDisable());
    fire = false;
}

Sequence AutoFire::CrosshairDisable() {
    temp = false;
    triggerCrosshair(kDetectOffTrigger);
    // The tint and the red crosshair outlast the trigger by 0.1 seconds.
    co_await seconds(kDetectOffSeconds);
    tint(crosshair, Colour::white());
    show(RedCrosshair, false);
}

void AutoFire::triggerCrosshair(const char* trigger) const {
    const WeaponSelector* selector = weapon_selector.get();
    // The selector, its AIM object and the animator may each be absent; the trigger is then
    // skipped.
    SceneObject* aim = selector ? selector->AIM.get() : nullptr;
    if (Animator* animator = aim ? aim->getComponent<Animator>() : nullptr) animator->setTrigger(trigger);
}
