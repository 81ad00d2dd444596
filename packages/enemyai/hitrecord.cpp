#include "packages/enemyai/hitrecord.h"

#include <utility>

#include "engine/loop/engine.h"
#include "engine/objects/sceneobject.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/characterhooks.h"

namespace enemyai {

// A body has no hit points left to lose: only the hit that took the last ones is the kill.
HitReport::HitReport(CharacterDamage& victim, HitRecord record)
    : victim_(victim), record_(std::move(record)), hadHitPoints_(victim.hasHitPointsLeft() && !victim.isDead()) {}

const HitRecord& HitReport::send() {
    if (sent_) return record_;
    sent_ = true;
    engine::SceneObject& character = victim_.object();
    record_.victim = &character;
    record_.kill = hadHitPoints_ && !victim_.hasHitPointsLeft();
    // A listener may end the character's life; the record stays as it was sent.
    const HitRecord sent = record_;
    for (HitListener* listener : character.getComponents<HitListener>()) {
        auto* owner = dynamic_cast<engine::Component*>(listener);
        character.scene().engine().guard(owner, engine::Engine::kTrigger, [&] { listener->hitTaken(sent); });
    }
    victim_.noteHit(sent);
    return record_;
}

}  // namespace enemyai
