/*
 * Turns a death of the player into the match's records of it. At start the player's identity is
 * copied from the team-A profile that bears the roster's own player name, and later lookups go by
 * that id. A respawn event then runs the whole chain in one go: the attacker is remembered, the
 * death is announced and tallied, and the profile is marked alive again. The remembered killer
 * carries over from one death to the next.
 */
#include "game/teammatch/killnotificationcallback.h"

#include "engine/log/log.h"
#include "engine/loop/sharedinstances.h"
#include "engine/math/saturating.h"
#include "engine/objects/scene.h"
#include "engine/objects/sceneobject.h"
#include "engine/rand/rand.h"
#include "game/core/gameevents.h"
#include "game/teammatch/killrecordtexts.h"
#include "game/teammatch/spawnmanager.h"
#include "game/teammatch/tdmplayershandlerscript.h"
#include "packages/killfeed/killfeedhub.h"

const engine::FieldTable& KillNotificationCallback::publishedFields() {
    using C = KillNotificationCallback;
    static const engine::FieldTable table = engine::publish<C>({
        FPS_FIELD(C, playerStatsHolder),
        FPS_FIELD(C, playerName),
        FPS_FIELD(C, playerId),
        FPS_FIELD(C, WeaponId),
        FPS_FIELD(C, KillerName),
        FPS_FIELD(C, KillerId),
    });
    return table;
}

KillNotificationCallback::KillNotificationCallback() {
    operation("OnDeath", [this](const engine::Value&) { OnDeath(); });
    operation("OnRespawn", [this](const engine::Value&) { OnRespawn(); });
}

// Looks the roster up on first need and keeps it; while no match is found, each call tries again.
// The result can be null, so callers check it.
TDMPlayersHandlerScript* KillNotificationCallback::roster() {
    if (!playerStatsHolder)
        if (SpawnManager* match = engine::Shared::get<SpawnManager>()) playerStatsHolder = match->playerStatsHolder;
    return playerStatsHolder.get();
}

void KillNotificationCallback::start() {
    TDMPlayersHandlerScript* r = roster();
    if (!r) return;
    for (const PlayerInfoPtr& p : r->TeamAPlayers) {
        // Matches by name because the id is not known yet; it is copied from the profile found
        // here.
        if (!p || p->playerName != r->ownPlayerName) continue;
        playerName = p->playerName;
        playerId = p->playerID;
        WeaponId = p->botGunID;
        p->playerKills = 0;
        p->playerDeaths = 0;
    }
}

void KillNotificationCallback::awake() {
    GameEvents::current().playerRespawning.listen(*this, [this](const PlayerDeath& death) {
        // The event names the player concerned, so comparing addresses ignores a respawn of any
        // other object.
        if (&death.player == &object()) died(death.record);
    });
}

void KillNotificationCallback::died(const enemyai::HitRecord& death) {
    if (const enemyai::AttackerRecordPtr& by = death.attacker) {
        // Name and id must both match, so an attacker who merely shares the player's name still
        // gets the credit.
        const bool ownFire = by->attackerName() == playerName && by->attackerId() == playerId;
        if (!ownFire) KilledBy(by->attackerName(), by->attackerId());
    }
    // The order matters: OnDeath sets isDead and OnRespawn clears it, so swapping them would leave
    // the profile marked dead.
    OnDeath();
    OnRespawn();
}

void KillNotificationCallback::KilledBy(const std::string& killerName, int Id) {
    KillerName = killerName;
    KillerId = Id;
}

void KillNotificationCallback::OnDeath() {
    // Team B's tally, as for a friendly bot's death.
    GameEvents::current().matchDeath.raise(MatchDeath{false, false, false});
    TDMPlayersHandlerScript* r = roster();

    KillFeed feed;
    if (!KillerName.empty()) {
        feed.Killer = KillerName;
    } else if (r && !r->TeamBPlayers.empty()) {
        // No named attacker: a random team-B member takes it, never the last one.
        const int count = static_cast<int>(r->TeamBPlayers.size());
        // With three members the draw gives 0 or 1; a single member is taken without a draw.
        const int pick = count > 1 ? engine::Rand::range(0, count - 1) : 0;
        if (const PlayerInfoPtr& p = r->TeamBPlayers[static_cast<size_t>(pick)]) {
            feed.Killer = p->playerName;
            // The tally loop at the end finds the killer by this id, so the drawn member also gets
            // the kill.
            KillerId = p->playerID;
        }
    }
    feed.Killed = playerName;
    feed.HeadShot = false;
    killrecordtexts::markEnemyDown(feed, WeaponId);
    engine::Log::info("Player Who Killed :" + playerName + " bot Id :" + std::to_string(playerId));
    engine::Log::info("Killer Name :" + KillerName + "  Killer Id " + std::to_string(KillerId));
    killfeed::KillFeedHub* hub = engine::Shared::get<killfeed::KillFeedHub>();
    if (hub) hub->ReceiveWeaponKill(feed);

    KillInfo info;
    info.Killer = KillerName;
    info.Killed = r ? r->ownPlayerName : playerName;
    info.byHeadShot = false;
    info.KillMethod = killrecordtexts::kPlayerKillMethod;
    if (hub) hub->RaiseLocalKill(info);

    // Without a roster the feed and notice have already gone out; only the profile tallies are
    // skipped.
    if (!r) return;
    for (const PlayerInfoPtr& p : r->TeamAPlayers)
        if (p && p->playerID == playerId) {
            p->isDead = true;
            p->playerDeaths = engine::saturatingAdd(p->playerDeaths, 1);
            engine::Log::info(p->playerName + " Check 1");
        }
    for (const PlayerInfoPtr& p : r->TeamBPlayers)
        if (p && p->playerID == KillerId) p->playerKills = engine::saturatingAdd(p->playerKills, 1);
}

void KillNotificationCallback::OnRespawn() {
    TDMPlayersHandlerScript* r = roster();
    if (!r) return;
    for (const PlayerInfoPtr& p : r->TeamAPlayers)
        if (p && p->playerID == playerId) p->isDead = false;
}
