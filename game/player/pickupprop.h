// A prop the player collects by walking into it: it finds the player's body and
// weapon inventory when the scene starts, acts once on the body's touch, plays
// the inventory's switch sound and removes itself.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "game/player/playernames.h"

namespace engine {
class SceneObject;
}
class WeaponSelector;

class PickupProp : public engine::Component {
public:
    // The player's body is found under this name when no `player` is set.
    static constexpr const char* kPlayerBodyName = playernames::kPlayerBodyName;

    static const engine::FieldTable& publishedFields();

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    engine::Ref<engine::SceneObject> player;
    engine::Ref<WeaponSelector> inventory;

protected:
    // Whether the prop has anything for the player now; one that has not stays for later.
    virtual bool hasSomethingFor(const WeaponSelector&) const { return true; }
    // What the prop gives.
    virtual void giveTo(WeaponSelector& inventory) = 0;
};
