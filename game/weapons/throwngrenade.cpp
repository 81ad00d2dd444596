#include "game/weapons/throwngrenade.h"

#include "engine/objects/referencefields.h"
#include "engine/objects/sceneobject.h"
#include "game/weapons/explosionforce.h"

using namespace engine;

ThrownGrenade::ThrownGrenade() {
    field("fuse", fuse);
    field("explosion", explosion);
}

void ThrownGrenade::awake() { startSequence(burn()); }

Sequence ThrownGrenade::burn() {
    co_await seconds(fuse);
    if (explosion) instantiate(ExplosionForce::setOffBy(explosion, attacker, weapon), transform().position(), Quat{});
    destroy(&object());
}
