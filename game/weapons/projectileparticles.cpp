/*
 * Launches physical copies of the projectile kind currently chosen from a list set up in the
 * scene. Fire() checks the index and the template, then launch() places each copy at a locator and
 * pushes it along that locator's forward axis. Switch() moves the index that Fire() reads. start()
 * registers the component as the shared instance, so lookups through Shared depend on it having
 * run.
 */
#include "game/weapons/projectileparticles.h"

#include <string>

#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/math/saturating.h"
#include "engine/objects/sceneobject.h"
#include "engine/objects/template.h"
#include "engine/physics/rigidbody.h"
#include "engine/rand/rand.h"
#include "engine/time/time.h"

using namespace engine;

const engine::FieldTable& ProjectileParticles::publishedFields() {
    using C = ProjectileParticles;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<ProjectileParticles>()},
        FPS_FIELD(C, spawnLocator),
        FPS_FIELD(C, shotgunLocator),
        FPS_FIELD(C, bombList),
        FPS_FIELD(C, bombType),
        FPS_FIELD(C, firing),
        FPS_FIELD(C, firingTimer),
    });
    return table;
}

ProjectileParticles::ProjectileParticles() {
    operation("Fire", [this](const Value&) { Fire(); });
    operation("Switch", [this](const Value& v) { Switch(v.asInt()); });
}

void ProjectileParticles::start() { engine::Shared::set(this); }

void ProjectileParticles::update() {
    if (firing) firingTimer += Time::deltaTime();
}

void ProjectileParticles::Fire() {
    // With an empty list no index passes, not even the default 0.
    if (bombType < 0 || bombType >= static_cast<int>(bombList.size())) {
        reportOnce("bombType does not name a kind of bombList; nothing is launched");
        return;
    }
    const ProjectileKind& kind = bombList[static_cast<size_t>(bombType)];
    if (!kind.bombPrefab) {
        reportOnce("the current kind has no bombPrefab; nothing is launched");
        return;
    }
    launch(kind, *spawnLocator);
    if (!kind.shotgunBehavior) return;
    // These come on top of the copy above: 8 pellets make 9 objects in all.
    for (int i = 0; i < kind.shotgunPellets; ++i) launch(kind, *shotgunLocator);
}

void ProjectileParticles::launch(const ProjectileKind& kind, Transform& locator) {
    SceneObject* copy = instantiate(kind.bombPrefab, locator.position(), locator.rotation());
    // The body may sit on a child of the copy. A copy without one stays where it was placed.
    Rigidbody* body = copy->getComponentInChildren<Rigidbody>();
    if (!body) {
        reportOnce("the bombPrefab of the current kind has no Rigidbody; its copies are not pushed");
        return;
    }
    body->addForce(locator.forward() * Rand::range(kind.min, kind.max), ForceMode::Force);
}

void ProjectileParticles::Switch(int value) {
    const int count = static_cast<int>(bombList.size());
    bombType = saturatingAdd(bombType, value);
    // With three kinds, 0 stepped by -1 becomes 2, and 2 stepped by 1 becomes 0.
    if (bombType < 0) bombType = count - 1;
    // An empty list makes count - 1 equal to -1, so the second test for a negative index brings it
    // back to 0.
    if (bombType >= count || bombType < 0) bombType = 0;
}

void ProjectileParticles::reportOnce(const char* what) {
    if (reported_) return;
    reported_ = true;
    Log::error("ProjectileParticles on \"" + object().name + "\": " + what);
}
