#include "game/player/pickupprop.h"

#include <string>

#include "engine/log/log.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/collider.h"
#include "game/player/playernames.h"
#include "game/player/weaponselector.h"

using namespace engine;

const engine::FieldTable& PickupProp::publishedFields() {
    using C = PickupProp;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, player),
        FPS_FIELD(C, inventory),
    });
    return table;
}

void PickupProp::start() {
    if (player) return;
    player = object().scene().find(kPlayerBodyName);
    if (player) inventory = player->getComponent<WeaponSelector>();
}

void PickupProp::onTriggerEnter(Collider& other) {
    if (other.object().tag != playernames::kPlayerTag) return;
    // A prop placed while the body was hidden (a cut scene, a respawn) did not find it at its
    // start; the body that walks in is there now.
    if (!player) {
        player = object().scene().find(kPlayerBodyName);
        if (player) inventory = player->getComponent<WeaponSelector>();
        else Log::error(object().name + ": no \"" + std::string(kPlayerBodyName) + "\" in the scene");
    }
    // Without an inventory there is nothing to give; the prop stays where it is.
    if (!inventory) {
        Log::error(object().name + ": the player has no weapon inventory; pickup left in place");
        return;
    }
    if (!hasSomethingFor(*inventory)) return;
    giveTo(*inventory);
    inventory->playSwithSound();
    destroy(&object());
}
