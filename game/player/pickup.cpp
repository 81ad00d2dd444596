/*
 * Looks up the touched object's layer in a fixed table; a match plays the pickup sound, hands the
 * weapon number to the panel and destroys the object.
 */
#include "game/player/pickup.h"

#include "engine/audio/audiosource.h"
#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/collider.h"
#include "game/core/gamemanager.h"
#include "game/player/selectedguns.h"

using namespace engine;

namespace {

struct LayerWeapon {
    int layer;
    int weapon;
};
// Fixed by the pickup content of the maps.
constexpr LayerWeapon kWeaponPickups[] = {{24, 5}, {25, 9}, {26, 7}};

}  // namespace

const engine::FieldTable& Pickup::publishedFields() {
    using C = Pickup;
    // Scene data knows this field as `_selectedGun`, not by the member's name.
    static const engine::FieldTable table = engine::publish<C>({
        {"_selectedGun", &C::weaponsPanel},
    });
    return table;
}

// Layer 25 gives weapon 9; a layer outside the table, such as 30, gives -1.
int Pickup::weaponOnLayer(int layer) {
    for (const auto& p : kWeaponPickups)
        if (p.layer == layer) return p.weapon;
    return -1;
}

void Pickup::onTriggerEnter(Collider& other) {
    SceneObject& touched = other.object();
    const int weapon = weaponOnLayer(touched.layer);
    // Other triggers the player walks into end here, untouched.
    if (weapon < 0) return;
    // The sound is optional: without a shared manager or its source the weapon is still handed
    // over.
    if (GameManager* gm = engine::Shared::get<GameManager>(); gm && gm->GameManagerSource)
        gm->GameManagerSource->playOneShot(gm->pickup);
    if (weaponsPanel) weaponsPanel->pickedUp(weapon);
    // Without the panel the weapon cannot be handed over, so the pickup stays for later.
    else {
        Log::error("pickup: no weapons panel set; pickup '" + touched.name + "' left in place");
        return;
    }
    // Destroys the object touched, not the one this component sits on.
    destroy(&touched);
}
