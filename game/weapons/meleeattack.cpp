/*
 * Turns a melee request into a clip and a delayed blow: melee() starts the clip and gives strike()
 * a wait based on its length, after which strike() has the shared RaycastFire deal the hit.
 */
#include "game/weapons/meleeattack.h"

#include "engine/animation/clipplayer.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "game/player/raycastfire.h"

using namespace engine;

const engine::FieldTable& MeleeAttack::publishedFields() {
    using C = MeleeAttack;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, hitAt),
        FPS_FIELD(C, blows),
    });
    return table;
}

MeleeAttack::MeleeAttack() {
    operation("melee", [this](const Value&) { melee(); });
}

void MeleeAttack::awake() { clips = getComponent<ClipPlayer>(); }

void MeleeAttack::melee() {
    float length = 0.0f;
    if (clips) {
        clips->play();
        length = clips->defaultLength();
    }
    // With a 1 s clip and hitAt at 0.4 the wait is 0.4 s; without a clip player it is 0.
    startSequence(strike(length * hitAt));
}

Sequence MeleeAttack::strike(float after) {
    co_await seconds(after);
    if (RaycastFire* fire = engine::Shared::get<RaycastFire>()) fire->fireMelee();
    blows += 1;
}
