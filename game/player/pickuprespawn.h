// Keeps a pickup on its spot: places a copy of `pickup` here at start and,
// each time the player has taken it, a fresh copy `respawnSeconds` of game time
// later (a pause holds the wait). Scene builders put one on every spot where
// the player should find ammunition again and again. The copy lies under the
// spot, so it is hidden with it.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/objects/template.h"
#include "engine/sequences/sequence.h"

namespace engine {
class SceneObject;
}

class PickupRespawn : public engine::Component {
    FPS_COMPONENT(PickupRespawn)
public:
    static const engine::FieldTable& publishedFields();

    void start() override;
    void update() override;
    void onDisable() override;

    engine::Template pickup;
    float respawnSeconds = 20.0f;
    // The copy lying on the spot; empty while the spot waits.
    engine::Ref<engine::SceneObject> current;

private:
    engine::Sequence respawn();
    void place();

    bool waiting_ = false;
};
