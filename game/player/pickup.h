// On the player: walking into a weapon pickup switches to that pickup's
// weapon through the weapons panel, and the pickup is used up. The pickup's
// layer says which weapon it holds.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"

class SelectedGuns;

class Pickup : public engine::Component {
    FPS_COMPONENT(Pickup, "pickup")
public:
    static const engine::FieldTable& publishedFields();

    void onTriggerEnter(engine::Collider& other) override;

    // The weapon number a pickup on `layer` holds, or -1 when the layer holds none.
    static int weaponOnLayer(int layer);

    engine::Ref<SelectedGuns> weaponsPanel;
};
