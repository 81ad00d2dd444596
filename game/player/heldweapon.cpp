/*
 * Gathers the weapons under an object first and then asks them one by one through the engine's
 * guard, so the callback may destroy weapons without upsetting the walk.
 */
#include "game/player/heldweapon.h"

#include "engine/loop/engine.h"
#include "engine/objects/ref.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"

bool HeldWeapon::askAll(engine::SceneObject& weapon, const std::function<void(HeldWeapon&)>& ask) {
    if (weapon.isDestroyed() || !weapon.activeInHierarchy()) return false;
    // References rather than raw pointers, because a weapon destroyed by an earlier request must
    // read as null here.
    std::vector<engine::Ref<engine::Component>> held;
    for (HeldWeapon* w : weapon.getComponentsInChildren<HeldWeapon>())
        if (auto* c = dynamic_cast<engine::Component*>(w)) held.emplace_back(c);
    bool asked = false;
    for (const auto& ref : held) {
        // One weapon may take another away; each is checked before it is asked.
        engine::Component* c = ref.get();
        if (!c) continue;
        weapon.scene().engine().guard(c, engine::Engine::kMessage, [&] { ask(*dynamic_cast<HeldWeapon*>(c)); });
        asked = true;
    }
    return asked;
}
