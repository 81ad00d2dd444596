#include "game/player/raycastfire.h"

#include <algorithm>
#include <string>

#include "engine/audio/audiosource.h"
#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/math/quat.h"
#include "engine/math/saturating.h"
#include "engine/messages/messages.h"
#include "engine/objects/sceneobject.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/rand/rand.h"
#include "engine/ui/image.h"
#include "game/core/gameevents.h"
#include "game/core/showobject.h"
#include "game/player/autoaiming.h"
#include "game/player/hitresolution.h"
#include "game/player/tracerline.h"
#include "game/player/weaponselector.h"
#include "packages/enemyai/bodypart.h"
#include "packages/enemyai/bossdamagereceiver.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/enemynames.h"
#include "packages/enemyai/hitbox.h"
#include "packages/enemyai/playerhooks.h"

using namespace engine;
using enemyai::BodyPart;
using enemyai::CharacterAI;
using enemyai::CharacterDamage;
using enemyai::EnemyNames;

namespace {

// Surface tags of the scenery; the character tags come from the enemy package.
const std::string kUntaggedTag = "Untagged";
const std::string kRobotTag = "Robot";
const std::string kNoDecalTag = "nodecal";
const std::string kMetalTag = "metal";
const std::string kWaterTag = "water";
// Melee looks for the lower-case spelling, unlike the bullets.
const std::string kMeleeFleshTag = "flesh";


constexpr float kMeleeSpread = 0.1f;
constexpr float kMeleeRange = 3.0f;
constexpr float kMeleeForce = 500.0f;
constexpr float kMeleeDamage = 50.0f;

// A decal is turned about the surface normal by a whole number of degrees in [-90, 90).
constexpr int kDecalTurnMin = -90;
constexpr int kDecalTurnEnd = 90;

constexpr float kHitMarkerSeconds = 1.0f;
// After the marker goes, the aim assistance stays off new targets this much longer.
constexpr float kAimLockOutRestSeconds = 3.0f;

// The streak count at which a kill shows the triple banner.
constexpr int kTripleKillStreak = 3;

// Every blow is the knife's, whichever gun is in hand.
constexpr int kMeleeWeapon = 0;

// The AI of a body part that is not on the player's side, or null.
CharacterAI* hostileAI(const BodyPart* part) {
    CharacterAI* ai = part ? part->characterAI() : nullptr;
    return (ai && ai->faction != CharacterAI::kPlayerFaction) ? ai : nullptr;
}

}  // namespace

const engine::FieldTable& RaycastFire::publishedFields() {
    using C = RaycastFire;
    static const engine::FieldTable table = engine::publish<C>({
        {"instance", engine::Shared::reader<RaycastFire>()},
        FPS_FIELD(C, force),
        FPS_FIELD(C, damage),
        FPS_FIELD(C, range),
        FPS_FIELD(C, mask),
        FPS_FIELD(C, projectilecount),
        FPS_FIELD(C, inaccuracy),
        FPS_FIELD(C, tracer),
        FPS_FIELD(C, currentmuzzle),
        FPS_FIELD(C, impactnormal),
        FPS_FIELD(C, impactconcrete),
        FPS_FIELD(C, impactwood),
        FPS_FIELD(C, impactblood),
        FPS_FIELD(C, impactwater),
        FPS_FIELD(C, impactmetal),
        FPS_FIELD(C, impactglass),
        FPS_FIELD(C, impactmelee),
        FPS_FIELD(C, impactnodecal),
        FPS_FIELD(C, hitEffect),
        FPS_FIELD(C, playerkillAmount),
        FPS_FIELD(C, audioSource),
        FPS_FIELD(C, die),
        FPS_FIELD(C, randomKillingSound),
        {"killerinfo", [](const C& c) { return c.killerinfo ? c.killerinfo->playerName : std::string(); }},
        FPS_FIELD(C, RobotHealthBar),
        FPS_FIELD(C, PlusParticles),
        FPS_FIELD(C, PlusParticlesObject),
        FPS_FIELD(C, theObject),
        // The record's amount is the tunable part; its sender is set per hit.
        {"BossDamage", [](C& c) { return &c.BossDamage.amount; }},
    });
    return table;
}

