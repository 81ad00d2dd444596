/*
 * Turns a request to shoot at a point into one shot, either a ray resolved on the spot or a
 * launched projectile. The rate check and the shot are separate: fireAt() shoots whatever ready()
 * would say, then sets the time that ready() compares against. Difficulty is read afresh for every
 * shot, so values changed during play count from the next one.
 */
#include "packages/enemyai/charactergun.h"

#include "engine/animation/animator.h"
#include "engine/audio/audiosource.h"
#include "engine/camera/particleemitter.h"
#include "engine/math/quat.h"
#include "engine/math/saturating.h"
#include "engine/objects/sceneobject.h"
#include "engine/rand/rand.h"
#include "engine/time/time.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/enemylayers.h"
#include "packages/enemyai/enemyprojectile.h"
#include "packages/enemyai/rayfilter.h"

namespace enemyai {

using engine::Vec3;

namespace {
constexpr const char* kFireParameter = "fire";
}

const engine::FieldTable& CharacterGun::publishedFields() {
    using C = CharacterGun;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, range),
        FPS_FIELD(C, mask),
        FPS_FIELD(C, shotsFired),
    });
    return table;
}

CharacterGun::CharacterGun() : mask(EnemyLayers::shotMask()) {
    operation("Fire", [this](const engine::Value&) { fireAt(shotOrigin() + transform().forward() * range); });
}

void CharacterGun::awake() {
    difficulty_ = getComponent<Difficulty>();
    animator_ = getComponent<engine::Animator>();
}

DifficultySettings CharacterGun::difficulty() const {
    // Without a Difficulty component the defaults of DifficultySettings apply, so the gun still
    // fires, twice a second.
    if (Difficulty* d = difficulty_.get()) return d->settings();
    return {};
}

bool CharacterGun::ready() const { return difficulty().fireRate > 0 && engine::Time::time() >= nextShot_; }

// From the character's eyes: they sit inside its own body, never inside a wall it leans on.
Vec3 CharacterGun::shotOrigin() const {
    if (const auto* ai = getComponent<CharacterAI>()) return ai->eyePosition();
    if (engine::Transform* m = muzzle.get()) return m->position();
    return transform().position();
}

// Turns the direction by an angle drawn between zero and `degrees`, about a random axis at right
// angles to it that the cross product supplies.
Vec3 CharacterGun::stray(Vec3 direction, float degrees) const {
    Vec3 d = direction.normalized();
    if (degrees <= 0) return d;
    Vec3 axis = cross(d, engine::Rand::onUnitSphere()).normalized();
    // A random vector parallel to the direction leaves a zero cross product, which is no axis to
    // turn about.
    if (axis == Vec3{}) axis = Vec3::up();
    return engine::Quat::angleAxis(engine::Rand::range(0.0f, degrees), axis) * d;
}

void CharacterGun::fireAt(Vec3 point) {
    DifficultySettings s = difficulty();
    // At 2 shots a second the next is due 0.5 s from now; the check keeps a zero rate out of the
    // division.
    if (s.fireRate > 0) nextShot_ = engine::Time::time() + 1.0 / s.fireRate;
    shotsFired = engine::saturatingAdd(shotsFired, 1);
    showShot();

    Vec3 origin = shotOrigin();
    Vec3 direction = stray(point - origin, s.aimError);
    const auto* ai = getComponent<CharacterAI>();
    ShotSource source{ai ? ai->faction : 0, attacker, &transform(), transform().position(), direction, weapon};

    if (projectile) {
        engine::SceneObject* shot = engine::instantiate(projectile, origin, engine::Quat::lookRotation(direction));
        if (auto* p = shot ? shot->getComponent<EnemyProjectile>() : nullptr) p->launch(source, s.damage, mask);
        // The projectile has yet to meet anything, so the result of this shot ends up in its own
        // `outcome`.
        lastOutcome = ShotOutcome::Nothing;
        return;
    }
    // The ray starts inside the shooter's own body, so its transform is passed along to be left
    // out.
    auto hit = RayFilter::firstHitOutside(origin, direction, range, mask, &transform());
    lastOutcome = hit ? ShotDamage::apply(*hit, s.damage, source) : ShotOutcome::Nothing;
}

void CharacterGun::showShot() {
    if (engine::AudioSource* a = audioSource.get(); a && fireSound) a->playOneShot(fireSound);
    if (engine::ParticleEmitter* flash = muzzleFlash.get()) flash->emit(1);
    if (engine::Animator* anim = animator_.get()) anim->setTrigger(kFireParameter);
}

}  // namespace enemyai
