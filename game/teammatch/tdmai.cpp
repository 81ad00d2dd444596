#include "game/teammatch/tdmai.h"

#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/math/saturating.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/rand/rand.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/gameevents.h"
#include "game/core/showobject.h"
#include "game/teammatch/killrecordtexts.h"
#include "game/teammatch/profilefields.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "packages/enemyai/characterai.h"
#include "packages/enemyai/characterdamage.h"
#include "packages/enemyai/charactergun.h"
#include "packages/enemyai/deadbody.h"
#include "packages/enemyai/difficulty.h"
#include "packages/enemyai/enemyprojectile.h"
#include "packages/killfeed/killfeedhub.h"

using namespace engine;

namespace {

// A profile's `botsMaxDamage` scales its bot's shots: at the record's default
// strength a shot does the weapon's own damage.
const float kDefaultProfileDamage = PlayerInfo{}.botsMaxDamage;

Template launcherShot() {
    return Template("BotLauncherShot", [](SceneObject& root) {
        auto* p = root.addComponent<enemyai::EnemyProjectile>();
        p->speed = 25.0f;
        p->lifetime = 4.0f;
    });
}

}  // namespace

const engine::FieldTable& TdmAI::publishedFields() {
    using C = TdmAI;
    static const engine::FieldTable table = engine::publish<C>({
        {"_isGrenad", &C::grenadeFlag},
        FPS_FIELD(C, weaponId),
        FPS_FIELD(C, weaponName),
        FPS_FIELD(C, isEnemy),
        FPS_FIELD(C, isDead),
        FPS_FIELD(C, healthCanvas),
        FPS_FIELD(C, botName),
        FPS_FIELD(C, healthFiller),
        FPS_FIELD(C, currentInfo),
        FPS_FIELD(C, otherInfo),
        FPS_FIELD(C, maxDamage),
        FPS_FIELD(C, maxHealth),
        FPS_FIELD(C, botNameText),
        FPS_FIELD(C, botID),
        FPS_FIELD(C, botWeaponID),
        FPS_FIELD(C, playerIDShow),
        FPS_FIELD(C, playerStatsHolder),
        FPS_FIELD(C, healthScript),
        FPS_FIELD(C, gunScript),
    });
    return table;
}

TdmAI::TdmAI() {
    // A scene author's call: the death is credited as its record would be.
    operation("Dead", [this](const Value&) { deadByName(); });
    operation("instantiateDeathParticle", [this](const Value&) { instantiateDeathParticle(); });
}

void TdmAI::awake() {
    GameEvents::current().characterDied.listen(*this, [this](const CharacterDeath& death) {
        if (death.record.victim == &object()) died(death.record);
    });
}

void TdmAI::start() {
    healthScript = getComponent<enemyai::CharacterDamage>();
    gunScript = getComponent<enemyai::CharacterGun>();
    playerStatsHolder = object().scene().findObjectOfType<TDMPlayersHandlerScript>(true);
    applyProfile();
}

void TdmAI::takeProfile(const PlayerInfoPtr& profile, const BotWeapon* weapon) {
    if (!profile) return;
    currentInfo = profile;
    maxDamage = profile->botsMaxDamage;
    maxHealth = profile->botsMaxHealth;
    if (weapon) {
        if (auto* difficulty = getComponent<enemyai::Difficulty>()) {
            difficulty->fireRate = weapon->fireRate;
            difficulty->aimError = weapon->aimError;
            difficulty->reactionTime = weapon->reactionTime;
            difficulty->damage = weapon->damage * maxDamage / kDefaultProfileDamage;
        }
        if (auto* gun = getComponent<enemyai::CharacterGun>()) {
            gun->range = weapon->range;
            gun->projectile = weapon->projectile ? launcherShot() : Template();
        }
        if (auto* ai = getComponent<enemyai::CharacterAI>()) ai->fightingDistance = weapon->fightingDistance;
        weaponName = weapon->name;
    }
    applyProfile();
}

void TdmAI::applyProfile() {
    if (!currentInfo) return;
    object().name = currentInfo->playerName;
    maxDamage = currentInfo->botsMaxDamage;
    if (auto* health = getComponent<enemyai::CharacterDamage>()) health->hitPoints = currentInfo->botsMaxHealth;
    // The bot's shots name it, so the player's kill notice and the bots it
    // hits credit this profile, and carry the number of the gun it plays.
    if (auto* gun = getComponent<enemyai::CharacterGun>()) {
        gun->attacker = currentInfo;
        gun->weapon = currentInfo->botGunID;
    }
    // The aim assistance names the bot it locks on to from here.
    if (auto* body = getComponent<enemyai::DeadBody>()) body->botRecord = currentInfo;
    if (playerIDShow) playerIDShow->text = currentInfo->playerName;
}

