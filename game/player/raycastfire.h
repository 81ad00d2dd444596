// The player's hit-scan fire, on the player's view: its position is the eye
// and its forward the aim line. Every hit-scan weapon hands its shots
// (`fire`, one or more pellets) and blows (`fireMelee`) to the shared
// instance. A pellet pushes bodies, credits the player for kill notices,
// damages whichever receiver it struck and reports the hit's record to the
// character struck, draws a tracer, leaves an impact by surface tag and,
// when it kills an enemy, drives the kill feedback.
#pragma once
#include <optional>

#include "engine/audio/audioclip.h"
#include "engine/math/vec3.h"
#include "engine/objects/component.h"
#include "engine/objects/ref.h"
#include "engine/objects/template.h"
#include "engine/physics/layermask.h"
#include "engine/physics/raycasthit.h"
#include "engine/sequences/sequence.h"
#include "game/player/playerinfo.h"
#include "packages/enemyai/bossdamage.h"
#include "packages/enemyai/hitrecord.h"

namespace engine {
class AudioSource;
class Image;
class SceneObject;
class Transform;
}  // namespace engine

class RaycastFire : public engine::Component {
    FPS_COMPONENT(RaycastFire, "raycastfire")
public:
    RaycastFire();
    static const engine::FieldTable& publishedFields();

    void awake() override;

    // What the weapon in hand fires: it hands its numbers over as it is drawn.
    struct Shot {
        float range = 100.0f;
        float force = 500.0f;
        float damage = 5.0f;
        int projectilecount = 1;
        float inaccuracy = 0.1f;
    };
    void takeShot(const Shot& shot);
    // The spread the weapon in hand has now (it aims, moves, fires).
    void takeSpread(float spread) { inaccuracy = spread; }

    // `projectilecount` pellets, at most kMostPellets.
    void fire();
    // A shot from `muzzle`, where its tracers start.
    void fireFrom(engine::Transform* muzzle);
    // Every pellet is a ray, a decal and an impact effect: a shot of millions
    // would never end its frame.
    static constexpr int kMostPellets = 100;
    void firebullet();
    void fireMelee();

    engine::Sequence HitEffect();
    engine::Sequence DyingSound();

    // Who the player's bolts, rockets and grenades are credited to: the
    // shared instance's `killerinfo`; none without an instance.
    static enemyai::AttackerRecordPtr shooterRecord();

    // Push into a struck body along the unspread aim line.
    float force = 500.0f;
    float damage = 5.0f;
    float range = 100.0f;
    engine::LayerMask mask = engine::LayerMask::defaultLayers();
    int projectilecount = 1;
    // The active weapon hands its own spread over every frame (takeSpread).
    float inaccuracy = 0.1f;
    // A copy carries a TracerLine, drawn from the muzzle to the hit point.
    engine::Template tracer;
    // Muzzle of the active weapon (the weapon fires from it).
    engine::Ref<engine::Transform> currentmuzzle;
    engine::Template impactnormal, impactconcrete, impactwood, impactblood, impactwater, impactmetal;
    // No surface uses it; kept for scene files.
    engine::Template impactglass;
    engine::Template impactmelee, impactnodecal;
    // Kill hit marker on the HUD.
    engine::Ref<engine::SceneObject> hitEffect;
    // Kill streak for the multi-kill banners: raised per team-match bot the
    // player brings down (MatchDeath), reset by the player's death.
    int playerkillAmount = 0;
    engine::Ref<engine::AudioSource> audioSource;
    // Sound of a killed enemy.
    engine::AudioClip die;
    // Kept for scene files; nothing shows them.
    engine::Ref<engine::SceneObject> randomKillingSound;
    engine::Ref<engine::Image> RobotHealthBar;
    // Who the hits are credited to; the team match names it after the roster's own player.
    PlayerInfoPtr killerinfo = ownRecord();
    // Copied on "Robot" hits, under `theObject`.
    engine::Template PlusParticles;
    // The placed effect of the same kind, hidden by hits on anything unknown.
    // The engine copies templates, not placed objects, hence the pair.
    engine::Ref<engine::SceneObject> PlusParticlesObject;
    engine::Ref<engine::SceneObject> theObject;
    // Handed to a boss's damage receiver; its amount is the same for every weapon.
    enemyai::BossDamage BossDamage;

private:
    // The count last reported as too many, so each is said once.
    int reportedPellets_ = 0;
    // The player's own record, under an identifier no bot has.
    static PlayerInfoPtr ownRecord();
    // The number of the weapon in hand; none without a selector above the view.
    int currentWeapon() const;
    engine::Vec3 aimDirection(float spread) const;
    std::optional<engine::RaycastHit> cast(float spread, float length) const;
    void drawTracer(const engine::RaycastHit& hit);
    // `kill`: the record of this pellet when it used up the last hit points of the struck character.
    void impact(const engine::RaycastHit& hit, const enemyai::HitRecord* kill);
    void placeDecal(const engine::Template& decal, const engine::RaycastHit& hit);
    void killFeedback(const enemyai::HitRecord& kill);
};
