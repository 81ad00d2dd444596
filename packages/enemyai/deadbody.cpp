/*
 * Carries a character from its death to the removal of its object. die() switches the living parts
 * off, sends the death record, tells the listeners and starts a timed sequence that tells them
 * again and destroys the object. The order matters: death steps run from here and listeners find
 * the character already out of the fight.
 */
#include "packages/enemyai/deadbody.h"

#include "engine/animation/animator.h"
#include "engine/loop/engine.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/charactermover.h"
#include "engine/visual/shape.h"
#include "packages/enemyai/bodypart.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/charactergun.h"
#include "packages/enemyai/characterhooks.h"
#include "packages/enemyai/deathsteps.h"
#include "packages/enemyai/enemylayers.h"
#include "packages/enemyai/hitbox.h"

namespace enemyai {

namespace {
constexpr const char* kDeadParameter = "dead";
}

const engine::FieldTable& DeadBody::publishedFields() {
    using C = DeadBody;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, removeDelay),
        FPS_FIELD(C, tempSpawnBoss),
        {"isDead", [](const C& c) { return c.dead_; }},
    });
    return table;
}

void DeadBody::die() {
    if (dead_) return;
    // Set before anything else runs, so a death step or listener that calls die() again returns at
    // once.
    dead_ = true;
    becomeBody();
    if (auto* health = getComponent<CharacterDamage>()) {
        // The killing hit may already have recorded this death, so CharacterDamage decides whether
        // a record is still due.
        health->recordDeathOnce();
    } else {
        // With no health component there is no hit to draw on, so the record names just the victim
        // and the kill.
        HitRecord death;
        death.victim = &object();
        death.kill = true;
        DeathSteps::current().run(death);
    }
    reportDead();
    startSequence(removeAfterDelay());
}

void DeadBody::becomeBody() {
    if (auto* ai = getComponent<CharacterAI>()) ai->setEnabled(false);
    if (auto* gun = getComponent<CharacterGun>()) gun->setEnabled(false);
    if (auto* mover = getComponent<engine::CharacterMover>()) mover->setEnabled(false);
    for (engine::Shape* look : object().getComponents<engine::Shape>())
        if (look->kind == engine::ShapeKind::Soldier) look->lying = true;
    for (HitBox* box : object().getComponentsInChildren<HitBox>(true)) box->switchOff();
    for (BodyPart* part : object().getComponentsInChildren<BodyPart>(true))
        part->object().layer = EnemyLayers::kDeadBody;
    if (auto* animator = getComponent<engine::Animator>()) animator->setBool(kDeadParameter, true);
}

void DeadBody::reportDead() {
    for (DeathListener* listener : object().getComponents<DeathListener>()) {
        auto* owner = dynamic_cast<engine::Component*>(listener);
        object().scene().engine().guard(owner, engine::Engine::kTrigger, [listener] { listener->Dead(); });
    }
}

engine::Sequence DeadBody::removeAfterDelay() {
    co_await engine::seconds(removeDelay);
    // Reported before the destroy, while the object is still there for the listeners to read.
    reportDead();
    engine::destroy(&object());
}

}  // namespace enemyai
