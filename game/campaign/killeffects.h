// The hit confirmations, the double-kill and triple-kill banners and the
// kill-sound object of a gameplay scene. The player's hits and kills (game
// events) start the timed sequences; the player's death in a mode that
// respawns hides every object listed here. Each run of
// a sequence hides the object it showed 2 s (game time) after its own start,
// even when a later run showed the same object again.
#pragma once
#include <vector>

#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/sequences/sequence.h"

namespace engine {
class SceneObject;
}

class KillEffects : public engine::Component {
    FPS_COMPONENT(KillEffects, "killEffects")
public:
    KillEffects();
    static const engine::FieldTable& publishedFields();

    void awake() override;


    // One hit confirmation, picked at random from `killText`.
    engine::Sequence hitConfirmation();
    // `DoubleEffect` entry 0.
    engine::Sequence doubleKillBanner();
    // `DoubleEffect` entry 1.
    engine::Sequence tripleKillBanner();
    // `randomKillingSound`.
    engine::Sequence RandomKillingSoundPlay();

    // Hit confirmation texts.
    std::vector<engine::Ref<engine::SceneObject>> killText;
    // 0: double-kill banner, 1: triple-kill banner.
    std::vector<engine::Ref<engine::SceneObject>> DoubleEffect;
    engine::Ref<engine::SceneObject> hitConfirmationObject;
    engine::Ref<engine::SceneObject> randomKillingSound;

private:
    engine::Sequence showFor(engine::Ref<engine::SceneObject> target);
    engine::Sequence showEntry(const std::vector<engine::Ref<engine::SceneObject>>& list, int index);
};