RaycastFire::RaycastFire() {
    engine::Shared::set(this);

    operation("fire", [this](const Value&) { fire(); });
    operation("firebullet", [this](const Value&) { firebullet(); });
    operation("fireMelee", [this](const Value&) { fireMelee(); });
    operation("HitEffect", [this](const Value&) { startSequence(HitEffect()); });
    operation("DyingSound", [this](const Value&) { startSequence(DyingSound()); });
}

// The streak counts the team match's bots the player brings down, and starts
// again with each life.
void RaycastFire::awake() {
    GameEvents& events = GameEvents::current();
    events.matchDeath.listen(*this, [this](const MatchDeath& death) {
        if (death.bot && death.byPlayer && engine::Shared::is(this))
            playerkillAmount = saturatingAdd(playerkillAmount, 1);
    });
    events.playerDied.listen(*this, [this](const PlayerDeath&) {
        if (engine::Shared::is(this)) playerkillAmount = 0;
    });
}

PlayerInfoPtr RaycastFire::ownRecord() {
    auto record = std::make_shared<PlayerInfo>();
    record->playerID = PlayerInfo::kOwnPlayerID;
    return record;
}

enemyai::AttackerRecordPtr RaycastFire::shooterRecord() {
    const RaycastFire* fire = engine::Shared::get<RaycastFire>();
    return fire ? fire->killerinfo : nullptr;
}

void RaycastFire::takeShot(const Shot& shot) {
    range = shot.range;
    force = shot.force;
    damage = shot.damage;
    projectilecount = shot.projectilecount;
    inaccuracy = shot.inaccuracy;
}

void RaycastFire::fireFrom(Transform* muzzle) {
    currentmuzzle = muzzle;
    fire();
}

void RaycastFire::fire() {
    if (projectilecount > kMostPellets && projectilecount != reportedPellets_) {
        Log::error("raycastfire: projectilecount " + std::to_string(projectilecount) + " is more than the " +
                   std::to_string(kMostPellets) + " pellets a shot fires; " + std::to_string(kMostPellets) +
                   " are fired");
        reportedPellets_ = projectilecount;
    }
    const int pellets = std::min(projectilecount, kMostPellets);
    for (int i = 0; i < pellets; ++i) firebullet();
}

Vec3 RaycastFire::aimDirection(float spread) const {
    const Transform& t = transform();
    const float a = Rand::range(-spread, spread);
    const float b = Rand::range(-spread, spread);
    return t.forward() + t.up() * a + t.right() * b;
}

std::optional<RaycastHit> RaycastFire::cast(float spread, float length) const {
    return Physics::raycast(transform().position(), aimDirection(spread), length, mask);
}

void RaycastFire::firebullet() {
    const std::optional<RaycastHit> hit = cast(inaccuracy, range);
    if (!hit) return;
    if (hit->rigidbody) hit->rigidbody->addForceAtPosition(transform().forward() * force, hit->point);

    SceneObject& struck = *hit->object;
    // The player's kill notification (a team match) hears who shot the struck object.
    if (auto* notice = struck.getComponent<enemyai::AttackerListener>(); notice && killerinfo)
        notice->KilledBy(killerinfo->playerName, killerinfo->playerID);

    auto* box = struck.getComponent<enemyai::HitBox>();
    BodyPart* part = struck.getComponent<BodyPart>();
    // The player's side takes no damage from the player.
    CharacterAI* ai = hostileAI(part);
    const bool partTakesIt = ai && ai->enabled();
    auto* boss = struck.getComponent<enemyai::BossDamageReceiver>();

    // The character this pellet hurts hears of it once, after all its damage.
    // Several pellets of one shot can reach a character whose hit points are
    // already used up (it becomes a body only at the end of the frame): only
    // the pellet that used them up is the kill.
    CharacterDamage* victim = partTakesIt ? part->characterDamage()
                              : box       ? box->owner()
                              : boss      ? boss->owner()
                                          : nullptr;
    HitResolution landing(victim, struck, killerinfo, currentWeapon(), HitResolution::Kind::Bullet);

    if (box) box->ApplyDamage(damage);
    if (partTakesIt) part->ApplyDamage(damage, Vec3{}, transform().position(), &transform(), true, false);
    if (boss) {
        BossDamage.sender = &transform();
        boss->TakeDamage(BossDamage);
    }
    const enemyai::HitRecord* sent = landing.send();

    drawTracer(*hit);
    impact(*hit, sent && sent->kill ? sent : nullptr);
}

