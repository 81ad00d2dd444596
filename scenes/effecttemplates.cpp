/*
 * Builds the objects a fight leaves behind, each as a Template whose builder fits a root object
 * with colliders, bodies, shapes, particles, lights or behaviour components. The fixed kinds are
 * function-local statics, made on the first call and handed out by reference, so their callers
 * share one template; impact marks and launched projectiles depend on arguments and come back as a
 * new template by value. Grenade and rocket are given the explosion template as their follow-up
 * effect. The short-lived kinds schedule their own delayed destruction as the last step of the
 * builder; the explosion, grenade, bolt and rocket builders start no such timer.
 */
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
#include "engine/visual/decal.h"
#include "engine/visual/light.h"
#include "game/player/impactdecal.h"
#include "game/player/tracerline.h"
#include "game/weapons/explosionforce.h"
#include "game/weapons/flyingprojectile.h"
#include "game/weapons/throwngrenade.h"
#include "scenes/looks.h"
#include "scenes/playerrig.h"
#include "scenes/soundtable.h"

using namespace engine;

namespace effecttemplates {

namespace {

// Compared with the surface name as exact text, so "Blood" with a capital would be treated as an
// ordinary surface with a hole.
constexpr const char* kBlood = "blood";
constexpr float kCaseRadius = 0.01f;
constexpr float kCaseLength = 0.04f;
constexpr float kCaseMass = 0.02f;
constexpr float kGrenadeRadius = 0.05f;
constexpr float kGrenadeMass = 0.4f;
constexpr float kBoltSpeed = 45.0f;
constexpr float kBoltDamage = 150.0f;
constexpr float kRocketSpeed = 30.0f;
constexpr float kLaunchedRadius = 0.1f;
constexpr float kLaunchedMass = 0.5f;
constexpr float kExplosionGlareSeconds = 0.7f;

// What the player's shots fly through: not the player, nor the parts rays leave out.
LayerMask shotMask() { return LayerMask::defaultLayers() & ~LayerMask::layer(playerrig::kPlayerLayer); }

}  // namespace

const Template& tracer() {
    static const Template t("Tracer", [](SceneObject& root) {
        // The line follows the tracer's two points.
        looks::shape(root, ShapeKind::Line, {0.01f, 0, 0}, looks::kFlash, {}, true);
        root.addComponent<TracerLine>();
        destroy(&root, kTracerSeconds);
    });
    return t;
}

// `surface` must not be null, because a std::string is built from it at once. The builder captures
// that string by value, so it stays usable after the caller's text is gone. Each call makes a
// separate template, even for a surface asked for before.
Template impact(const char* surface) {
    const std::string name = surface;
    return Template("Impact " + name, [name](SceneObject& root) {
        auto* decal = root.addComponent<ImpactDecal>();
        decal->surface = name;
        // A hole is a dark mark whatever it is in; blood keeps its colour.
        auto* mark = root.addComponent<Decal>();
        // The drawn mark takes its size from the ImpactDecal added above, so that component has to
        // exist first and a change of its default size reaches both.
        mark->size = decal->size;
        mark->colour = name == kBlood ? looks::kBlood : looks::kHole;
        // Blood throws 12 particles and is gone after 2 seconds; any other surface throws 6 and
        // its hole stays for 8.
        root.addComponent<ParticleEmitter>()->emit(name == kBlood ? 12 : 6);
        destroy(&root, name == kBlood ? kBloodSeconds : kDecalSeconds);
    });
}

const Template& plusParticles() {
    static const Template t("PlusParticles", [](SceneObject& root) {
        root.addComponent<ParticleEmitter>()->emit(8);
        looks::shape(root, ShapeKind::Sphere, {0.1f, 0.1f, 0.1f}, Colour::green(), {}, true);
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
        // The collider takes a radius while the shape takes a full width, hence the doubling: 2 *
        // 0.01 draws a case 0.02 wide and 0.04 long, matching its collider.
        looks::shape(root, ShapeKind::Capsule, {2 * kCaseRadius, kCaseLength, 0}, looks::kBrass);
        destroy(&root, kCaseSeconds);
    });
    return t;
}

const Template& explosion() {
    static const Template t("Explosion", [](SceneObject& root) {
        auto* source = root.addComponent<AudioSource>();
        // Keeps the source from starting by itself when the copy appears; the clips go to the
        // ExplosionForce below, not to the source.
        source->playOnAwake = false;
        // A blast carries far, and from its side.
        source->spatial = true;
        source->nearDistance = 6.0f;
        source->farDistance = 150.0f;
        auto* blast = root.addComponent<ExplosionForce>();
        blast->explodeSounds = {soundtable::clip("explodeSounds 1"), soundtable::clip("explodeSounds 2"),
                                soundtable::clip("explodeSounds 3")};
        root.addComponent<ParticleEmitter>()->emit(40);
        auto* glare = root.addComponent<Light>();
        glare->colour = looks::kFlash;
        // The glare and the fireball are both derived from the radius ExplosionForce starts with,
        // so they follow it without further edits. A radius of 5 would give a light range of 15
        // and a ball 10 across.
        glare->range = 3 * blast->radius;
        glare->intensity = 3.0f;
        glare->fadeSeconds = kExplosionGlareSeconds;
        // The fireball spans the blast's reach.
        looks::shape(root, ShapeKind::Sphere, Vec3::one() * (2 * blast->radius), looks::kFlash.withAlpha(0.6f), {},
                     true);
    });
    return t;
}

const Template& thrownGrenade() {
    static const Template t("Grenade", [](SceneObject& root) {
        root.layer = LayerMask::kIgnoreRaycastLayer;
        root.addComponent<SphereCollider>()->setRadius(kGrenadeRadius);
        root.addComponent<Rigidbody>()->setMass(kGrenadeMass);
        root.addComponent<ThrownGrenade>()->explosion = explosion();
        looks::shape(root, ShapeKind::Sphere, Vec3::one() * (2 * kGrenadeRadius), Colour(0.25f, 0.3f, 0.15f));
    });
    return t;
}

const Template& bolt() {
    static const Template t("Bolt", [](SceneObject& root) {
        auto* flight = root.addComponent<FlyingProjectile>();
        flight->speed = kBoltSpeed;
        flight->useGravity = true;
        // A bolt carries damage of its own and drops under gravity. The rocket below sets neither,
        // keeping the component's defaults, and is given an explosion instead.
        flight->damage = kBoltDamage;
        flight->mask = shotMask();
        looks::shape(root, ShapeKind::Box, {0.02f, 0.02f, 0.5f}, Colour(0.45f, 0.3f, 0.15f), "wood");
    });
    return t;
}

const Template& rocket() {
    static const Template t("Rocket", [](SceneObject& root) {
        auto* flight = root.addComponent<FlyingProjectile>();
        flight->speed = kRocketSpeed;
        flight->explosion = explosion();
        flight->mask = shotMask();
        looks::shape(root, ShapeKind::Box, {0.1f, 0.1f, 0.7f}, Colour(0.3f, 0.35f, 0.25f), "metal");
        root.addComponent<ParticleEmitter>()->play();
    });
    return t;
}

// The ball flies and rolls like any body, but on the layer rays leave out:
// launched beside the barrel on every shot, it would otherwise catch the
// player's next bullets (and the bots' shots) in the air.
Template launchedProjectile(const std::string& name, float lifetime) {
    // The lifetime is captured by value, so the template can outlive the call that made it. The
    // countdown starts in the builder for the object being built, not when the template is made.
    return Template(name, [lifetime](SceneObject& root) {
        root.layer = LayerMask::kIgnoreRaycastLayer;
        root.addComponent<SphereCollider>()->setRadius(kLaunchedRadius);
        root.addComponent<Rigidbody>()->setMass(kLaunchedMass);
        destroy(&root, lifetime);
    });
}

}  // namespace effecttemplates