void TdmAI::rememberAttacker(const enemyai::AttackerRecordPtr& attacker) {
    if (!attacker) return;
    if (auto profile = std::dynamic_pointer_cast<PlayerInfo>(attacker)) {
        otherInfo = std::move(profile);
        return;
    }
    // A record that is not one of ours still names its shooter.
    auto named = std::make_shared<PlayerInfo>();
    named->playerName = attacker->attackerName();
    named->playerID = attacker->attackerId();
    otherInfo = std::move(named);
}

// A killing hit's record arrives as the hit lands, before the shot's own kill
// feedback: the player's streak already holds the kill when the multi-kill
// banners read it.
void TdmAI::died(const enemyai::HitRecord& death) {
    if (death.attacker) rememberAttacker(death.attacker);
    // A kill by a shooter without a record is nobody's.
    else otherInfo = std::make_shared<PlayerInfo>();
    Dead();
}

void TdmAI::deadByName() {
    if (isDead) return;
    enemyai::HitRecord death;
    const enemyai::CharacterDamage* health =
        healthScript ? healthScript.get() : getComponent<enemyai::CharacterDamage>();
    if (health) {
        death = health->unreportedDeath();
    } else {
        death.victim = &object();
        death.kill = true;
    }
    died(death);
}

void TdmAI::KilledBy(PlayerInfoPtr killerInfo) {
    if (killerInfo) otherInfo = std::move(killerInfo);
}

void TdmAI::ReduceBotHealth(float maxHealthValue, float currentHealth) {
    if (healthFiller) healthFiller->fillAmount = currentHealth / maxHealthValue;
}

void TdmAI::instantiateDeathParticle() {}

void TdmAI::Dead() {
    if (isDead) return;
    show(healthCanvas, false);
    isDead = true;

    KillFeed feed;
    TDMPlayersHandlerScript* roster = playerStatsHolder.get();
    if (!roster) roster = object().scene().findObjectOfType<TDMPlayersHandlerScript>(true);
    // The match replaces the bot and scores it first; the credit names the player's kills after.
    GameEvents::current().matchDeath.raise(MatchDeath{isEnemy, true, roster && creditsPlayer(*roster)});
    if (roster) credit(feed, *roster);

    feed.Killed = currentInfo ? currentInfo->playerName : std::string();
    killrecordtexts::markEnemyDown(feed, weaponId);
    if (killfeed::KillFeedHub* hub = engine::Shared::get<killfeed::KillFeedHub>()) hub->ReceiveWeaponKill(feed);
}

bool TdmAI::creditsPlayer(const TDMPlayersHandlerScript& roster) const {
    return healthScript && otherInfo && otherInfo->playerName == roster.ownPlayerName;
}

void TdmAI::credit(KillFeed& feed, TDMPlayersHandlerScript& roster) {
    if (!otherInfo) otherInfo = std::make_shared<PlayerInfo>();
    if (!currentInfo) currentInfo = std::make_shared<PlayerInfo>();
    if (creditsPlayer(roster)) {
        feed.Killer = roster.ownPlayerName;
        roster.AddDeathForEnemy(*currentInfo);
        if (roster.myInfo) {
            roster.myInfo->playerKills = engine::saturatingAdd(roster.myInfo->playerKills, 1);
            Log::info("inhere     " + std::to_string(roster.myInfo->playerKills));
        }
        raisePlayerKillNotice(roster);
        return;
    }
    feed.Killer = otherInfo->playerName;
    // An unnamed shot goes to a random member of the other team from entry
    // `first` on, among those its panel slots show.
    auto creditUnnamed = [&](const std::vector<PlayerInfoPtr>& team, size_t slotCount, int first) {
        const int slots = static_cast<int>(slotCount);
        const int members = static_cast<int>(team.size());
        if (!otherInfo->playerName.empty() || slots <= first || members <= first) return;
        const int pick = Rand::range(first, std::min(slots, members));
        if (team[static_cast<size_t>(pick)]) otherInfo = team[static_cast<size_t>(pick)];
        feed.Killer = otherInfo->playerName;
    };
    if (isEnemy) {
        // Team A's entry 0 is the player, who never takes an unnamed kill.
        creditUnnamed(roster.TeamAPlayers, roster.teamAPlayerDataHolder.size(), 1);
        roster.AddKillForPlayer(*otherInfo);
        roster.AddDeathForEnemy(*currentInfo);
    } else {
        creditUnnamed(roster.TeamBPlayers, roster.teamBPlayerDataHolder.size(), 0);
        roster.AddDeathForPlayer(*currentInfo);
        roster.AddKillForEnemy(*otherInfo);
    }
}

// The player's own list shows each bot the player finished.
void TdmAI::raisePlayerKillNotice(const TDMPlayersHandlerScript& roster) {
    killfeed::KillFeedHub* hub = engine::Shared::get<killfeed::KillFeedHub>();
    if (!hub) return;
    KillInfo info;
    info.Killer = roster.ownPlayerName;
    info.Killed = currentInfo->playerName;
    info.KillMethod = weaponName;
    info.byHeadShot = false;
    hub->RaiseLocalKill(info);
}
