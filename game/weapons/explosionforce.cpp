/*
 * Does a whole explosion in awake(): finds the sound source, books the object's own removal, plays
 * a sound, then pushes and damages what lies within the radius. Because awake() already deals the
 * damage, the attacker and weapon have to be on the component beforehand, which setOffBy()
 * arranges by wrapping the template that builds the object.
 */
#include "game/weapons/explosionforce.h"
#include "packages/enemyai/enemynames.h"

#include <utility>

#include "engine/audio/audiosource.h"
#include "engine/log/log.h"
#include "engine/messages/messages.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/collider.h"
#include "engine/physics/layermask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/rand/rand.h"
#include "game/player/hitresolution.h"
#include "packages/enemyai/bodypart.h"

using namespace engine;

namespace {
constexpr float kUpwardsModifier = 3.0f;
constexpr float kBasePitch = 0.9f;
constexpr float kPitchSpread = 0.1f;
}  // namespace

const engine::FieldTable& ExplosionForce::publishedFields() {
    using C = ExplosionForce;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, radius),
        FPS_FIELD(C, power),
        FPS_FIELD(C, waitTime),
        FPS_FIELD(C, damage),
        FPS_FIELD(C, myaudio),
        FPS_FIELD(C, explodeSounds),
        FPS_FIELD(C, myrotation),
    });
    return table;
}

void ExplosionForce::awake() {
    transform().setRotation(Quat::euler(myrotation));
    // Replaces whatever the published field held; with no source on this object playSound() logs
    // and returns, and the blast still goes on.
    myaudio = getComponent<AudioSource>();
    destroy(&object(), waitTime);
    playSound();
    blast();
}

Template ExplosionForce::setOffBy(const Template& blast, enemyai::AttackerRecordPtr attacker, int weapon) {
    return Template(blast.name(), [blast, attacker = std::move(attacker), weapon](SceneObject& root) {
        // Builds first, since the components to be marked exist only afterwards. The lambda holds
        // its own copy of the template, so the argument need not outlive the call.
        blast.build(root);
        for (ExplosionForce* e : root.getComponentsInChildren<ExplosionForce>(true)) {
            e->attacker = attacker;
            e->weapon = weapon;
        }
    });
}

void ExplosionForce::playSound() {
    if (!myaudio) {
        Log::error("explosionForce on \"" + object().name + "\": no AudioSource; the explosion is silent");
        return;
    }
    // With fewer than two clips there is no other clip to pick: a single clip
    // plays every time, none plays nothing.
    const int count = static_cast<int>(explodeSounds.size());
    if (count == 0) return;
    const int pick = count == 1 ? 0 : Rand::range(1, count);
    myaudio->setPitch(kBasePitch + kPitchSpread * Rand::value());
    myaudio->playOneShot(explodeSounds[static_cast<size_t>(pick)]);
    // Puts the clip just played in slot 0, which the draw above skips, so a further call would
    // pick another one: with clips A, B, C and pick 2 the list becomes C, B, A.
    std::swap(explodeSounds[static_cast<size_t>(pick)], explodeSounds[0]);
}

void ExplosionForce::blast() {
    const Vec3 centre = transform().position();
    // Works per collider, triggers included. The damage value is the same anywhere in the radius;
    // only the push is given the centre and radius.
    for (Collider* hit : Physics::overlapSphere(centre, radius, LayerMask::everything(), TriggerQuery::Collide)) {
        // An earlier receiver may have destroyed this one's object.
        if (!hit->alive()) continue;
        // A collider without a body gets no push but still goes through the damage steps.
        if (Rigidbody* body = hit->attachedRigidbody())
            body->addExplosionForce(power, centre, radius, kUpwardsModifier, ForceMode::Force);
        // Made before both damage calls and sent after them; keep any added damage step between
        // the two.
        HitResolution landing(hit->object(), attacker, weapon, HitResolution::Kind::Blast);
        sendMessageUpwards(hit->object(), enemyai::EnemyNames::kDamageMessage, Value(damage),
                           SendOptions::DontRequireReceiver);
        if (auto* part = hit->getComponent<enemyai::BodyPart>())
            part->ApplyDamage(damage, Vec3{}, centre, &transform(), true, false);
        landing.send();
    }
}
