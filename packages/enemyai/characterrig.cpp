/*
 * Assembles a fighting character on a root object from one RigSettings. build() puts the mover and
 * the fighting components on the root, hangs eyes, muzzle, damage parts and lock-on boxes under it
 * as children, and wires the gun to its muzzle, flash and sound. Size is applied by multiplying
 * each measure and position rather than by scaling the root, so a new measure must be multiplied
 * too.
 */
#include "packages/enemyai/characterrig.h"

#include "engine/animation/animator.h"
#include "engine/audio/audiosource.h"
#include "engine/audio/soundbank.h"
#include "engine/camera/particleemitter.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/capsulecollider.h"
#include "engine/physics/charactermover.h"
#include "engine/physics/spherecollider.h"
#include "engine/visual/shape.h"
#include "packages/enemyai/bodypart.h"
#include "packages/enemyai/bossdamagereceiver.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/charactergun.h"
#include "packages/enemyai/deadbody.h"
#include "packages/enemyai/enemylayers.h"
#include "packages/enemyai/enemynames.h"
#include "packages/enemyai/hitbox.h"
#include "packages/enemyai/soldierfigure.h"

namespace enemyai {

using engine::SceneObject;
using engine::Vec3;

namespace {

// Body measures of a character of size 1 (a 2 m walker).
constexpr float kHeight = 2.0f;
// Wider than kBodyRadius, so the mover meets a wall before the body part inside it does.
constexpr float kMoverRadius = 0.4f;
constexpr float kBodyRadius = 0.35f;
constexpr float kBodyHeight = 1.5f;
constexpr float kBodyCentre = 0.8f;
constexpr float kHeadRadius = 0.2f;
// The head sphere starts at 1.75 - 0.2 = 1.55, just where half of kBodyHeight above kBodyCentre
// ends (0.8 + 0.75), so a change to one of these measures opens a gap or an overlap at the neck.
constexpr float kHeadCentre = 1.75f;
// The lock-on boxes sit just inside the parts, so a ray on every layer still
// meets the part first.
constexpr float kHitBoxShrink = 0.8f;
constexpr Vec3 kEyes{0.0f, 1.75f, 0.1f};
// Ahead of the mover's 0.4 radius, so the flash shows outside the body.
constexpr Vec3 kMuzzle{0.25f, 1.4f, 0.5f};

// Creates the child in the root's own scene; `localPosition` is relative to the root and must
// already be scaled.
SceneObject& child(SceneObject& root, const std::string& name, Vec3 localPosition, int layer, const std::string& tag) {
    SceneObject* o = root.scene().createObject(name, &root.transform());
    o->transform().setLocalPosition(localPosition);
    o->layer = layer;
    o->tag = tag;
    return *o;
}

void addCapsule(SceneObject& o, float radius, float height) {
    auto* c = o.addComponent<engine::CapsuleCollider>();
    c->setRadius(radius);
    c->setHeight(height);
}

void addSphere(SceneObject& o, float radius) { o.addComponent<engine::SphereCollider>()->setRadius(radius); }

// Adds one part that takes damage. The multiplier goes to a BodyPart; a boss part gets a
// BossDamageReceiver instead, and the multiplier isn't used.
void addPart(SceneObject& root, const RigSettings& kind, const std::string& name, float centre, float multiplier,
             bool head) {
    float s = kind.size;
    const std::string& tag = kind.boss ? EnemyNames::kEnemyTag : EnemyNames::kFleshTag;
    SceneObject& part = child(root, name, {0, centre * s, 0}, EnemyLayers::kBodyPart, tag);
    if (head) addSphere(part, kHeadRadius * s);
    else addCapsule(part, kBodyRadius * s, kBodyHeight * s);
    if (kind.boss) part.addComponent<BossDamageReceiver>();
    else part.addComponent<BodyPart>()->damageMultiplier = multiplier;
}

void addHitBox(SceneObject& root, const RigSettings& kind, const std::string& name, float centre, float multiplier,
               bool head) {
    float s = kind.size;
    const std::string& tag = head ? EnemyNames::kHeadshotTag : EnemyNames::kHitBoxTag;
    SceneObject& box = child(root, name, {0, centre * s, 0}, EnemyLayers::kHitBox, tag);
    if (head) addSphere(box, kHeadRadius * s * kHitBoxShrink);
    else addCapsule(box, kBodyRadius * s * kHitBoxShrink, kBodyHeight * s * kHitBoxShrink);
    box.addComponent<HitBox>()->damageMultiplier = multiplier;
}

}  // namespace

void CharacterRig::build(SceneObject& root, const RigSettings& kind) {
    float s = kind.size;
    root.layer = EnemyLayers::kMover;

    auto* mover = root.addComponent<engine::CharacterMover>();
    mover->setHeight(kHeight * s);
    mover->setRadius(kMoverRadius * s);
    // The centre is half the height up, which puts the capsule's bottom at the root's origin: a
    // character of size 1.3 is 2.6 tall with its centre at 1.3.
    mover->setCenter({0, kHeight * s * 0.5f, 0});

    root.addComponent<Difficulty>(kind.difficultyType, kind.difficulty);
    root.addComponent<CharacterDamage>()->hitPoints = kind.hitPoints;
    root.addComponent<DeadBody>()->removeDelay = kind.removeDelay;

    auto* ai = root.addComponent<CharacterAI>();
    ai->faction = kind.faction;
    ai->moveSpeed = kind.moveSpeed;
    ai->fightingDistance = kind.fightingDistance;
    ai->eyes = &child(root, "Eyes", kEyes * s, EnemyLayers::kBodyPart, "Untagged").transform();

    auto* gun = root.addComponent<CharacterGun>();
    gun->range = kind.range;
    gun->projectile = kind.projectile;
    SceneObject& muzzle = child(root, "Muzzle", kMuzzle * s, EnemyLayers::kBodyPart, "Untagged");
    // Shots leave from the AI's eyes while the object has a CharacterAI, so here the muzzle mainly
    // places the flash.
    gun->muzzle = &muzzle.transform();
    gun->muzzleFlash = muzzle.addComponent<engine::ParticleEmitter>();
    gun->muzzleFlash->flash = true;
    auto* audio = root.addComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    // Heard from where the character stands: the player can tell where the shots come from.
    audio->spatial = true;
    gun->audioSource = audio;
    gun->fireSound = engine::SoundBank::clip(kind.boss ? "boss fireSound" : "enemy fireSound");

    root.addComponent<engine::Animator>();
    SoldierFigure::build(root, kind.faction == CharacterAI::kPlayerFaction ? 1 : 2, s);

    addPart(root, kind, "Body", kBodyCentre, 1.0f, false);
    addPart(root, kind, EnemyNames::kHeadPartName, kHeadCentre, kHeadDamageMultiplier, true);
    // A player-side character ends here, so pieces meant for both sides must be added above this
    // line.
    if (kind.faction == CharacterAI::kPlayerFaction) return;
    // Centres and multipliers repeat those of the two parts above and must change with them, or a
    // box would no longer sit inside its part.
    addHitBox(root, kind, "BodyHitBox", kBodyCentre, 1.0f, false);
    addHitBox(root, kind, "HeadHitBox", kHeadCentre, kHeadDamageMultiplier, true);
}

}  // namespace enemyai