int RaycastFire::currentWeapon() const {
    const WeaponSelector* selector = getComponentInParent<WeaponSelector>();
    return selector ? selector->currentweapon : enemyai::HitRecord::kNoWeapon;
}

void RaycastFire::drawTracer(const RaycastHit& hit) {
    SceneObject* copy = instantiate(tracer, transform().position(), transform().rotation());
    if (auto* line = copy ? copy->getComponentInChildren<TracerLine>() : nullptr) {
        line->setPosition(0, currentmuzzle->position());
        line->setPosition(1, hit.point);
    }
}

void RaycastFire::impact(const RaycastHit& hit, const enemyai::HitRecord* kill) {
    SceneObject& struck = hit.transform->object();
    const std::string& tag = struck.tag;
    if (tag == kUntaggedTag) {
        placeDecal(impactnormal, hit);
    } else if (tag == kRobotTag) {
        placeDecal(impactconcrete, hit);
        SceneObject* effect = instantiate(PlusParticles, transform().position(), transform().rotation());
        if (effect && theObject) effect->transform().setParent(&theObject->transform());
    } else if (tag == kNoDecalTag) {
        placeDecal(impactnodecal, hit);
    } else if (tag == kMetalTag) {
        placeDecal(impactmetal, hit);
    } else if (tag == kWaterTag) {
        placeDecal(impactwater, hit);
    } else if (tag == EnemyNames::kEnemyTag && struck.getComponent<enemyai::BossDamageReceiver>()) {
        placeDecal(impactwood, hit);
    } else if (tag == EnemyNames::kFleshTag && hostileAI(struck.getComponent<BodyPart>())) {
        GameEvents::current().enemyHit.raise(EnemyHit{struck});
        placeDecal(impactblood, hit);
        if (kill) killFeedback(*kill);
    } else {
        show(PlusParticlesObject, false);
    }
}

void RaycastFire::placeDecal(const Template& decal, const RaycastHit& hit) {
    const Quat onSurface = Quat::fromTo(Vec3::up(), hit.normal);
    const float turn = static_cast<float>(Rand::range(kDecalTurnMin, kDecalTurnEnd));
    SceneObject* copy = instantiate(decal, hit.point, onSurface * Quat::angleAxis(turn, Vec3::up()));
    // Parented so the mark moves with what it is on.
    if (copy) copy->transform().setParent(hit.transform);
}

void RaycastFire::killFeedback(const enemyai::HitRecord& kill) {
    if (AutoAiming* aim = engine::Shared::get<AutoAiming>()) {
        aim->target = nullptr;
        aim->targetNull = true;
    }
    startSequence(HitEffect());
    startSequence(DyingSound());

    // In a team match the streak already holds this kill: the struck bot's
    // death was credited when this pellet's record went round.
    HitResolution::announceKill(kill, playerkillAmount, true);
    // Past the triple count, so the triple banner shows once per streak.
    if (playerkillAmount == kTripleKillStreak) playerkillAmount = saturatingAdd(playerkillAmount, 1);
}

void RaycastFire::fireMelee() {
    const std::optional<RaycastHit> hit = cast(kMeleeSpread, kMeleeRange);
    if (!hit) return;
    if (hit->rigidbody) hit->rigidbody->addForceAtPosition(transform().forward() * kMeleeForce, hit->point);
    SceneObject& struck = hit->transform->object();
    // A blow's damage goes up to whichever health answers it; a character
    // that does hears the record, but a blow shows no kill feedback.
    HitResolution landing(struck, killerinfo, kMeleeWeapon, HitResolution::Kind::Blow);
    sendMessageUpwards(struck, enemyai::EnemyNames::kDamageMessage, Value(kMeleeDamage),
                       SendOptions::DontRequireReceiver);
    landing.send();
    placeDecal(struck.tag == kMeleeFleshTag ? impactblood : impactmelee, *hit);
}

Sequence RaycastFire::HitEffect() {
    show(hitEffect, true);
    co_await seconds(kHitMarkerSeconds);
    show(hitEffect, false);
    co_await seconds(kAimLockOutRestSeconds);
    if (AutoAiming* aim = engine::Shared::get<AutoAiming>()) aim->targetNull = false;
}

Sequence RaycastFire::DyingSound() {
    if (audioSource) audioSource->playOneShot(die);
    co_await nextFrame();
}
