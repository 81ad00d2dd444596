#include "scenes/effecttemplates.h"

#include <string>

#include "engine/audio/audioclip.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/particleemitter.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/capsulecollider.h"
#include "engine/physics/layermask.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spherecollider.h"
#include "game/player/impactdecal.h"
#include "game/player/tracerline.h"
#include "game/weapons/explosionforce.h"
#include "game/weapons/flyingprojectile.h"
#include "game/weapons/throwngrenade.h"
#include "scenes/playerrig.h"

using namespace engine;

namespace effecttemplates {

namespace {

constexpr const char* kBlood = "blood";
constexpr float kCaseRadius = 0.01f;
constexpr float kCaseLength = 0.04f;
constexpr float kCaseMass = 0.02f;
constexpr float kGrenadeRadius = 0.05f;
constexpr float kGrenadeMass = 0.4f;
constexpr float kBoltSpeed = 45.0f;
constexpr float kBoltDamage = 150.0f;
constexpr float kRocketSpeed = 30.0f;

// What the player's shots fly through: not the player, nor the parts rays leave out.
LayerMask shotMask() { return LayerMask::defaultLayers() & ~LayerMask::layer(playerrig::kPlayerLayer); }

}  // namespace

const Template& tracer() {
    static const Template t("Tracer", [](SceneObject& root) {
        root.addComponent<TracerLine>();
        destroy(&root, kTracerSeconds);
    });
    return t;
}

Template impact(const char* surface) {
    const std::string name = surface;
    return Template("Impact " + name, [name](SceneObject& root) {
        root.addComponent<ImpactDecal>()->surface = name;
        root.addComponent<ParticleEmitter>()->emit(name == kBlood ? 12 : 6);
        destroy(&root, name == kBlood ? kBloodSeconds : kDecalSeconds);
    });
}

const Template& plusParticles() {
    static const Template t("PlusParticles", [](SceneObject& root) {
        root.addComponent<ParticleEmitter>()->emit(8);
        destroy(&root, kPlusParticlesSeconds);
    });
    return t;
}

// Cases fall on the floor but stay out of the rays and the player's way.
const Template& spentCase() {
    static const Template t("Case", [](SceneObject& root) {
        root.layer = LayerMask::kIgnoreRaycastLayer;
        auto* shape = root.addComponent<CapsuleCollider>();
        shape->setRadius(kCaseRadius);
        shape->setHeight(kCaseLength);
        root.addComponent<Rigidbody>()->setMass(kCaseMass);
        destroy(&root, kCaseSeconds);
    });
    return t;
}

const Template& explosion() {
    static const Template t("Explosion", [](SceneObject& root) {
        auto* source = root.addComponent<AudioSource>();
        source->playOnAwake = false;
        auto* blast = root.addComponent<explosionForce>();
        blast->explodeSounds = {AudioClip("explosion 1", 1.8f), AudioClip("explosion 2", 1.6f),
                                AudioClip("explosion 3", 2.0f)};
        root.addComponent<ParticleEmitter>()->emit(40);
    });
    return t;
}

const Template& thrownGrenade() {
    static const Template t("Grenade", [](SceneObject& root) {
        root.layer = LayerMask::kIgnoreRaycastLayer;
        root.addComponent<SphereCollider>()->setRadius(kGrenadeRadius);
        root.addComponent<Rigidbody>()->setMass(kGrenadeMass);
        root.addComponent<ThrownGrenade>()->explosion = explosion();
    });
    return t;
}

const Template& bolt() {
    static const Template t("Bolt", [](SceneObject& root) {
        auto* flight = root.addComponent<FlyingProjectile>();
        flight->speed = kBoltSpeed;
        flight->useGravity = true;
        flight->damage = kBoltDamage;
        flight->mask = shotMask();
    });
    return t;
}

const Template& rocket() {
    static const Template t("Rocket", [](SceneObject& root) {
        auto* flight = root.addComponent<FlyingProjectile>();
        flight->speed = kRocketSpeed;
        flight->explosion = explosion();
        flight->mask = shotMask();
        root.addComponent<ParticleEmitter>()->play();
    });
    return t;
}

}  // namespace effecttemplates
