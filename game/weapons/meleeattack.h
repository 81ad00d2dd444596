// The player's melee arm. A gun sends it "melee" when the player strikes:
// the arm plays its strike clip (whose length the gun waits out) and lands
// the blow through the player's hit resolution part-way through it.
#pragma once
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/sequences/sequence.h"

namespace engine {
class ClipPlayer;
}

class MeleeAttack : public engine::Component {
    FPS_COMPONENT(MeleeAttack)
public:
    MeleeAttack();
    static const engine::FieldTable& publishedFields();

    void awake() override;

    void melee();
    engine::Sequence strike(float after);

    // Share of the strike clip played when the blow lands.
    float hitAt = 0.4f;
    // Blows landed since the scene started.
    int blows = 0;
    engine::Ref<engine::ClipPlayer> clips{"MeleeAttack.clips"};
};
