/*
 * Splits a throw in two: throwstuff starts the arm's clip at once, and letGo wakes after a share
 * of that clip to release the grenade. What can refuse the throw is tested at the release, not at
 * the start, so the clip plays even with an empty count.
 */
#include "game/weapons/grenadethrow.h"

#include "engine/animation/clipplayer.h"
#include "engine/log/log.h"
#include "engine/objects/referencefields.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/rigidbody.h"
#include "game/player/raycastfire.h"
#include "game/player/weaponselector.h"
#include "game/weapons/throwngrenade.h"

using namespace engine;

const engine::FieldTable& GrenadeThrow::publishedFields() {
    using C = GrenadeThrow;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, grenade),
        FPS_FIELD(C, throwPoint),
        FPS_FIELD(C, throwSpeed),
        FPS_FIELD(C, releaseAt),
    });
    return table;
}

GrenadeThrow::GrenadeThrow() {
    operation("throwstuff", [this](const Value&) { throwstuff(); });
}

void GrenadeThrow::awake() {
    clips = getComponent<ClipPlayer>();
    inventory = getComponentInParent<WeaponSelector>();
}

void GrenadeThrow::throwstuff() {
    float length = 0.0f;
    if (clips) {
        clips->play();
        length = clips->defaultLength();
    }
    // A 1.2 s clip with `releaseAt` 0.5 opens the hand after 0.6 s; without a clip player the wait
    // is 0.
    startSequence(letGo(length * releaseAt));
}

Sequence GrenadeThrow::letGo(float after) {
    co_await seconds(after);
    if (!inventory || inventory->grenade <= 0) co_return;
    if (!grenade || !throwPoint) {
        Log::error("GrenadeThrow: no grenade template or throw point; nothing is thrown");
        co_return;
    }
    // Lowered only after both checks above, so a refused release costs no grenade.
    inventory->grenade -= 1;
    SceneObject* thrown = instantiate(grenade, throwPoint->position(), throwPoint->rotation());
    if (auto* body = thrown->getComponent<Rigidbody>()) body->setVelocity(throwPoint->forward() * throwSpeed);
    if (auto* fuse = thrown->getComponent<ThrownGrenade>()) fuse->attacker = RaycastFire::shooterRecord();
}
