/*
 * Starts a fuse on awake() and, when it runs out, spawns the explosion and destroys the grenade.
 */
#include "game/weapons/throwngrenade.h"

#include "engine/objects/referencefields.h"
#include "engine/objects/sceneobject.h"
#include "game/weapons/explosionforce.h"

using namespace engine;

const engine::FieldTable& ThrownGrenade::publishedFields() {
    using C = ThrownGrenade;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, fuse),
        FPS_FIELD(C, explosion),
    });
    return table;
}

void ThrownGrenade::awake() { startSequence(burn()); }

Sequence ThrownGrenade::burn() {
    co_await seconds(fuse);
    // Attacker and weapon are read only now, so the thrower can set them after awake().
    if (explosion) instantiate(ExplosionForce::setOffBy(explosion, attacker, weapon), transform().position(), Quat{});
    destroy(&object());
}
