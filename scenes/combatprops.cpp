#include "scenes/combatprops.h"

#include <string>

#include "engine/camera/particleemitter.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/boxcollider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spherecollider.h"
#include "game/player/grenadepickup.h"
#include "game/player/triggerclip.h"
#include "game/weapons/projectileparticles.h"
#include "scenes/playerrig.h"

using namespace engine;

namespace combatprops {

namespace {

constexpr float kProjectileRadius = 0.1f;
constexpr float kProjectileMass = 0.5f;
// Launched copies fall out of the world over time; this keeps the scene small.
constexpr float kProjectileLifetime = 6.0f;
constexpr float kGrenadeForceMin = 300.0f;
constexpr float kGrenadeForceMax = 500.0f;
constexpr float kShellForceMin = 800.0f;
constexpr float kShellForceMax = 1200.0f;
constexpr int kShellPellets = 6;
constexpr Vec3 kMuzzleOffset{0.2f, -0.1f, 0.8f};
constexpr Vec3 kPickupSize{0.6f, 0.6f, 0.6f};
// Pickups float at waist height, where the walking body meets them.
constexpr float kPickupHeight = 0.8f;

Template projectile(const char* name) {
    return Template(name, [](SceneObject& root) {
        root.addComponent<SphereCollider>()->setRadius(kProjectileRadius);
        root.addComponent<Rigidbody>()->setMass(kProjectileMass);
        destroy(&root, kProjectileLifetime);
    });
}

ProjectileKind projectileKind(const char* name, float min, float max, int pellets) {
    ProjectileKind k;
    k.name = name;
    k.bombPrefab = projectile(name);
    k.min = min;
    k.max = max;
    k.shotgunBehavior = pellets > 0;
    k.shotgunPellets = pellets;
    return k;
}

SceneObject* volume(Scene& scene, const char* name, int layer, Vec3 at) {
    SceneObject* o = scene.createObject(name);
    o->layer = layer;
    o->transform().setPosition(at + Vec3{0, kPickupHeight, 0});
    auto* box = o->addComponent<BoxCollider>();
    box->setSize(kPickupSize);
    box->setTrigger(true);
    o->addComponent<ParticleEmitter>()->play();
    return o;
}

}  // namespace

void placeProjectileLauncher(Scene& scene, SceneObject& player) {
    auto* launcher = scene.createObject("ProjectileParticles")->addComponent<ProjectileParticles>();
    Transform* view = player.transform().find(std::string(playerrig::kHeadName) + "/" + playerrig::kViewCameraName);
    Transform* mount = view ? view : &player.transform();
    SceneObject* muzzle = scene.createObject("ProjectileSpawnLocator", mount);
    muzzle->transform().setLocalPosition(kMuzzleOffset);
    SceneObject* pellets = scene.createObject("ProjectileShotgunLocator", mount);
    pellets->transform().setLocalPosition(kMuzzleOffset);
    launcher->spawnLocator = &muzzle->transform();
    launcher->shotgunLocator = &pellets->transform();
    launcher->bombList = {projectileKind("Grenade", kGrenadeForceMin, kGrenadeForceMax, 0),
                          projectileKind("Shell", kShellForceMin, kShellForceMax, kShellPellets)};
}

SceneObject* placeWeaponPickup(Scene& scene, const char* name, int layer, Vec3 at) {
    return volume(scene, name, layer, at);
}

SceneObject* placeAmmoPickup(Scene& scene, const char* name, int weaponNumber, int ammo, Vec3 at) {
    SceneObject* o = volume(scene, name, 0, at);
    auto* clip = o->addComponent<TriggerClip>();
    clip->weaponNumber = weaponNumber;
    clip->ammo = ammo;
    return o;
}

SceneObject* placeGrenadePickup(Scene& scene, const char* name, Vec3 at) {
    SceneObject* o = volume(scene, name, 0, at);
    o->addComponent<grenadepickup>();
    return o;
}

}  // namespace combatprops
