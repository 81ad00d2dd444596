/*
 * Checks each frame whether the copy is gone and, if so, runs a single timed wait that ends by
 * placing another.
 */
#include "game/player/pickuprespawn.h"

#include "engine/objects/sceneobject.h"

using namespace engine;

const engine::FieldTable& PickupRespawn::publishedFields() {
    using C = PickupRespawn;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, pickup),
        FPS_FIELD(C, respawnSeconds),
        FPS_FIELD(C, current),
    });
    return table;
}

void PickupRespawn::start() { place(); }

void PickupRespawn::update() {
    // `waiting_` holds it to one sequence; without it every empty frame would start another, each
    // placing its own copy.
    if (current || waiting_ || !pickup) return;
    waiting_ = true;
    startSequence(respawn());
}

// The wait ends with the object; the next frame it is shown starts a new one.
void PickupRespawn::onDisable() { waiting_ = false; }

Sequence PickupRespawn::respawn() {
    co_await seconds(respawnSeconds);
    // Cleared in the same step that fills `current`, so `update` does not start a second wait in
    // between.
    waiting_ = false;
    place();
}

void PickupRespawn::place() {
    if (!pickup) return;
    current = instantiate(pickup, transform().position(), transform().rotation(), &transform());
}
